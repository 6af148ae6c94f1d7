#include "platform/headless/png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "surface/canvas.h"

namespace hm {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PngChecksums, MatchTheFormatsCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
  EXPECT_EQ(Crc32(Bytes("IEND")), 0xAE426082u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Adler32(Bytes("")), 1u);
  // Running on from a partial sum gives the same as one pass.
  EXPECT_EQ(Crc32(Bytes("6789"), Crc32(Bytes("12345"))), 0xCBF43926u);
  EXPECT_EQ(Adler32(Bytes("pedia"), Adler32(Bytes("Wiki"))), 0x11E60398u);
  // Long runs of 0xFF are where a lazy modulo overflows.
  std::vector<std::uint8_t> ones(100000, 0xFF);
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : ones) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(Adler32(ones), (b << 16) | a);
}

RgbImage Pattern(int w, int h) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.At(x, y) = (std::uint32_t(x * 7) & 0xFF) << 16 | (std::uint32_t(y * 13) & 0xFF) << 8 | ((x ^ y) & 0xFF);
  return image;
}

TEST(Png, DecodesBackWhatItEncodes) {
  // 1 x 1; one stored block; raw data just over one block (65535 bytes); several blocks.
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {17, 5}, {21846, 1}, {200, 150}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
    const RgbImage image = Pattern(size.w, size.h);
    const std::vector<std::uint8_t> file = EncodePng(image);
    const std::size_t raw = std::size_t(size.h) * (1 + 3 * size.w);
    // Signature, three chunks, zlib header and Adler-32, 5 bytes a stored block.
    EXPECT_EQ(file.size(), 8 + 25 + 12 + 2 + raw + 5 * ((raw + 65534) / 65535) + 4 + 12);
    const PngDecodeResult decoded = DecodeStoredPng(file);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, size.w);
    EXPECT_EQ(decoded.image.height, size.h);
    EXPECT_EQ(decoded.image.pixels, image.pixels);
  }
}

TEST(Png, HeaderIsEightBitRgb) {
  const std::vector<std::uint8_t> file = EncodePng(Pattern(300, 2));
  const std::uint8_t expected[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',  //
                                   0, 0, 0, 13, 'I', 'H', 'D', 'R',              //
                                   0, 0, 0x01, 0x2C, 0, 0, 0, 2, 8, 2, 0, 0, 0};
  ASSERT_GE(file.size(), sizeof expected);
  EXPECT_EQ(std::memcmp(file.data(), expected, sizeof expected), 0);
  EXPECT_EQ(std::string(file.end() - 12, file.end() - 4), std::string("\0\0\0\0IEND", 8));
}

TEST(Png, DecoderRejectsDamage) {
  const std::vector<std::uint8_t> good = EncodePng(Pattern(8, 8));
  const struct {
    const char* name;
    std::size_t offset;
    const char* error;
  } cases[] = {
      {"signature", 1, "not a PNG signature"},
      {"header field", 8 + 8 + 3, "chunk CRC mismatch"},
      {"a pixel", good.size() - 12 - 4 - 10, "chunk CRC mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bad = good;
    bad[c.offset] ^= 0x40;
    const PngDecodeResult r = DecodeStoredPng(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_FALSE(DecodeStoredPng(std::span(good).first(good.size() - 12)).ok);  // no IEND
}

TEST(RgbImage, PlacesACanvasEnlargedAndClipped) {
  Canvas canvas(2, 1);
  canvas.SetPixel(0, 0, Colour{255, 0, 0});
  canvas.SetPixel(1, 0, Colour{0, 0, 255});
  RgbImage image(5, 3, 0x808080);
  image.Place(canvas, 1, 1, 2);
  EXPECT_EQ(image.At(0, 1), 0x808080u);
  EXPECT_EQ(image.At(1, 1), 0xFF0000u);  // canvases hold 0x00RRGGBB
  EXPECT_EQ(image.At(2, 2), 0xFF0000u);
  EXPECT_EQ(image.At(3, 1), 0x0000FFu);
  EXPECT_EQ(image.At(4, 2), 0x0000FFu);
  EXPECT_EQ(image.At(1, 0), 0x808080u);
}

}  // namespace
}  // namespace hm
