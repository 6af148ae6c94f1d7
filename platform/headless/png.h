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

// Checksums of the PNG and zlib formats.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

// A complete PNG file: 8-bit RGB, no interlace, each row unfiltered, the image data in
// zlib stored (uncompressed) deflate blocks. Simple and dependency-free; the files are
// as large as the raw pixels.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);

// Reads back a PNG of the kind EncodePng writes (8-bit RGB, stored blocks, filter 0),
// checking every chunk CRC and the Adler-32. Anything else fails with a reason.
struct PngDecodeResult {
  bool ok = false;
  std::string error;
  RgbImage image;
};
PngDecodeResult DecodeStoredPng(std::span<const std::uint8_t> file);

// Writes the picture as a PNG file; false (with the reason) when the file cannot be written.
bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error = nullptr);

}  // namespace hm
