#pragma once
#include "host/saver.h"

namespace hm {

// The pictures built into the program, drawn in their fixed sizes.
Canvas SnowflakeSheet();    // 10 x 10: 2 x 2 cells of 5 x 5 on black
Canvas OrnamentSheet();     // 77 x 91: 3 x 3 cells of bulbs and sparkles on black
Canvas HollySprig();        // 15 x 20 on black
Canvas StarGlint();         // 24 x 30 on (16, 16, 16)
Canvas WinterLandscape();   // 200 x 150: the preview's background

// Loads the four sheets into picsource, makes their masks (white where a pixel equals
// the sheet's key colour, its top-left pixel; black elsewhere), sets the cell geometry and
// sizes the work buffer to the largest cell.
void LoadSpriteSheets(Saver& saver);

}  // namespace hm
