// The two conifers. Both grow a brown trunk row by row from the crown down, needle tufts
// on the trunk and on branches that lengthen with depth, record where ornaments go while
// they grow and hang them once done. The holiday tree is the fuller one: more and longer
// branches, tapered near the foot, and a wider drift.
#include "trees/fir_trees.h"

#include <algorithm>
#include <cstdint>

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/leaf_pair.h"
#include "trees/ornaments.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// The trunk is mostly light bark, one row in five dark.
Colour TrunkColour(Saver& s) { return s.Rnd() > 0.8 ? DarkBarkBrown(s) : BarkBrown(s); }

// Branches are mostly dark bark, about one in three light.
Colour BranchColour(Saver& s) { return s.Rnd() > 0.65 ? BarkBrown(s) : DarkBarkBrown(s); }

// For each ornament kind, one draw decides against the threshold; an enabled kind with
// room on this tree then records at the position `pos` draws.
template <class Position>
void MaybeRecordOrnaments(Saver& s, OrnamentRecorder& recorder, double threshold, Position pos) {
  for (int k = 0; k < kOrnamentKinds; ++k) {
    const bool chosen = s.Rnd() > threshold;
    if (chosen && OrnamentKindEnabled(s, k) && recorder.HasRoom(k)) {
      const auto [x, y] = pos();
      recorder.Record(k, x, y);
    }
  }
}

struct XY {
  std::int32_t x, y;
};

void PaintConifer(Saver& s, bool holiday, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  const bool ornaments = s.flags.OrnamentsOn;
  const TreePainter painter = holiday ? TreePainter::Holiday : TreePainter::Fir;
  const int kind = holiday ? kHolidayTree : kFirTree;

  s.host.DoEvents();
  if (!holiday) s.flags.FirMode = true;
  OrnamentRecorder recorder(s);

  if (x < 1) {
    if (holiday && s.settings.BigHolidayTree)
      x = CLng(w.HalfWidth / 2.0);
    else if (holiday && s.settings.TreeCountPlus1[kHolidayTree] < 2)
      x = CentralTreeX(s);
    else
      ChooseTreeX(s, kind, x);
  }
  ChooseTreeTopAndRows(s, painter, top, rows);
  SetLeafSize(s, painter);

  const double cellW = w.CellWidth[kOrnamentSheet], cellH = w.CellHeight[kOrnamentSheet];
  const bool shortScreen = w.ScreenHeight < 602;
  bool rightNext = true;  // the fir's first branch goes right, then they alternate
  std::int32_t mx = 0;    // trunk's left end at the last row that grew a branch

  for (std::int32_t j = 1; j <= rows; ++j) {
    const std::int32_t y = CLng(double(top) + j);

    // Trunk row with its shadow stroke.
    const std::int32_t tw = TrunkRowLength(2, j, 2 * s.Rnd());
    const std::int32_t tl = TrunkRowLeft(x, j, 2 * s.Rnd());
    const Colour bark = TrunkColour(s);
    f.DrawWidth = 6;
    f.LineStep(tl, y, tw, 0, bark);
    {
      const double r = s.Rnd();
      f.LineStep(tl, y, tw - 9 * r, 0, ShadowBrown(s));
    }
    const double cx = tl + tw / 2.0;

    // A green spike above the top row.
    if (j == 1) {
      f.DrawWidth = 3;
      f.LineStep(cx, y, 0, -15, Colour{0, 100, 0});
      f.DrawWidth = 1;
      const auto g = ColourComponent(100 * s.Rnd());
      f.LineStep(cx, y, 0, -15, Colour{0, g, 0});
    }

    // Needles on the trunk: dense at the crown, scattered further down.
    if (j < 15) {
      PaintLeafPair(s, CLng(cx), y - 5, kLeafGreen);
      PaintLeafPair(s, CLng(cx), y, kLeafGreen);
    }
    {
      const bool needle = s.Rnd() > 0.65;
      if (needle && (holiday || j < rows - 50)) PaintLeafPair(s, CLng(cx), y, kLeafGreen);
    }

    // Ornaments on the trunk, in its upper part.
    if (ornaments && j < rows * (holiday ? 0.5 : 0.4)) {
      MaybeRecordOrnaments(s, recorder, 0.99, [&] {
        const double r = s.Rnd();
        return XY{CInt(tl - cellW * 0.5 + 2 * tw * r), CLng(double(y) - cellH)};
      });
    }

    // Does a branch grow here?
    bool branch;
    {
      const double r = s.Rnd();
      if (holiday)
        branch = r > (j < rows * 0.25 ? 0.55 : 0.2) && j > 15 && j < rows * 0.95;
      else
        branch = r > 0.65 && j > 15 && j < rows - 50;
    }

    if (branch) {
      const std::int32_t dy = CLng(-9 * s.Rnd());
      Colour colour = BranchColour(s);
      double threshold;
      if (holiday)
        threshold = shortScreen ? std::max(0.95 - 0.001 * j, 0.35) : 0.95;
      else
        threshold = shortScreen ? 0.5 : 0.9;
      const bool right = holiday ? (j % 2 == 1) : rightNext;
      const bool branchOrnaments = ornaments && j < rows * 0.9;
      const std::int32_t needleY = CLng(y + dy / 2.0);

      if (!right) {
        std::int32_t dx;
        if (holiday) {
          dx = CLng(tw - 0.3 * j - 0.3 * j * s.Rnd());
        } else {
          dx = CLng(tw - s.Rnd() * j / 1.75);
          if (dx < -75) dx = CLng(dx / 2.0);
        }
        if (holiday) {
          if (j > rows * 0.55) dx = CLng(dx * 0.8);
          if (j > rows * 0.9) dx = CLng(dx * 0.65);
        }
        f.DrawWidth = holiday ? 2 : 6;  // the fir's left branch keeps the trunk's pen
        f.LineStep(tl, y, dx, dy, colour);
        for (std::int32_t k = 1; k <= -dx; ++k) PaintLeafPair(s, tl - k, needleY, kLeafGreen);
        if (!holiday && s.Rnd() > 0.65) PaintBranchSnow(s, tl + dx, y + dy, -1, -dx);
        if (branchOrnaments) {
          MaybeRecordOrnaments(s, recorder, threshold, [&] {
            const double r = s.Rnd();
            return XY{CInt(tl - cellW * 0.5 + dx * 1.1 * r), CInt(y - cellH * 0.5 + dy / 2.0)};
          });
        }
        s.host.DoEvents();
      } else {
        colour = BranchColour(s);
        std::int32_t dx;
        if (holiday) {
          dx = CLng(tw + 0.3 * j + 0.3 * j * s.Rnd());
          if (j > rows * 0.55) dx = CLng(dx * 0.8);
          if (j > rows * 0.9) dx = CLng(dx * 0.65);
        } else {
          dx = CLng(tw + s.Rnd() * j / 1.75);
          if (dx > 75) dx = CLng(dx / 2.0);
        }
        f.DrawWidth = 2;
        f.LineStep(tl, y, dx, dy, colour);
        for (std::int32_t k = 1; k <= dx; ++k) PaintLeafPair(s, tl + k, needleY, kLeafGreen);
        if (!holiday && s.Rnd() > 0.85) PaintBranchSnow(s, tl + dx, y - dy, 1, dx);
        if (branchOrnaments) {
          MaybeRecordOrnaments(s, recorder, threshold, [&] {
            const double r = s.Rnd();
            return XY{CInt(tl + dx * r), CInt(y + 1.5 * dy)};
          });
        }
      }
      mx = tl;
      rightNext = !right;
    }

    PaceAfterTrunkRow(s, painter);
  }

  // Snow at the foot; a fir's drift still takes needle colours.
  PaintTreeFoot(s, kind, mx, CLng(double(top) + rows + 1));
  s.flags.FirMode = false;

  if (ornaments)
    for (int k = 0; k < kOrnamentKinds; ++k)
      if (OrnamentKindEnabled(s, k)) HangOrnaments(s, k);
}

}  // namespace

void PaintFirTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  PaintConifer(saver, false, x, top, rows);
}

void PaintHolidayTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  PaintConifer(saver, true, x, top, rows);
}

}  // namespace hm
