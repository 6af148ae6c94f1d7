// A small log cabin seen from a front corner. Every size is a fraction of the canvas
// halves, so the cabin scales with the screen; (x, y) is the top left of the front wall.
#include "scenery/cabin.h"

#include <algorithm>
#include <array>

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/small_trees.h"
#include "trees/snow_on_trees.h"

namespace hm {
namespace {

constexpr Colour kDoorBrown{100, 60, 0};
constexpr Colour kWindowFrame{125, 130, 100};
constexpr Colour kLamplight{255, 255, 0};

struct Pt {
  double x, y;
};

// One quadrilateral from P1 to P4, closed; every vertex rounded like CLng.
void Quad(Canvas& form, Pt p1, Pt p2, Pt p3, Pt p4, const Pen& pen, Colour fill) {
  const std::array<IntPoint, 4> points{IntPoint{CLng(p1.x), CLng(p1.y)}, IntPoint{CLng(p2.x), CLng(p2.y)},
                                       IntPoint{CLng(p3.x), CLng(p3.y)}, IntPoint{CLng(p4.x), CLng(p4.y)}};
  form.Polygon(points, pen, Brush{fill});
}

// Frost hanging from the top of a window pane: six short white rows of random length.
void Frost(Saver& s, double left, double top, double hh) {
  s.form.DrawWidth = 1;
  for (int i = 1; i <= 6; ++i) s.form.LineStep(left, top + i, 0.05 * hh * s.Rnd(), 0, kWhite);
}

}  // namespace

void PaintCabin(Saver& s, std::int32_t& xRef, std::int32_t& yRef) {
  Canvas& f = s.form;
  const double x = xRef, y = yRef;
  const double hw = s.window.HalfWidth, hh = s.window.HalfHeight;
  const double sixtieth = hh * 0.1 / 6;

  // Walls and gable: black silhouettes.
  const Pen black{0, kBlack};
  Quad(f, {x, y}, {x, y + 0.11 * hh}, {x + 0.2 * hw, y + 0.11 * hh + sixtieth}, {x + 0.2 * hw, y + sixtieth}, black,
       kBlack);
  Quad(f, {x + 0.2 * hw, y + sixtieth}, {x + 0.2 * hw, y + 0.1 * hh + sixtieth}, {x + 0.25 * hw, y + 0.11 * hh},
       {x + 0.25 * hw, y + sixtieth}, black, kBlack);
  Quad(f, {x + 0.22 * hw, y - 0.017 * hh}, {x + 0.2 * hw, y + 0.06 * hh}, {x + 0.27 * hw, y + 0.05 * hh},
       {x + 0.25 * hw, y - 0.017 * hh}, black, kBlack);

  // The snow-covered roof.
  Quad(f, {x + 0.03 * hw, y - 0.032 * hh}, {x - 0.025 * hw, y + 0.029 * hh}, {x + 0.21 * hw, y + 0.047 * hh},
       {x + 0.26 * hw, y - 0.018 * hh}, Pen{0, kWhite}, kWhite);

  // Chimney, with a cap of snow lumps. Their pen width is whatever the last painter left.
  const IntPoint chimney{CLng(x + 0.03 * hw), CLng(y - 0.03 * hh)};
  Quad(f, {x + 0.03 * hw, y - 0.03 * hh}, {x + 0.03 * hw, y - 0.05 * hh}, {x + 0.06 * hw, y - 0.05 * hh},
       {x + 0.06 * hw, y - 0.03 * hh}, black, kBlack);
  f.FillColor = Shade(s, 8);
  for (int k = 0; k < 7; ++k) {
    const double cx = chimney.x + 0.028 * hw * s.Rnd();
    const double cy = chimney.y - 0.008 * hh * s.Rnd();
    const double r = 1 + s.Rnd();
    f.Circle(cx, cy, r, Shade(s, 8));
  }

  // Log lines: down the front wall with its slope, then up across the side wall.
  f.DrawWidth = 3;
  std::int32_t ly = yRef;
  const std::int32_t logs = std::min<std::int32_t>(CLng(0.01 * hh), 4);
  for (std::int32_t i = 1; i <= logs; ++i) {
    f.LineStep(x - 1, ly + 0.045 * hh, 0.2 * hw, 0.017 * hh, Shade(s, kShadeBark));
    f.LineStep(x + 0.2 * hw, ly + 0.045 * hh + 0.017 * hh, 0.05 * hw, -(0.017 * hh - i), Shade(s, kShadeBark));
    ly = CLng(ly + 0.019 * hh);
  }

  Quad(f, {x + 0.085 * hw, y + 0.06 * hh}, {x + 0.085 * hw, y + 0.11 * hh}, {x + 0.105 * hw, y + 0.11 * hh},
       {x + 0.105 * hw, y + 0.06 * hh}, Pen{2, kBlack}, kDoorBrown);

  // Two lit windows with frost at the top of each pane.
  const Pen frame{0, kWindowFrame};
  Quad(f, {x + 0.02 * hw, y + 0.065 * hh}, {x + 0.02 * hw, y + 0.095 * hh}, {x + 0.06 * hw, y + 0.095 * hh},
       {x + 0.06 * hw, y + 0.068 * hh}, frame, kLamplight);
  Frost(s, CLng(x + 0.02 * hw), CLng(y + 0.065 * hh), hh);
  Quad(f, {x + 0.13 * hw, y + 0.07 * hh}, {x + 0.13 * hw, y + 0.1 * hh}, {x + 0.17 * hw, y + 0.1 * hh},
       {x + 0.17 * hw, y + 0.073 * hh}, frame, kLamplight);
  Frost(s, CLng(x + 0.13 * hw) + 1, CLng(y + 0.07 * hh) + 1, hh);

  // Snow lumps along the roof edge, stepping down where the edge does.
  std::int32_t sx = CLng(x - 0.02 * hw), sy = CLng(y + 0.035 * hh);
  const std::int32_t edgeLumps = CLng(0.108 * hh);
  const std::int32_t step1 = CInt(x + 0.1 * hw), step2 = CInt(x + 0.18 * hw);
  for (std::int32_t k = 0; k < edgeLumps; ++k) {
    f.DrawWidth = CInt(1 + s.Rnd());
    f.FillColor = Shade(s, 8);
    const double r = 1 + 2 * s.Rnd();
    f.Circle(sx, sy, r, Shade(s, 8));
    sx = CLng(double(sx) + 3);
    if (sx == step1 || sx == step2) sy = CLng(double(sy) + 2);
  }

  // Snow banked along the foot of the walls.
  PaintBranchSnow(s, xRef, CLng(y + 0.11 * hh), -1, CLng(0.05 * hw));
  PaintBranchSnow(s, CLng(x + 0.1 * hw), CLng(y + 0.12 * hh), -1, CLng(0.1 * hw));
  PaintBranchSnow(s, CLng(x + 0.2 * hw), CLng(y + 0.11 * hh), -1, CLng(0.1 * hw));

  // A small bare birch on one side or the other.
  std::int32_t bx = s.Rnd() > 0.5 ? CLng(x - 0.1 * hw) : CLng(x + 0.3 * hw);
  std::int32_t top = CLng(y - 0.08 * hh), rows = CLng(0.2 * hh);
  PaintSmallBirch(s, bx, top, rows);
}

}  // namespace hm
