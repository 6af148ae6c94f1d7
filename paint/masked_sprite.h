#pragma once
#include "host/saver.h"

namespace hm {

// Draws cell (cx, cy, w, h) of sheet `sheet` at (x, y) on the window: pixels of the
// sheet's key colour show the screen copy, all others the sprite. Mirrored flips the cell
// left to right.
void DrawMaskedSprite(Saver& saver, int sheet, int cx, int cy, int w, int h, int x, int y,
                      bool mirrored = false);

}  // namespace hm
