// The split-rail fence and the holly sprigs blitted onto it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <set>
#include <vector>

#include "host/rounding.h"
#include "host/runtime_error.h"
#include "host/sprite_sheets.h"
#include "painter_test_support.h"
#include "scenery/fence.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::Changed;
using treetest::DrawsUsed;
using treetest::Snapshot;

constexpr Colour kBackdrop{0, 0, 250};  // a blue no fence stroke, snow lump or sprig uses

struct FenceSaver : PainterSaver {
  FenceSaver(int w, int h, std::uint64_t seed = 5) : PainterSaver(w, h, seed, 1) {
    LoadSpriteSheets(saver);
    FillWith(kBackdrop);
  }
};

// Wood and shadow strokes: dark browns with blue 3, 5 or 31.
bool IsWood(std::uint32_t packed) {
  const Colour c = Colour::FromPacked(packed);
  return (c.b == 3 || c.b == 5 || c.b == 31) && c.r <= 92 && c.g <= 52;
}

// How many canvas pixels show one of the holly sheet's colours other than its key colour.
int HollyPixels(const Saver& s) {
  const Canvas& sheet = s.picsource[2];
  const std::uint32_t key = sheet.GetPixel(0, 0);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      if (sheet.GetPixel(x, y) != key) colours.insert(sheet.GetPixel(x, y));
  int n = 0;
  for (int y = 0; y < s.form.Height(); ++y)
    for (int x = 0; x < s.form.Width(); ++x) n += colours.count(s.form.GetPixel(x, y)) ? 1 : 0;
  return n;
}

struct DefaultCase {
  int w, h;
  std::int32_t x, y;        // passed in
  std::int32_t wantX, wantY;  // left in the caller's variables
};

class FenceDefaultsTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(FenceDefaultsTest, ZeroAsksForTheDefaultWhichIsWrittenBack) {
  const DefaultCase c = GetParam();
  FenceSaver s(c.w, c.h);
  std::int32_t x = c.x, y = c.y;
  PaintFence(s.saver, x, y);
  EXPECT_EQ(x, c.wantX);
  EXPECT_EQ(y, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FenceDefaultsTest,
                         ::testing::Values(DefaultCase{1024, 768, 0, 0, -25, 499},     // CLng(498.55)
                                           DefaultCase{1920, 1080, 0, 0, -25, 701},    // CLng(701.35)
                                           DefaultCase{800, 600, 0, 0, -25, 389},      // CLng(389.35)
                                           DefaultCase{1024, 768, -25, 420, -25, 420}  // kept as given
                                           ));

// FencePainting (which makes branch snow lie like rail snow) holds at every pause of the
// fence, and is cleared when it returns, also when an unload leaves it early.
TEST(PaintFence, FencePaintingHoldsOnlyWhileTheFencePaints) {
  FenceSaver s(320, 240);
  int events = 0, clear = 0;
  s.host.SetEventHook([&](HeadlessHost&) {
    ++events;
    if (!s.saver.flags.FencePainting) ++clear;
  });
  std::int32_t x = 0, y = 0;
  PaintFence(s.saver, x, y);
  EXPECT_GT(events, 0);
  EXPECT_EQ(clear, 0);
  EXPECT_FALSE(s.saver.flags.FencePainting);

  FenceSaver early(320, 240);
  early.host.UnloadAtMs(100);
  std::int32_t ex = 0, ey = 0;
  EXPECT_THROW(PaintFence(early.saver, ex, ey), UnloadRequested);
  EXPECT_FALSE(early.saver.flags.FencePainting);
}

// Without holly the sprite buffers stay untouched and no sprig shows; with it, sprigs do.
TEST(PaintFence, HollyOnlyWhenHollyOn) {
  for (bool holly : {false, true}) {
    SCOPED_TRACE(holly);
    FenceSaver s(640, 480);
    s.saver.flags.HollyOn = holly;
    const auto buffer = Snapshot(s.saver.picbuffer);
    const auto copy = Snapshot(s.saver.picscrcap);
    std::int32_t x = 0, y = 0;
    PaintFence(s.saver, x, y);
    const int hollyPixels = HollyPixels(s.saver);
    if (holly) {
      EXPECT_GT(hollyPixels, 100);
    } else {
      EXPECT_TRUE(Changed(s.saver.picbuffer, buffer).empty());
      EXPECT_TRUE(Changed(s.saver.picscrcap, copy).empty());
      EXPECT_EQ(hollyPixels, 0);
    }
  }
}

// Below the lower rail only the posts stand: one post per HalfWidth / 3 from
// HalfHeight / 10 on, as far as the screen reaches, each reaching lower than the last.
struct PostCase {
  int w, h;
  int visiblePosts;
};

class FencePostsTest : public ::testing::TestWithParam<PostCase> {};

TEST_P(FencePostsTest, PostsStandAThirdOfHalfWidthApart) {
  const PostCase c = GetParam();
  FenceSaver s(c.w, c.h);
  const WindowState& w = s.saver.window;
  std::int32_t x = 0, y = 0;
  PaintFence(s.saver, x, y);

  // Clusters of wood along a row just above the shortest post's foot.
  const std::int32_t g = CLng(0.4 * w.HalfHeight);
  const int row = CLng(y - w.HalfHeight / 12.0) + g;
  // (Runs of wood closer than a few pixels belong to one post: snow may fleck its edge.)
  std::vector<int> centres;
  int start = -1, end = -10;
  for (int px = 0; px <= w.ScreenWidth; ++px) {
    if (!IsWood(s.saver.form.GetPixel(px, row))) continue;
    if (px - end > 4) {
      if (start >= 0) centres.push_back((start + end) / 2);
      start = px;
    }
    end = px;
  }
  if (start >= 0) centres.push_back((start + end) / 2);
  ASSERT_EQ(static_cast<int>(centres.size()), c.visiblePosts);
  const double gap = w.HalfWidth / 3.0;
  EXPECT_NEAR(centres[0], w.HalfHeight / 10.0, 5);
  for (std::size_t i = 1; i < centres.size(); ++i) EXPECT_NEAR(centres[i] - centres[i - 1], gap, 4) << i;

  // Each post is 7 rows longer and stands about 3 higher than the one before: its foot
  // reaches lower.
  std::vector<int> feet;
  for (int cx : centres) {
    int foot = row;
    while (IsWood(s.saver.form.GetPixel(cx, foot + 1)) || IsWood(s.saver.form.GetPixel(cx - 1, foot + 1))) ++foot;
    feet.push_back(foot);
  }
  for (std::size_t i = 1; i < feet.size(); ++i) EXPECT_GE(feet[i], feet[i - 1]) << i;
  EXPECT_GE(feet.back() - feet.front(), 2 * static_cast<int>(feet.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FencePostsTest,
                         ::testing::Values(PostCase{1024, 768, 6},  // the seventh stands just off the right edge
                                           PostCase{1920, 1080, 6}, PostCase{800, 600, 6}));

// PaintHolly: kind 1 the sprig as drawn, kind 2 mirrored, kind 0 chooses one of them (one
// random draw) and writes it back. The sheet's key colour shows the current canvas, not an
// older screen copy.
class HollyTest : public ::testing::Test {
 protected:
  FenceSaver s{200, 150, 3};

  // Where sheet pixel (sx, sy) lands on the canvas for a sprig at (x, y).
  Colour Expected(int x, int y, int sx, int sy, bool mirrored) const {
    const int cw = s.saver.window.CellWidth[2];
    const Canvas& sheet = s.saver.picsource[2];
    const std::uint32_t key = sheet.GetPixel(0, 0);
    const std::uint32_t p = sheet.GetPixel(mirrored ? cw - 1 - sx : sx, sy);
    return p == key ? kBackdrop : Colour::FromPacked(p);
  }

  // True when the cell at (x, y) on the canvas shows the sprig plain or mirrored.
  bool Shows(int x, int y, bool mirrored) const {
    for (int sy = 0; sy < s.saver.window.CellHeight[2]; ++sy)
      for (int sx = 0; sx < s.saver.window.CellWidth[2]; ++sx)
        if (s.At(x + sx, y + sy) != Expected(x, y, sx, sy, mirrored)) return false;
    return true;
  }
};

TEST_F(HollyTest, PlainAndMirroredOverTheCurrentCanvas) {
  // A stale screen copy: the sprig must be composed over what the canvas shows now.
  s.saver.picscrcap.FillColor = Colour{9, 9, 9};
  s.saver.picscrcap.Box(0, 0, 300, 300, Colour{9, 9, 9});
  struct Case {
    std::int32_t kind;
    bool mirrored;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.kind);
    std::int32_t x = 40 + 30 * c.kind, y = 60, kind = c.kind;
    EXPECT_EQ(DrawsUsed(s.saver, [&] { PaintHolly(s.saver, x, y, kind); }), 0);
    EXPECT_EQ(kind, c.kind);
    EXPECT_TRUE(Shows(x, y, c.mirrored));
    EXPECT_FALSE(Shows(x, y, !c.mirrored));  // the sprig is not symmetric
  }
}

TEST_F(HollyTest, KindZeroChoosesEitherAndWritesItBack) {
  bool seen[3] = {};
  for (int n = 0; n < 40; ++n) {
    s.FillWith(kBackdrop);
    std::int32_t x = 90, y = 70, kind = 0;
    EXPECT_EQ(DrawsUsed(s.saver, [&] { PaintHolly(s.saver, x, y, kind); }), 1);
    ASSERT_TRUE(kind == 1 || kind == 2) << kind;
    seen[kind] = true;
    EXPECT_TRUE(Shows(x, y, kind == 2));
  }
  EXPECT_TRUE(seen[1] && seen[2]);
}

// A sprig hanging over the canvas edge draws its visible part and nothing else.
TEST_F(HollyTest, ClippedAtTheEdges) {
  const int cw = s.saver.window.CellWidth[2], ch = s.saver.window.CellHeight[2];
  struct Case {
    std::int32_t x, y;
    bool visible;
  };
  for (const Case c : {Case{-7, 30, true}, Case{190, 140, true}, Case{-20, -25, false}}) {
    s.FillWith(kBackdrop);
    const auto before = Snapshot(s.saver.form);
    std::int32_t x = c.x, y = c.y, kind = 1;
    PaintHolly(s.saver, x, y, kind);
    const auto changed = Changed(s.saver.form, before);
    EXPECT_EQ(!changed.empty(), c.visible);
    for (const auto& p : changed) {
      EXPECT_TRUE(p.x >= c.x && p.x < c.x + cw && p.y >= c.y && p.y < c.y + ch) << p.x << "," << p.y;
      EXPECT_EQ(Canvas::FromPixel(p.rgb), Expected(c.x, c.y, p.x - c.x, p.y - c.y, false));
    }
  }
}

// Every sprig is composed over the whole canvas as it stands, however stale the screen copy
// was: at the pause after a sprig the copy equals the canvas everywhere except inside that
// sprig's own cell.
TEST(PaintFence, EachSprigSeesTheWholeCanvasInTheScreenCopy) {
  for (const auto& size : {std::pair{640, 480}, std::pair{1024, 768}}) {
    const int w = size.first, h = size.second;
    SCOPED_TRACE(w);
    FenceSaver s(w, h);
    s.saver.flags.HollyOn = true;
    s.saver.picscrcap.FillColor = Colour{9, 9, 9};
    s.saver.picscrcap.Box(0, 0, w, h, Colour{9, 9, 9});
    s.saver.picscrcap.Dirty().Clear();
    const int cellW = s.saver.window.CellWidth[2], cellH = s.saver.window.CellHeight[2];
    int sprigs = 0;
    s.host.SetEventHook([&](HeadlessHost&) {
      Canvas& copy = s.saver.picscrcap;
      if (copy.Dirty().Empty()) return;  // no sprig since the last pause
      copy.Dirty().Clear();
      ++sprigs;
      int left = w, right = -1, top = h, bottom = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (copy.GetPixel(x, y) != s.saver.form.GetPixel(x, y)) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      EXPECT_LE(right - left + 1, cellW) << "sprig " << sprigs;
      EXPECT_LE(bottom - top + 1, cellH) << "sprig " << sprigs;
    });
    std::int32_t x = 0, y = 0;
    PaintFence(s.saver, x, y);
    EXPECT_GT(sprigs, 3);
  }
}

}  // namespace
}  // namespace hm
