// MaskedSpriteFrom against the blit sequence it replaces: every pixel of the destination and
// the work canvas, and both changed regions, the same, however the cell is clipped.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "surface/canvas.h"

namespace hm {
namespace {

// The sequence a sprite was drawn with: compose in the work canvas, then copy it out.
void BlitSequence(Canvas& out, int x, int y, int w, int h, const Canvas& background, Canvas& work,
                  const Canvas& cells, const Canvas& mask, int cx, int cy, bool mirrored) {
  work.BitBlt(0, 0, w, h, background, x, y, RasterOp::SrcCopy);
  const auto combine = [&](const Canvas& src, RasterOp op) {
    if (mirrored)
      work.StretchBlt(0, 0, w, h, src, cx + w - 1, cy, -w, h, op);
    else
      work.BitBlt(0, 0, w, h, src, cx, cy, op);
  };
  combine(cells, RasterOp::SrcInvert);
  combine(mask, RasterOp::SrcAnd);
  combine(cells, RasterOp::SrcInvert);
  out.BitBlt(x, y, w, h, work, 0, 0, RasterOp::SrcCopy);
}

Canvas Noise(int w, int h, std::mt19937& rng, bool asMask = false) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = rng() & 0xFFFFFFu;
      if (asMask) v = (v & 1) ? 0xFFFFFFu : (v & 2) ? 0u : v;  // mostly white or black, as masks are
      c.SetPixel(x, y, Canvas::FromPixel(v));
    }
  c.Dirty().Clear();
  return c;
}

struct Sizes {
  int formW, formH, bgW, bgH, workW, workH, cellsW, cellsH, maskW, maskH;
};
struct Call {
  int x, y, w, h, cx, cy;
  bool mirrored;
};

void ExpectSame(const Sizes& s, const Call& k, std::mt19937& rng) {
  const Canvas background = Noise(s.bgW, s.bgH, rng);
  const Canvas cells = Noise(s.cellsW, s.cellsH, rng);
  const Canvas mask = Noise(s.maskW, s.maskH, rng, true);
  Canvas outA = Noise(s.formW, s.formH, rng), workA = Noise(s.workW, s.workH, rng);
  Canvas outB = outA, workB = workA;
  BlitSequence(outA, k.x, k.y, k.w, k.h, background, workA, cells, mask, k.cx, k.cy, k.mirrored);
  outB.MaskedSpriteFrom(k.x, k.y, k.w, k.h, background, workB, cells, mask, k.cx, k.cy, k.mirrored);
  ASSERT_EQ(std::vector<std::uint32_t>(outA.Pixels(), outA.Pixels() + s.formW * s.formH),
            std::vector<std::uint32_t>(outB.Pixels(), outB.Pixels() + s.formW * s.formH));
  ASSERT_EQ(std::vector<std::uint32_t>(workA.Pixels(), workA.Pixels() + s.workW * s.workH),
            std::vector<std::uint32_t>(workB.Pixels(), workB.Pixels() + s.workW * s.workH));
  EXPECT_EQ(outA.Dirty().Take(), outB.Dirty().Take());
  EXPECT_EQ(workA.Dirty().Take(), workB.Dirty().Take());
}

TEST(MaskedSpriteFrom, DrawsWhatTheBlitSequenceDrawsAtEveryEdge) {
  // The snowfall's own shapes at the places clipping matters: a flake entering at x = -5,
  // one falling past the bottom, at the right edge, a cell partly outside its sheet (both
  // ways round when mirrored), a mask smaller than its sheet, a work canvas smaller than
  // the cell, a background smaller than the window (the preview), empty and negative sizes.
  const Sizes snow{60, 40, 60, 40, 26, 30, 12, 10, 12, 10};
  const Sizes preview{60, 40, 30, 20, 26, 30, 12, 10, 12, 10};
  const Sizes tinyWork{60, 40, 60, 40, 3, 2, 12, 10, 7, 6};
  const struct {
    Sizes s;
    Call k;
  } cases[] = {
      {snow, {10, 10, 5, 5, 1, 1, false}},   {snow, {-5, 7, 5, 5, 1, 1, false}},  {snow, {-5, 7, 4, 4, 1, 0, true}},
      {snow, {20, 38, 5, 5, 1, 1, false}},   {snow, {20, 44, 5, 5, 1, 1, false}}, {snow, {57, -3, 4, 4, 0, 0, true}},
      {snow, {8, 8, 5, 5, 9, 7, false}},     {snow, {8, 8, 5, 5, 9, 7, true}},    {snow, {8, 8, 5, 5, -2, -1, true}},
      {snow, {8, 8, 5, 5, -2, -1, false}},   {snow, {0, 0, 1, 1, 0, 1, false}},   {snow, {8, 8, 0, 5, 1, 1, true}},
      {snow, {8, 8, -3, 4, 1, 1, true}},     {snow, {8, 8, -3, 4, 1, 1, false}},  {snow, {8, 8, 4, -2, 1, 1, true}},
      {preview, {25, 15, 5, 5, 1, 1, false}}, {preview, {28, 18, 5, 5, 1, 1, true}},
      {tinyWork, {30, 30, 5, 5, 4, 3, false}}, {tinyWork, {-1, 30, 5, 5, 4, 3, true}},
      {tinyWork, {30, 30, 5, 5, 4, 3, true}},
  };
  std::mt19937 rng(16);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.k.x << "," << c.k.y << " " << c.k.w << "x" << c.k.h << " cell "
                                    << c.k.cx << "," << c.k.cy << (c.k.mirrored ? " mirrored" : ""));
    ExpectSame(c.s, c.k, rng);
  }
}

TEST(MaskedSpriteFrom, DrawsWhatTheBlitSequenceDrawsAnywhere) {
  std::mt19937 rng(7);
  const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 3000; ++round) {
    const Sizes s{in(1, 24), in(1, 18), in(0, 28), in(0, 20), in(0, 8), in(0, 8),
                  in(0, 12), in(0, 10), in(0, 12), in(0, 10)};
    const Call k{in(-9, 28), in(-9, 22), in(-2, 9), in(-2, 9), in(-4, 14), in(-4, 12), in(0, 1) == 1};
    SCOPED_TRACE(round);
    ExpectSame(s, k, rng);
    if (HasFatalFailure()) return;
  }
}

TEST(MaskedSpriteFrom, CanvasesDrawnFromThemselvesStillMatchTheSequence) {
  // The window as its own background, one canvas as cells and mask, the work canvas as the
  // background: each read before it is written, as the sequence reads it.
  std::mt19937 rng(3);
  for (int variant = 0; variant < 3; ++variant) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(testing::Message() << variant << (mirrored ? " mirrored" : ""));
      Canvas outA = Noise(30, 20, rng), workA = Noise(8, 8, rng);
      const Canvas cells = Noise(12, 10, rng), mask = Noise(12, 10, rng, true);
      Canvas outB = outA, workB = workA;
      if (variant == 0) {
        BlitSequence(outA, 3, 4, 5, 5, outA, workA, cells, mask, 1, 1, mirrored);
        outB.MaskedSpriteFrom(3, 4, 5, 5, outB, workB, cells, mask, 1, 1, mirrored);
      } else if (variant == 1) {
        BlitSequence(outA, 3, 4, 5, 5, outA, workA, cells, cells, 1, 1, mirrored);
        outB.MaskedSpriteFrom(3, 4, 5, 5, outB, workB, cells, cells, 1, 1, mirrored);
      } else {
        BlitSequence(outA, 3, 4, 5, 5, workA, workA, cells, mask, 1, 1, mirrored);
        outB.MaskedSpriteFrom(3, 4, 5, 5, workB, workB, cells, mask, 1, 1, mirrored);
      }
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(outA.GetPixel(x, y), outB.GetPixel(x, y)) << x << "," << y;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(workA.GetPixel(x, y), workB.GetPixel(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace hm
