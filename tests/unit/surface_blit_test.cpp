// BitBlt, StretchBlt and PaintPicture: raster operations, clipping, scaling, mirroring.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "surface/canvas.h"

namespace hm {
namespace {

// A canvas whose pixel (x, y) has the raw value base + 16 x + y (distinct per pixel).
Canvas Numbered(int w, int h, std::uint32_t base = 0x100000) {
  // Value base + 16 x + y: pixel (2, 3) gets base + 0x23. Values stay distinct while the height is
  // at most 16, as every canvas here is, and the nonzero base keeps them apart from the black of a
  // fresh canvas.
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.SetPixel(x, y, Canvas::FromPixel(base + 16 * x + y));
  return c;
}

// Reads the stored word (0x00RRGGBB) directly, bypassing GetPixel's BGR answer, so raster results
// are checked bit for bit.
std::uint32_t Raw(const Canvas& c, int x, int y) { return c.Pixels()[y * c.Width() + x]; }

// FromPixel turns the raw value into a Colour, so the canvas stores exactly the given word.
void Fill(Canvas& c, std::uint32_t raw) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.SetPixel(x, y, Canvas::FromPixel(raw));
}

// ---------------------------------------------------------------------------------------
// Raster operations

struct RopCase {
  RasterOp op;
  std::uint32_t dst, src, expected;  // raw 0x00RRGGBB values
};
class SurfaceRasterOp : public ::testing::TestWithParam<RopCase> {};

TEST_P(SurfaceRasterOp, BitwiseOnRawPixels) {
  const RopCase k = GetParam();
  Canvas d(6, 6), s(3, 3);
  Fill(d, k.dst);
  Fill(s, k.src);
  // A 3 x 3 blit at (2, 1) must touch only x 2..4 and y 1..3; the loop below checks the rest of
  // the canvas still holds dst.
  d.BitBlt(2, 1, 3, 3, s, 0, 0, k.op);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(Raw(d, x, y), inside ? k.expected : k.dst) << x << "," << y;
    }
  // StretchBlt at scale 1 and at scale 2 applies the same operation.
  Canvas e(6, 6);
  Fill(e, k.dst);
  // Stretches the 3 x 3 source to cover all of the 6 x 6 canvas, so every pixel must hold the
  // combined value.
  e.StretchBlt(0, 0, 6, 6, s, 0, 0, 3, 3, k.op);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Raw(e, x, y), k.expected) << x << "," << y;
}

// The last cases pin the mask rules: AND with white keeps the destination, AND with black clears
// it, and XOR of a value with itself gives 0.
INSTANTIATE_TEST_SUITE_P(
    Ops, SurfaceRasterOp,
    ::testing::Values(RopCase{RasterOp::SrcCopy, 0x123456, 0xABCDEF, 0xABCDEF},
                      RopCase{RasterOp::SrcCopy, 0xFFFFFF, 0x000000, 0x000000},
                      RopCase{RasterOp::SrcAnd, 0x123456, 0xABCDEF, 0x123456 & 0xABCDEF},
                      RopCase{RasterOp::SrcAnd, 0x808080, 0xFFFFFF, 0x808080},  // white mask keeps
                      RopCase{RasterOp::SrcAnd, 0x808080, 0x000000, 0x000000},  // black mask clears
                      RopCase{RasterOp::SrcInvert, 0x123456, 0xABCDEF, 0x123456 ^ 0xABCDEF},
                      RopCase{RasterOp::SrcInvert, 0x0F0F0F, 0x0F0F0F, 0x000000}));

// Worked through: at x = 0 the sheet is black (0), so bg ^ 0 = bg, & white keeps bg, ^ 0 leaves
// bg. At x = 1, bg ^ sprite & black gives 0, and ^ sprite leaves sprite. The AND must come between
// the two XORs.
TEST(SurfaceBlit, MaskedSpriteComposition) {
  // The masked sprite composition: XOR the sprite onto the background, AND with the mask (white
  // where the sheet shows its key colour, black on the sprite), XOR the sprite again.
  // Where the sprite is drawn the result is the sprite, elsewhere the background.
  const std::uint32_t bg = 0x335577, sprite = 0xEEDDCC;
  Canvas back(4, 1), sheet(4, 1), mask(4, 1), work(4, 1);
  Fill(back, bg);
  sheet.SetPixel(1, 0, Canvas::FromPixel(sprite));
  sheet.SetPixel(2, 0, Canvas::FromPixel(sprite));
  Fill(mask, 0xFFFFFF);
  mask.SetPixel(1, 0, kBlack);
  mask.SetPixel(2, 0, kBlack);
  work.BitBlt(0, 0, 4, 1, back, 0, 0, RasterOp::SrcCopy);
  work.BitBlt(0, 0, 4, 1, sheet, 0, 0, RasterOp::SrcInvert);
  work.BitBlt(0, 0, 4, 1, mask, 0, 0, RasterOp::SrcAnd);
  work.BitBlt(0, 0, 4, 1, sheet, 0, 0, RasterOp::SrcInvert);
  EXPECT_EQ(Raw(work, 0, 0), bg);
  EXPECT_EQ(Raw(work, 1, 0), sprite);
  EXPECT_EQ(Raw(work, 2, 0), sprite);
  EXPECT_EQ(Raw(work, 3, 0), bg);
}

// ---------------------------------------------------------------------------------------
// Clipping

struct ClipCase {
  const char* name;
  int x, y, w, h, sx, sy;
};
class SurfaceBlitClip : public ::testing::TestWithParam<ClipCase> {};

// Every destination pixel either shows the source pixel the unclipped blit maps to it
// (when that pixel exists) or is unchanged.
TEST_P(SurfaceBlitClip, OnlyPixelsInsideBothCanvasesChange) {
  const ClipCase k = GetParam();
  const Canvas src = Numbered(8, 6);
  const std::uint32_t old = 0x0A0B0C;
  Canvas d(10, 7);
  Fill(d, old);
  d.BitBlt(k.x, k.y, k.w, k.h, src, k.sx, k.sy, RasterOp::SrcCopy);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) {
      // Offsets are computed in long long because cases such as far_src and huge_size put INT_MIN
      // and INT_MAX into these sums.
      const long long i = (long long)x - k.x, j = (long long)y - k.y;
      const long long sx = k.sx + i, sy = k.sy + j;
      const bool mapped = i >= 0 && i < k.w && j >= 0 && j < k.h && sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
      const std::uint32_t want = mapped ? Raw(src, int(sx), int(sy)) : old;
      EXPECT_EQ(Raw(d, x, y), want) << k.name << " at " << x << "," << y;
    }
}

// The cases clip on each side of each canvas, at far and huge coordinates, and with empty or
// negative sizes, which must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceBlitClip,
    ::testing::Values(ClipCase{"inside", 1, 1, 5, 5, 0, 0}, ClipCase{"dest_left_top", -3, -2, 6, 5, 1, 0},
                      ClipCase{"dest_right_bottom", 7, 4, 6, 6, 0, 0}, ClipCase{"src_left_top", 2, 2, 6, 4, -3, -2},
                      ClipCase{"src_right_bottom", 0, 0, 9, 9, 4, 3}, ClipCase{"both", -2, 5, 12, 4, -1, 4},
                      ClipCase{"far_dest", 1000000, -1000000, 5, 5, 0, 0},
                      ClipCase{"far_src", 0, 0, 5, 5, INT_MIN, INT_MAX - 2},
                      ClipCase{"huge_size", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
                      ClipCase{"huge_size_2", 0, 0, INT_MAX, INT_MAX, 0, 0},
                      ClipCase{"empty", 1, 1, 0, 5, 0, 0}, ClipCase{"negative", 3, 3, -2, -2, 0, 0}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(SurfaceBlit, OverlappingBlitWithinOneCanvas) {
  for (auto [dx, dy] : {std::pair{2, 1}, {-2, -1}, {3, 0}, {0, -2}}) {
    Canvas c = Numbered(12, 10);
    const Canvas before = c;
    // Source and destination are the same canvas and the rectangles overlap; the result must equal
    // a copy from the snapshot, as if the whole source were read before any pixel was written, for
    // every shift direction.
    c.BitBlt(3 + dx, 3 + dy, 5, 4, c, 3, 3, RasterOp::SrcCopy);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(Raw(c, 3 + dx + x, 3 + dy + y), Raw(before, 3 + x, 3 + y));
    Canvas e = Numbered(12, 10);
    // The same holds for SrcInvert: each pixel is its old value XOR the old source value, not a
    // value already changed by this blit.
    e.BitBlt(3 + dx, 3 + dy, 5, 4, e, 3, 3, RasterOp::SrcInvert);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(Raw(e, 3 + dx + x, 3 + dy + y), Raw(before, 3 + dx + x, 3 + dy + y) ^ Raw(before, 3 + x, 3 + y));
  }
}

// ---------------------------------------------------------------------------------------
// StretchBlt

TEST(SurfaceStretch, DoubleSizeRepeatsEachPixel) {
  const Canvas src = Numbered(3, 2);
  Canvas d(6, 4);
  // 3 x 2 stretched to 6 x 4: destination (x, y) reads source (x / 2, y / 2).
  d.StretchBlt(0, 0, 6, 4, src, 0, 0, 3, 2, RasterOp::SrcCopy);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Raw(d, x, y), Raw(src, x / 2, y / 2)) << x << "," << y;
}

TEST(SurfaceStretch, HalfSizePicksNearestPixels) {
  const Canvas src = Numbered(8, 8);
  Canvas d(4, 4);
  d.StretchBlt(0, 0, 4, 4, src, 0, 0, 8, 8, RasterOp::SrcCopy);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Destination pixel x covers source pixels 2x and 2x + 1; either is a nearest one.
      const std::uint32_t v = Raw(d, x, y);
      bool found = false;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) found |= v == Raw(src, 2 * x + i, 2 * y + j);
      EXPECT_TRUE(found) << x << "," << y;
    }
}

TEST(SurfaceStretch, NegativeSourceWidthMirrors) {
  // Source columns from sx down to sx + sw + 1: sx = 4, sw = -5 takes columns 4, 3, 2, 1, 0.
  const Canvas src = Numbered(5, 3);
  Canvas d(5, 3);
  // Worked: destination x reads source column 4 - x, so x = 0 reads column 4 and x = 4 reads
  // column 0.
  d.StretchBlt(0, 0, 5, 3, src, 4, 0, -5, 3, RasterOp::SrcCopy);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Raw(d, x, y), Raw(src, 4 - x, y)) << x << "," << y;
}

TEST(SurfaceStretch, MirrorOfACellInASheet) {
  // Cell 2 of a sheet of 3-pixel cells, mirrored: columns 8, 7, 6.
  const Canvas sheet = Numbered(9, 2);
  Canvas d(7, 2);
  // Cell 2 of the 9-wide sheet spans columns 6..8; sx = 8 with sw = -3 mirrors it into destination
  // columns 2..4, and columns 1 and 5 stay black.
  d.StretchBlt(2, 0, 3, 2, sheet, 8, 0, -3, 2, RasterOp::SrcCopy);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(Raw(d, 2, y), Raw(sheet, 8, y));
    EXPECT_EQ(Raw(d, 3, y), Raw(sheet, 7, y));
    EXPECT_EQ(Raw(d, 4, y), Raw(sheet, 6, y));
    EXPECT_EQ(Raw(d, 1, y), 0u);
    EXPECT_EQ(Raw(d, 5, y), 0u);
  }
}

TEST(SurfaceStretch, MirroredAndScaled) {
  const Canvas src = Numbered(3, 1);
  Canvas d(6, 1);
  // Mirrored over columns 2, 1, 0 and doubled, giving 2, 2, 1, 1, 0, 0.
  d.StretchBlt(0, 0, 6, 1, src, 2, 0, -3, 1, RasterOp::SrcCopy);
  const int want[] = {2, 2, 1, 1, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Raw(d, x, 0), Raw(src, want[x], 0)) << x;
}

TEST(SurfaceStretch, MirroredRasterOps) {
  const Canvas src = Numbered(4, 1);
  Canvas d(4, 1);
  Fill(d, 0x00FF00);
  d.StretchBlt(0, 0, 4, 1, src, 3, 0, -4, 1, RasterOp::SrcInvert);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Raw(d, x, 0), 0x00FF00u ^ Raw(src, 3 - x, 0)) << x;
  Fill(d, 0x0F0F0F);
  d.StretchBlt(0, 0, 4, 1, src, 3, 0, -4, 1, RasterOp::SrcAnd);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Raw(d, x, 0), 0x0F0F0Fu & Raw(src, 3 - x, 0)) << x;
}

TEST(SurfaceStretch, SourceOutsideItsCanvasLeavesDestinationUnchanged) {
  const Canvas src = Numbered(4, 4);
  Canvas d(8, 8);
  Fill(d, 0x010203);
  // Source columns 2 .. 5 at double size: columns 4 and 5 do not exist.
  d.StretchBlt(0, 0, 8, 8, src, 2, 0, 4, 4, RasterOp::SrcCopy);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int sx = 2 + x / 2;
      EXPECT_EQ(Raw(d, x, y), sx < 4 ? Raw(src, sx, y / 2) : 0x010203u) << x << "," << y;
    }
  // Mirrored past the left edge: columns 1, 0, -1, -2.
  Fill(d, 0x010203);
  // sx = 1, sw = -4 reads columns 1, 0, -1, -2; the last two are outside the source, so
  // destination columns 2 and 3 are unchanged.
  d.StretchBlt(0, 0, 4, 1, src, 1, 0, -4, 1, RasterOp::SrcCopy);
  EXPECT_EQ(Raw(d, 0, 0), Raw(src, 1, 0));
  EXPECT_EQ(Raw(d, 1, 0), Raw(src, 0, 0));
  EXPECT_EQ(Raw(d, 2, 0), 0x010203u);
  EXPECT_EQ(Raw(d, 3, 0), 0x010203u);
}

TEST(SurfaceStretch, HugeOrEmptyExtentsDoNotHang) {
  const Canvas src = Numbered(4, 4);
  Canvas d(16, 16);
  // Only that each call returns is checked: huge, mirrored-huge and empty extents must not loop
  // over billions of pixels.
  d.StretchBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, 4, 4, RasterOp::SrcCopy);
  d.StretchBlt(0, 0, INT_MAX, INT_MAX, src, 0, 0, -4, 4, RasterOp::SrcCopy);
  d.StretchBlt(0, 0, 16, 16, src, 0, 0, 0, 4, RasterOp::SrcCopy);
  d.StretchBlt(0, 0, 0, 16, src, 0, 0, 4, 4, RasterOp::SrcCopy);
  d.StretchBlt(0, 0, 16, 16, src, INT_MIN, INT_MIN, INT_MAX, INT_MAX, RasterOp::SrcCopy);
  SUCCEED();
}

TEST(SurfaceStretch, PaintPictureStretchesTheWholePicture) {
  const Canvas pic = Numbered(2, 2);
  Canvas d(10, 10);
  // The 2 x 2 picture is stretched to 4 x 6 at (2, 3), so each source pixel becomes a 2 x 3 block:
  // destination (x, y) reads ((x - 2) / 2, (y - 3) / 3).
  d.PaintPicture(pic, 2, 3, 4, 6);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 9;
      EXPECT_EQ(Raw(d, x, y), inside ? Raw(pic, (x - 2) / 2, (y - 3) / 3) : 0u) << x << "," << y;
    }
  Canvas e(10, 10);
  // Coordinates and sizes round to whole pixels, with 1.5 and 2.5 both going to 2 (half to even),
  // 4.4 to 4 and 6.49 to 6.
  e.PaintPicture(pic, 1.5, 2.5, 4.4, 6.49);  // (2, 2), 4 x 6
  EXPECT_EQ(Raw(e, 2, 2), Raw(pic, 0, 0));
  EXPECT_EQ(Raw(e, 5, 7), Raw(pic, 1, 1));
  EXPECT_EQ(Raw(e, 6, 2), 0u);
  Canvas f(10, 10);
  // NaN and infinite arguments must not crash; the -1e18 call spans the whole canvas, so (0, 0)
  // ends up with a nonzero picture value.
  f.PaintPicture(pic, NAN, 0, 4, 4);
  f.PaintPicture(pic, -1e18, -1e18, 2e18, 2e18);  // covers the canvas
  f.PaintPicture(pic, 0, 0, INFINITY, 4);
  EXPECT_NE(Raw(f, 0, 0), 0u);
}

}  // namespace
}  // namespace hm
