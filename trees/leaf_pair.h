#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Tuft colours: green leaves, autumn leaves, pale leaves. While FirMode is set every
// tuft takes the fir's needle colours instead.
enum LeafKind : std::int32_t { kLeafGreen = 0, kLeafAutumn = 1, kLeafPale = 2 };

// Two lens-shaped leaves (or needles) from (x, y): one to the lower right, one to the
// upper left, LeafLength long, cut from circles of LeafRadius.
void PaintLeafPair(Saver& saver, std::int32_t x, std::int32_t y, std::int32_t leafKind);

// A dead leaf now and then: one random draw above `chance` paints a leaf pair when the
// scene has dead leaves. The draw is taken either way, so a scene paints the same strokes
// with or without leaves.
void MaybeDeadLeaf(Saver& saver, std::int32_t x, std::int32_t y, double chance, std::int32_t leafKind);

}  // namespace hm
