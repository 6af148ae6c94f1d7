/*
 * Round-trips images through EncodePng and DecodePng, checks the fixed PNG header bytes and the
 * compressed size, damages single bytes to see the decoder refuse them, and checks WritePngFile's
 * folder creation and error text. Also checks that RgbImage::Place enlarges canvas pixels into
 * blocks.
 */
#include "platform/headless/png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "surface/canvas.h"

namespace hm {
namespace {

// Red comes from x * 7, green from y * 13 and blue from x ^ y, each masked to a byte, so nearby
// pixels differ; for example (3, 2) gives 0x151A01.
RgbImage Pattern(int w, int h) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.At(x, y) = (std::uint32_t(x * 7) & 0xFF) << 16 | (std::uint32_t(y * 13) & 0xFF) << 8 | ((x ^ y) & 0xFF);
  return image;
}

TEST(Png, DecodesBackWhatItEncodes) {
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {17, 5}, {21846, 1}, {200, 150}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
    const RgbImage image = Pattern(size.w, size.h);
    const PngDecodeResult decoded = DecodePng(EncodePng(image));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, size.w);
    EXPECT_EQ(decoded.image.height, size.h);
    EXPECT_EQ(decoded.image.pixels, image.pixels);
  }
}

TEST(Png, IsEightBitRgbAndCompressed) {
  const std::vector<std::uint8_t> file = EncodePng(RgbImage(1024, 768, 0x102030));
  // The PNG signature, then the IHDR chunk: length 13, width 1024 (0x0400) and height 768 (0x0300)
  // as big-endian 32-bit values, bit depth 8 and colour type 2, which is truecolour RGB.
  const std::uint8_t header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',  //
                                 0, 0, 0, 13, 'I', 'H', 'D', 'R',              //
                                 0, 0, 0x04, 0x00, 0, 0, 0x03, 0x00, 8, 2};
  ASSERT_GE(file.size(), sizeof header);
  EXPECT_EQ(std::memcmp(file.data(), header, sizeof header), 0);
  // A plain picture of 2.36 MB of pixels packs into a few kilobytes.
  EXPECT_LT(file.size(), 16u * 1024);
}

TEST(Png, DecoderRejectsDamage) {
  const std::vector<std::uint8_t> good = EncodePng(Pattern(8, 8));
  const struct {
    const char* name;
    std::size_t offset;
  } cases[] = {{"signature", 1}, {"header field", 8 + 8 + 3}, {"a pixel", good.size() - 12 - 4 - 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bad = good;
    // Each case flips bit 6 of one byte.
    bad[c.offset] ^= 0x40;
    const PngDecodeResult r = DecodePng(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
  // A file cut to half its length must also fail.
  EXPECT_FALSE(DecodePng(std::span(good).first(good.size() / 2)).ok);
}

TEST(PngFile, CreatesMissingFoldersAndNamesTheReasonWhenItCannotWrite) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("hollowmere-png-" + std::to_string(std::random_device{}()));
  const std::string nested = (root / "out" / "deeper" / "picture.png").string();
  std::string error;
  ASSERT_TRUE(WritePngFile(nested, Pattern(3, 2), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));

  // A folder on the path that is a file cannot be made.
  const std::string blocked = (root / "out" / "deeper" / "picture.png" / "x.png").string();
  EXPECT_FALSE(WritePngFile(blocked, Pattern(3, 2), &error));
  EXPECT_TRUE(error.starts_with("cannot write " + blocked + ": ")) << error;
  // The reason after the prefix must not be empty.
  EXPECT_GT(error.size(), ("cannot write " + blocked + ": ").size());
  std::filesystem::remove_all(root);
}

TEST(RgbImage, PlacesACanvasEnlargedAndClipped) {
  Canvas canvas(2, 1);
  canvas.SetPixel(0, 0, Colour{255, 0, 0});
  canvas.SetPixel(1, 0, Colour{0, 0, 255});
  RgbImage image(5, 3, 0x808080);
  // At scale 2 each canvas pixel becomes a 2 x 2 block with its top-left at (1, 1). Red fills x 1
  // to 2 and blue fills x 3 to 4, both over y 1 to 2, while column 0 and row 0 keep the grey.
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
