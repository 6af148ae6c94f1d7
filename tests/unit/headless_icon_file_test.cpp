/*
 * Tests the .ico writer and the icon drawing. DrawIcon renders a square RGB picture for each size
 * in kIconSizes, EncodeIco packs those pictures into one icon file, and RenderMain's --icon
 * command writes that file to disk. Small helpers read a file whole and decode little-endian
 * fields, so the tests can walk the icon directory themselves. They check that the entries sit
 * back to back after the directory, and that each payload is a PNG for the 256-pixel size and a
 * bottom-up 32-bit bitmap with an all-zero mask for the others. One test compares the committed
 * icon with a fresh drawing, so the two must be kept in step.
 */
#include "platform/headless/icon_file.h"
#include "platform/headless/render_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <iterator>
#include <set>
#include <vector>

namespace hm {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian reads go through at(), so a field past the end throws instead of reading outside
// the vector.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

struct Entry {
  int side;
  std::uint32_t bytes, offset;
};

// The directory of an .ico file, checked for the fields every reader relies on.
std::vector<Entry> ReadDirectory(const std::vector<std::uint8_t>& ico) {
  // Header: reserved 0, type 1 for an icon, then the entry count at offset 4. Each 16-byte entry
  // starts at 6 + 16 * i.
  EXPECT_EQ(U16(ico, 0), 0u);
  EXPECT_EQ(U16(ico, 2), 1u);
  std::vector<Entry> entries;
  for (std::uint32_t i = 0; i < U16(ico, 4); ++i) {
    const std::size_t at = 6 + 16 * i;
    // The palette count and the reserved byte must both be 0, planes must be 1 and bits per pixel
    // must be 32.
    EXPECT_EQ(ico.at(at + 2), 0u);
    EXPECT_EQ(ico.at(at + 3), 0u);
    EXPECT_EQ(U16(ico, at + 4), 1u);
    EXPECT_EQ(U16(ico, at + 6), 32u);
    // Width and height bytes must match because every image is square. A width byte of 0 is read
    // as 256.
    EXPECT_EQ(ico.at(at), ico.at(at + 1));
    entries.push_back({ico.at(at) == 0 ? 256 : ico.at(at), U32(ico, at + 8), U32(ico, at + 12)});
  }
  return entries;
}

TEST(IconFile, DirectoryListsEverySizeWithEntriesBackToBackInsideTheFile) {
  std::vector<RgbImage> images;
  for (int size : kIconSizes) images.push_back(DrawIcon(size));
  const std::vector<std::uint8_t> ico = EncodeIco(images);
  const std::vector<Entry> entries = ReadDirectory(ico);
  ASSERT_EQ(entries.size(), std::size(kIconSizes));
  // The first image must begin right after the directory, which is 6 + 16 x 4 = 70 bytes with four
  // sizes. Each later image starts where the previous one ends, and the last must end exactly at
  // the end of the file.
  std::uint32_t next = 6 + 16 * static_cast<std::uint32_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(kIconSizes[i]);
    EXPECT_EQ(entries[i].side, kIconSizes[i]);
    EXPECT_EQ(entries[i].offset, next);
    next = entries[i].offset + entries[i].bytes;
  }
  EXPECT_EQ(next, ico.size());
}

TEST(IconFile, LargestEntryIsAPngOfThePictureSmallerOnesBottomUpBitmapsWithAClearMask) {
  std::vector<RgbImage> images;
  for (int size : kIconSizes) images.push_back(DrawIcon(size));
  const std::vector<std::uint8_t> ico = EncodeIco(images);
  const std::vector<Entry> entries = ReadDirectory(ico);
  ASSERT_EQ(entries.size(), images.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int n = entries[i].side;
    const RgbImage& image = images[i];
    SCOPED_TRACE(n);
    const std::vector<std::uint8_t> data(ico.begin() + entries[i].offset,
                                         ico.begin() + entries[i].offset + entries[i].bytes);
    // Only the 256-pixel entry is a PNG. It is checked by its signature and its decoded pixels,
    // not byte for byte.
    if (n == 256) {
      const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      ASSERT_TRUE(std::equal(signature.begin(), signature.end(), data.begin()));
      const PngDecodeResult png = DecodePng(data);
      ASSERT_TRUE(png.ok) << png.error;
      EXPECT_EQ(png.image.pixels, image.pixels);
      continue;
    }
    // BITMAPINFOHEADER fields: size 40, width n, height 2n, one plane, 32 bits and no compression.
    EXPECT_EQ(U32(data, 0), 40u);
    EXPECT_EQ(U32(data, 4), static_cast<std::uint32_t>(n));
    EXPECT_EQ(U32(data, 8), static_cast<std::uint32_t>(2 * n));  // colour rows and mask rows
    EXPECT_EQ(U16(data, 12), 1u);
    EXPECT_EQ(U16(data, 14), 32u);
    EXPECT_EQ(U32(data, 16), 0u);
    // The AND mask has one bit per pixel, with rows padded to 4 bytes: n = 16 gives 4 bytes per
    // row and n = 48 gives 8.
    const std::size_t maskStride = (n + 31) / 32 * 4;
    ASSERT_EQ(data.size(), 40 + std::size_t(n) * n * 4 + maskStride * n);
    // The image size field counts every byte after the 40-byte header.
    ASSERT_EQ(U32(data, 20), data.size() - 40);
    // Rows bottom-up, pixels as blue, green, red, alpha.
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {n / 2, n / 2}, {0, n - 1}}) {
      // Picture row y is stored at row n - 1 - y, so the top row comes last in the data.
      const std::size_t at = 40 + (std::size_t(n - 1 - y) * n + x) * 4;
      const std::uint32_t p = image.At(x, y);
      EXPECT_EQ(data[at], p & 0xFF);
      EXPECT_EQ(data[at + 1], (p >> 8) & 0xFF);
      EXPECT_EQ(data[at + 2], (p >> 16) & 0xFF);
      // Each sampled pixel must carry alpha 0xFF.
      EXPECT_EQ(data[at + 3], 0xFF);
    }
    // Every mask byte after the colour data must be zero.
    for (std::size_t at = 40 + std::size_t(n) * n * 4; at < data.size(); ++at) ASSERT_EQ(data[at], 0) << at;
  }
}

TEST(IconFile, EveryImageMustBeSquareAndAtMost256Pixels) {
  const struct {
    int width, height;
  } bad[] = {{32, 16}, {0, 0}, {257, 257}};
  for (auto [w, h] : bad) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_TRUE(EncodeIco({RgbImage(16, 16), RgbImage(w, h)}).empty());
  }
}

TEST(IconFile, RenderCommandWritesTheIconIntoNewFolders) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hollowmere_icon_test";
  // The folder is removed first, so the command must create both it and sub itself.
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "sub" / "h.ico").string();
  std::ostringstream out, err;
  ASSERT_EQ(RenderMain(std::vector<std::string_view>{"--icon", path}, out, err), kRenderOk) << err.str();
  EXPECT_EQ(out.str(), "icon: " + path + " (16, 32, 48 and 256 pixels)\n");
  std::vector<RgbImage> images;
  for (int size : kIconSizes) images.push_back(DrawIcon(size));
  EXPECT_EQ(ReadFile(path), EncodeIco(images));
  // A file in the way of the folder: the command fails and says where.
  const std::string blocked = (dir / "sub" / "h.ico" / "x.ico").string();
  std::ostringstream out2, err2;
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--icon", blocked}, out2, err2), kRenderFailed);
  EXPECT_TRUE(err2.str().starts_with("cannot write " + blocked + ": ")) << err2.str();
  std::filesystem::remove_all(dir);
}

// The icon built into the saver is the one the renderer draws today: after a change to the
// drawing, hollowmere-render --icon platform/win32/hollowmere.ico brings it up to date.
// The PNG entry is compared by its pixels, so another libpng's compression still passes.
TEST(IconFile, CommittedIconMatchesTheDrawing) {
  const std::vector<std::uint8_t> committed = ReadFile(HOLLOWMERE_TEST_DATA_DIR "/../../platform/win32/hollowmere.ico");
  ASSERT_FALSE(committed.empty());
  std::vector<RgbImage> images;
  for (int size : kIconSizes) images.push_back(DrawIcon(size));
  const std::vector<std::uint8_t> drawn = EncodeIco(images);
  const std::vector<Entry> a = ReadDirectory(committed), b = ReadDirectory(drawn);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(b[i].side);
    ASSERT_EQ(a[i].side, b[i].side);
    // Guards the slice below against reading past the end of a shorter committed file.
    ASSERT_LE(a[i].offset + a[i].bytes, committed.size());
    const std::vector<std::uint8_t> x(committed.begin() + a[i].offset, committed.begin() + a[i].offset + a[i].bytes);
    const std::vector<std::uint8_t> y(drawn.begin() + b[i].offset, drawn.begin() + b[i].offset + b[i].bytes);
    if (b[i].side == 256) {
      const PngDecodeResult png = DecodePng(x);
      ASSERT_TRUE(png.ok) << png.error;
      EXPECT_EQ(png.image.pixels, images[i].pixels);
    } else {
      // Smaller entries are plain bitmaps, so they must match byte for byte.
      EXPECT_EQ(x, y);
    }
  }
}

// At every size the picture keeps its parts: sky at the top corners, the fir's needles in
// the middle column, snow at the bottom and the star in the top right.
TEST(IconFile, EverySizeShowsSkyFirSnowAndStar) {
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const RgbImage icon = DrawIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Pixels are 0x00RRGGBB. Blue needs the low byte above red and below 0xA0. Green needs green
    // above red by 30 and above blue by 10. White needs all three channels above 0xD0. Yellow
    // needs red above 0xF0 and blue below 0xC0.
    auto blue = [](std::uint32_t p) { return (p & 0xFF) > ((p >> 16) & 0xFF) && (p & 0xFF) < 0xA0; };
    auto green = [](std::uint32_t p) { return ((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 30 && ((p >> 8) & 0xFF) > (p & 0xFF) + 10; };
    auto white = [](std::uint32_t p) { return (p & 0xFF) > 0xD0 && ((p >> 8) & 0xFF) > 0xD0 && ((p >> 16) & 0xFF) > 0xD0; };
    auto yellow = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > 0xF0 && (p & 0xFF) < 0xC0; };
    EXPECT_TRUE(blue(icon.At(0, 0)));
    EXPECT_TRUE(blue(icon.At(size - 1, 0)));
    // Snow is checked an eighth of the way in on the bottom row. The fir is checked in the middle
    // column at nine sixteenths of the height.
    EXPECT_TRUE(white(icon.At(size / 8, size - 1)));
    EXPECT_TRUE(green(icon.At(size / 2, size * 9 / 16)));
    // The star must have at least five yellow pixels in the top-right quarter. A set of positions
    // counts each pixel once.
    std::set<std::uint32_t> starPixels;
    for (int y = 0; y < size / 2; ++y)
      for (int x = size / 2; x < size; ++x)
        if (yellow(icon.At(x, y))) starPixels.insert(static_cast<std::uint32_t>(y * size + x));
    EXPECT_GE(starPixels.size(), 5u);
  }
}

}  // namespace
}  // namespace hm
