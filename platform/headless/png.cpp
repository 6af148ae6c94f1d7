/*
 * Moves pictures between the canvas's packed 0x00RRGGBB pixels, PNG bytes and files on disk, using
 * libpng's simplified in-memory interface. RgbImage::FromCanvas copies a canvas, and Place
 * enlarges one picture into another as clipped blocks. EncodePng unpacks pixels to R, G, B bytes
 * and calls libpng twice, once to learn the size and once to fill the buffer. DecodePng goes the
 * other way and repacks. WritePngFile encodes, then hands the bytes to WriteFileMakingFolders, and
 * each failure becomes a message naming the file.
 */
#include "platform/headless/png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "surface/canvas.h"

namespace hm {
namespace {

// libpng's simplified interface keeps its own state; this frees it on every path.
struct PngImage {
  png_image image{};
  // The simplified API needs the version set before any begin or write call, so the constructor
  // sets it.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  // Runs on every return of EncodePng and DecodePng, early failures included.
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// 0x00RRGGBB pixels to packed R, G, B bytes.
std::vector<std::uint8_t> RgbBytes(const RgbImage& image) {
  // Three bytes per pixel; the casts keep only the low byte of each shift, so 0x00336699 gives
  // 0x33, 0x66, 0x99 and the unused top byte is dropped.
  std::vector<std::uint8_t> rgb(image.pixels.size() * 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    rgb[3 * i] = static_cast<std::uint8_t>(image.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(image.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(image.pixels[i]);
  }
  return rgb;
}

}  // namespace

RgbImage RgbImage::FromCanvas(const Canvas& canvas) {
  RgbImage image(canvas.Width(), canvas.Height());
  // A zero-size picture is skipped, so memcpy is never given an empty vector's data pointer.
  if (!image.pixels.empty())
    std::memcpy(image.pixels.data(), canvas.Pixels(), image.pixels.size() * sizeof(std::uint32_t));
  return image;
}

// Each source pixel (sx, sy) fills the block from (x + sx*scale, y + sy*scale); with scale 3,
// pixel (2, 1) at x = 10 covers columns 16 to 18. Pixels falling outside this picture are skipped,
// and a scale of 0 or less writes nothing.
void RgbImage::Place(const RgbImage& image, int x, int y, int scale) {
  for (int sy = 0; sy < image.height; ++sy)
    for (int sx = 0; sx < image.width; ++sx) {
      std::uint32_t v = image.At(sx, sy);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          int px = x + sx * scale + dx, py = y + sy * scale + dy;
          if (px >= 0 && py >= 0 && px < width && py < height) At(px, py) = v;
        }
    }
}

void RgbImage::Place(const Canvas& canvas, int x, int y, int scale) {
  Place(FromCanvas(canvas), x, y, scale);
}

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
  const std::vector<std::uint8_t> rgb = RgbBytes(image);
  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width);
  png.image.height = static_cast<png_uint_32>(image.height);
  png.image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // A null buffer asks libpng only for the needed size; row stride 0 means tightly packed rows of
  // width*3 bytes.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    return {};
  std::vector<std::uint8_t> file(size);
  if (!png_image_write_to_memory(&png.image, file.data(), &size, 0, rgb.data(), 0, nullptr))
    return {};
  // The second call stores the bytes actually written in size, so the vector is trimmed to that.
  file.resize(size);
  return file;
}

PngDecodeResult DecodePng(std::span<const std::uint8_t> file) {
  PngDecodeResult result;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, file.data(), file.size())) {
    result.error = png.image.message;
    return result;
  }
  // Asking for RGB makes libpng convert palette, grey or 16-bit files to 8-bit RGB; PNG_IMAGE_SIZE
  // is then taken for that format.
  png.image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, rgb.data(), 0, nullptr)) {
    result.error = png.image.message;
    return result;
  }
  result.image = RgbImage(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
  for (std::size_t i = 0; i < result.image.pixels.size(); ++i)
    result.image.pixels[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  // ok is set only here, so every earlier return leaves it false with libpng's message.
  result.ok = true;
  return result;
}

bool WriteFileMakingFolders(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = "cannot write " + path + ": " + reason;
    return false;
  };
  // An empty buffer counts as failure, so a failed encode never leaves a zero-byte file.
  if (bytes.empty()) return fail("there is nothing to write");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has no parent folder; creating folders that already exist sets no error.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return fail(ec.message());
  // errno is cleared so a stale value is not reported; when the stream leaves it at 0, EIO stands
  // in.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return fail(std::strerror(errno != 0 ? errno : EIO));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so write and flush errors show in the stream state checked next.
  file.close();
  if (!file) return fail(std::strerror(errno != 0 ? errno : EIO));
  return true;
}

bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error) {
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) {
    if (error) *error = "cannot write " + path + ": the picture could not be encoded";
    return false;
  }
  return WriteFileMakingFolders(path, bytes, error);
}

}  // namespace hm
