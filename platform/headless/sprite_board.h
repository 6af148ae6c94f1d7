#pragma once
#include "host/saver.h"
#include "platform/headless/png.h"

namespace hm {

// One picture for looking at the loaded sprites: the four sheets enlarged in a column
// each, with their masks below them and then each sheet drawn through its mask over a
// night sky, a fir green and snow, the way the saver draws sprites; the preview landscape
// stands on the right. A neutral grey separates the pieces.
constexpr int kBoardScale = 4;
constexpr int kBoardGap = 8;
constexpr std::uint32_t kBoardGrey = 0x808080;

RgbImage SpriteBoard(const Saver& saver);

// The sheet drawn over a plain background by the masked sprite method: background XOR
// sheet, AND mask, XOR sheet.
Canvas MaskedOver(const Canvas& sheet, const Canvas& mask, Colour background);

}  // namespace hm
