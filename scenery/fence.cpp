// A split-rail fence in perspective across the screen, built from short thick wooden
// strokes with snow laid along them, and holly sprigs blitted onto rails and posts.
#include "scenery/fence.h"

#include <algorithm>

#include "host/rounding.h"
#include "paint/masked_sprite.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/snow_on_trees.h"

namespace hm {
namespace {

// A fresh wood colour for each stroke: now and then a dark knot.
Colour WoodColour(Saver& s) {
  if (s.Rnd() > 0.8) {
    return DarkBarkBrown(s);
  }
  return BarkBrown(s);
}

// FencePainting holds exactly while the fence paints, even when an unload or a failure
// leaves the painter early.
struct FencePaintingScope {
  explicit FencePaintingScope(SceneFlags& f) : flags(f) { flags.FencePainting = true; }
  ~FencePaintingScope() { flags.FencePainting = false; }
  FencePaintingScope(const FencePaintingScope&) = delete;
  FencePaintingScope& operator=(const FencePaintingScope&) = delete;
  SceneFlags& flags;
};

// The screen copy, kept equal to the whole canvas for each sprig as a fresh copy of the
// canvas would make it, at the cost of copying only the tiles changed since the last sprig.
class ScreenCopyForSprigs {
 public:
  explicit ScreenCopyForSprigs(Saver& s) : s_(s) {}
  void Refresh() {
    const WindowState& w = s_.window;
    const int width = CLng(1.1 * w.ScreenWidth), height = CLng(1.1 * w.ScreenHeight);
    if (!synced_) {
      s_.picscrcap.BitBlt(0, 0, width, height, s_.form, 0, 0, RasterOp::SrcCopy);
      synced_ = true;
    } else {
      for (const Rect& r : s_.form.Dirty().ChangedSinceMark()) {
        const int right = std::min(r.right, width), bottom = std::min(r.bottom, height);
        if (right > r.left && bottom > r.top)
          s_.picscrcap.BitBlt(r.left, r.top, right - r.left, bottom - r.top, s_.form, r.left, r.top,
                              RasterOp::SrcCopy);
      }
    }
    s_.form.Dirty().Mark();
  }

 private:
  Saver& s_;
  bool synced_ = false;
};

// A sprig of the given kind (1 plain, 2 mirrored) over the screen copy, refreshed first.
void ComposeHolly(Saver& s, ScreenCopyForSprigs& copy, std::int32_t x, std::int32_t y, std::int32_t kind) {
  copy.Refresh();
  const WindowState& w = s.window;
  if (kind == 1 || kind == 2)
    DrawMaskedSprite(s, 2, w.CellLeft[0][2], w.CellTop[0][2], w.CellWidth[2], w.CellHeight[2], x, y, kind == 2);
}

}  // namespace

void PaintFence(Saver& s, std::int32_t& x, std::int32_t& y) {
  if (x == 0) x = -25;
  if (y == 0) y = CLng(0.65 * s.window.ScreenHeight);
  FencePaintingScope painting(s.flags);
  ScreenCopyForSprigs screenCopy(s);

  Canvas& f = s.form;
  const WindowState& w = s.window;
  const double hh = w.HalfHeight;
  const std::int32_t drawSpeed = s.settings.DrawSpeed;

  // Rails: bands of vertical strokes two pixels apart; the upper rail rises to the right,
  // the lower one falls, and both thicken.
  std::int32_t a = x, b = y;
  for (int rail = 1; rail <= 2; ++rail) {
    for (std::int32_t column = 1; column <= w.ScreenWidth; ++column) {
      const double d = 0.02 * column;
      const std::int32_t len = CLng(2 + d + 2 * s.Rnd());
      s.Rnd();  // drawn and not used
      f.DrawWidth = 6;
      const std::int32_t off = rail == 1 ? CLng(-d) : CLng(d);
      const double top = double(b) + off;
      f.LineStep(a, top, 0, len, WoodColour(s));
      const double r = s.Rnd();
      f.LineStep(a, top, 0, len - 5 * r, ShadowBrown(s));
      const std::int32_t snowLength = CLng(7 + 3 * s.Rnd());
      PaintBranchSnow(s, CLng(double(a) + off), CLng(top - len + d), 10, snowLength);
      // The draw happens with holly off too, so the strokes come out the same either way.
      const bool holly = s.Rnd() > 0.95;
      if (s.flags.HollyOn && holly) {
        std::int32_t hx = CLng(double(a) + off - 0.05 * hh), hy = CLng(top - 1.3 * len);
        ComposeHolly(s, screenCopy, hx, hy, CLng(1 + s.Rnd()));
      }
      s.host.WaitAndYield(drawSpeed);
      a = CLng(double(a) + 2);
    }
    b = CLng(b + hh / 5);
    s.host.WaitAndYield(drawSpeed);
    a = -25;
  }

  // Posts: rows of horizontal strokes, each post taller and standing higher than the last.
  std::int32_t px = CLng(hh / 10);
  std::int32_t top = CLng(y - hh / 12);
  const std::int32_t g = CLng(0.4 * hh);
  const std::int32_t posts = g > 0 ? CLng(double(w.ScreenWidth) / g) : 0;
  const std::int32_t hollyWidth = w.CellWidth[2];
  for (std::int32_t i = 1; i <= posts; ++i) {
    const std::int32_t rows = CLng(double(g) + 7.0 * i);
    for (std::int32_t j = 1; j <= rows; ++j) {
      const double h = 0.02 * j;
      const std::int32_t len = CLng(2 + h + 2 * s.Rnd());
      const std::int32_t sx = CLng(px - h - 2 * s.Rnd());
      const std::int32_t row = CLng(double(top) + j);
      f.DrawWidth = 6;
      f.LineStep(sx, row, len, 0, WoodColour(s));
      const double r = s.Rnd();
      f.LineStep(sx, row, len - 5 * r, 0, ShadowBrown(s));
      PaintBranchSnow(s, px, row, 10, 3);
      if (s.flags.HollyOn && j > 10 && j % 23 == 0) {
        std::int32_t hy = CLng(row - 0.1 * hh), hx, kind;
        if (s.Rnd() > 0.5) {
          hx = CLng(sx - 0.02 * hh * s.Rnd());
          kind = 1;
        } else {
          hx = CLng(double(sx) - hollyWidth + len * s.Rnd());
          kind = 2;
        }
        ComposeHolly(s, screenCopy, hx, hy, kind);
      }
      s.host.WaitAndYield(drawSpeed);
    }
    // A snow drift at the foot of the post; the post's own x stays where it is.
    std::int32_t dx = px, dy = CLng(double(top) + rows + 2), lumps = CLng(w.ScreenWidth / 15.0), shade = 10,
                 leafKind = 0;
    PaintSnowDrift(s, dx, dy, lumps, shade, leafKind);
    px = CLng(px + w.HalfWidth / 3.0);
    top = CLng(top - 0.02 * (rows + 1));
    s.host.WaitAndYield(drawSpeed);
  }
}

std::int32_t PaintHolly(Saver& s, std::int32_t& x, std::int32_t& y, std::int32_t& kind) {
  if (kind == 0) kind = CLng(1 + s.Rnd());
  // The sprig is composed over a fresh copy of the whole canvas.
  ScreenCopyForSprigs copy(s);
  ComposeHolly(s, copy, x, y, kind);
  return kind;
}

}  // namespace hm
