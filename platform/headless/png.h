#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hm {

class Canvas;

// An RGB picture in memory: row-major, 0x00RRGGBB, like Canvas::Pixels().
struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  RgbImage() = default;
  RgbImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  static RgbImage FromCanvas(const Canvas& canvas);

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Copies a canvas in at (x, y), each of its pixels as a scale x scale block; clipped.
  void Place(const Canvas& canvas, int x, int y, int scale);
  void Place(const RgbImage& image, int x, int y, int scale);
};

// A complete PNG file (8-bit RGB), compressed by libpng.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);

// Reads a PNG file of any colour type into RGB; fails with libpng's reason on damage.
struct PngDecodeResult {
  bool ok = false;
  std::string error;
  RgbImage image;
};
PngDecodeResult DecodePng(std::span<const std::uint8_t> file);

// Writes the bytes as a file, creating the folders on its path; false, with the file name
// and the system's reason, when it cannot.
bool WriteFileMakingFolders(const std::string& path, std::span<const std::uint8_t> bytes,
                            std::string* error = nullptr);

// Writes the picture as a PNG file, creating the folders on its path; false, with the
// file name and the system's reason, when it cannot.
bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error = nullptr);

}  // namespace hm
