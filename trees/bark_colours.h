#pragma once
// The bark and wood colours shared by the trees, the fence and the cabin's birch. Each
// call draws fresh random numbers (red, then green), so neighbouring strokes differ.
#include "host/saver.h"
#include "paint/shade.h"

namespace hm {

// Warm brown: the fir's light bark and the fence's wood.
inline Colour BarkBrown(Saver& s) { return VariedColour(s, 92, 52, -8, 31); }
// Deep brown: the fir's dark bark, the poplar's stripes, the fence's knots.
inline Colour DarkBarkBrown(Saver& s) { return VariedColour(s, 67, 33, -15, 5); }
// Near-black brown: bark stripes and the fence's shadows.
inline Colour ShadowBrown(Saver& s) { return VariedColour(s, 50, 24, -8, 3); }
// The birch's pale bark, its dark grey stripes and branches, and its near-black marks.
inline Colour BirchWhite(Saver& s) { return VariedColour(s, 125, 125, -8, 125); }
inline Colour BirchGrey(Saver& s) { return VariedColour(s, 56, 56, -8, 56); }
inline Colour BirchBlack(Saver& s) { return VariedColour(s, 20, 20, -5, 20); }

}  // namespace hm
