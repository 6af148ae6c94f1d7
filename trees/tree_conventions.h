#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// What every tree painter shares: where a tree stands and how tall it is when the caller
// leaves the choice to the painter, the trunk rows, the pacing, the tuft size and the
// snow at the foot of a planted tree.

// Tree kind index, as in the scene settings' per-kind tables.
enum TreeKind : int { kBirchTree = 0, kFirTree = 1, kLeafTree = 2, kPoplarTree = 3, kHolidayTree = 4 };

// The painters that share the calling contract (x, top, rows by reference): the five
// planted kinds and the small birch of the landscapes.
enum class TreePainter { Birch, Fir, Leaf, Poplar, Holiday, SmallBirch };

// --- Position -------------------------------------------------------------------------

// How far from its screen edge a tree of the kind may stand, in HalfWidths: 1.1 for the
// poplar and the leaf tree, 1 for the others.
double TreeSideFactor(int kind);

// The alternating rule alone: the next tree of the kind goes to the half opposite to
// TreeSide(kind), within TreeSideFactor(kind) x HalfWidth of that half's screen edge.
// Writes TreeSide(kind) and returns x.
std::int32_t AlternateTreeX(Saver& saver, int kind);

// The full rule: the first tree of its kind (TreeOrdinal 1) may stand anywhere, later
// ones (and those painted with ordinal 0) alternate. Writes TreeSide(kind), returns x.
std::int32_t PlaceTreeX(Saver& saver, int kind);

// x below 1 asks for a position: PlaceTreeX; otherwise x stays as it is.
void ChooseTreeX(Saver& saver, int kind, std::int32_t& x);

// Around the middle of the screen: CLng(HalfWidth + (0.5 - Rnd) x ScreenWidth). The
// position of a lone holiday tree and of the small birch; TreeSide is not touched.
std::int32_t CentralTreeX(Saver& saver);

// --- Size -----------------------------------------------------------------------------

// The top and the rows a painter chooses from the tree ordinal and the screen height.
// No random numbers. The birch's top is always 0.
std::int32_t DefaultTreeTop(const Saver& saver, TreePainter painter);
std::int32_t DefaultTreeRows(const Saver& saver, TreePainter painter);

// Values below 1 are replaced by the defaults above. The birch's top is set to 0 even
// when the caller gave one.
void ChooseTreeTopAndRows(const Saver& saver, TreePainter painter, std::int32_t& top, std::int32_t& rows);

// --- Trunk rows -----------------------------------------------------------------------

// Left end of trunk row i (1 = the top row): CLng(x - 0.02 i - jitter). The trunk widens
// by 0.02 pixel a row.
std::int32_t TrunkRowLeft(std::int32_t x, std::int32_t i, double jitter = 0.0);
// Length of the stroke of trunk row i: CLng(base + 0.02 i + extra).
std::int32_t TrunkRowLength(double base, std::int32_t i, double extra = 0.0);

// After a trunk row with its branches: let pending events run, then wait DrawSpeed x 10
// milliseconds (DrawSpeed x 5 for the small birch).
void PaceAfterTrunkRow(Saver& saver, TreePainter painter);

// One trunk row of the birches, the poplar and the leaf tree: the bark line tw long from
// (tl, y) in the pen width given, then a stripe from the same start over a random share
// of the row (one draw, then the stripe colour's draws).
void PaintTrunkRow(Saver& saver, std::int32_t tl, std::int32_t y, std::int32_t tw, Colour bark, int width,
                   Colour (*stripe)(Saver&));
// Snow on the bark of trunk row i when a draw is above `chance`: a one-stage dusting that
// starts far left of the trunk near the crown and at the trunk further down.
void MaybeDustTrunkRow(Saver& saver, double chance, std::int32_t tl, std::int32_t tw, std::int32_t y,
                       std::int32_t i);

// --- Tufts ----------------------------------------------------------------------------

// Sets LeafLength and LeafRadius for the painter: fir and holiday CLng(10 + 5 Rnd) / 30
// (one draw), birch CLng(20 + 5 Rnd) / 20 (one draw; the birch calls it at every row),
// poplar 7 / 4, leaf tree 12 / 8. The small birch has no tufts and changes nothing.
void SetLeafSize(Saver& saver, TreePainter painter);

// --- Foot -----------------------------------------------------------------------------

// The drift at a tree's foot: where its first pass starts, its first pass's lump count,
// shade level and the kind of its rare dead leaves. For the fir and the holiday tree mx
// is the trunk's left end at the last row that grew a branch (0 when none did); for the
// other kinds the tree's x.
struct TreeFootDrift {
  std::int32_t x = 0, lumps = 0, shade = 0, leafKind = 0;
};
TreeFootDrift TreeFootDriftOf(const Saver& saver, int kind, std::int32_t mx);
// Every planted kind but the poplar stands on a flat mound.
bool TreeHasMound(int kind);

// The snow at the foot of a planted tree on the line y0 = top + rows + 1: a flat mound
// centred on mx, 40 pixels wide and 16 high (none for the poplar), then the drift of
// TreeFootDriftOf.
void PaintTreeFoot(Saver& saver, int kind, std::int32_t mx, std::int32_t y0);

}  // namespace hm
