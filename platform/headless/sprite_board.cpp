/*
 * Lays out the sprite sheets on a grey board for inspection. Each sheet gets a column holding the
 * sheet, its mask and the sheet masked over three backgrounds, all enlarged by kBoardScale, and
 * the landscape image goes last at the right.
 */
#include "platform/headless/sprite_board.h"

#include <algorithm>

namespace hm {
namespace {
constexpr Colour kNightSky{20, 28, 64};
constexpr Colour kFirGreen{22, 70, 34};
constexpr Colour kSnow{236, 240, 250};
}  // namespace

Canvas MaskedOver(const Canvas& sheet, const Canvas& mask, Colour background) {
  const int w = sheet.Width(), h = sheet.Height();
  Canvas out(w, h);
  out.FillColor = background;
  out.Box(0, 0, w - 1, h - 1, background);
  // XOR, AND, XOR: where the mask has every bit set the second XOR restores the background; where
  // it is zero the sheet's pixel is left.
  out.BitBlt(0, 0, w, h, sheet, 0, 0, RasterOp::SrcInvert);
  out.BitBlt(0, 0, w, h, mask, 0, 0, RasterOp::SrcAnd);
  out.BitBlt(0, 0, w, h, sheet, 0, 0, RasterOp::SrcInvert);
  return out;
}

RgbImage SpriteBoard(const Saver& s) {
  const int scale = kBoardScale, gap = kBoardGap;
  constexpr int kRows = 5;  // sheet, mask, night sky, fir green, snow
  // Row height is the tallest scaled sheet; the width sums scaled widths and gaps: sheets 100 and
  // 60 wide at scale 2 with gap 8 give 8+200+8+120+8 = 344.
  int rowHeight = 0, sheetsWidth = gap;
  for (const Canvas& sheet : s.picsource) {
    rowHeight = std::max(rowHeight, sheet.Height() * scale);
    sheetsWidth += sheet.Width() * scale + gap;
  }
  const int width = sheetsWidth + s.ImgBack.Width() * scale + gap;
  // Tall enough for five rows or for the landscape, whichever is taller.
  const int height = std::max(gap + kRows * (rowHeight + gap), gap + s.ImgBack.Height() * scale + gap);

  RgbImage board(width, height, kBoardGrey);
  int x = gap;
  for (int i = 0; i < kSheetCount; ++i) {
    const Canvas& sheet = s.picsource[i];
    const Canvas& mask = s.mask[i];
    int y = gap;
    board.Place(sheet, x, y, scale);
    y += rowHeight + gap;
    board.Place(mask, x, y, scale);
    for (Colour background : {kNightSky, kFirGreen, kSnow}) {
      y += rowHeight + gap;
      // Masked rows are drawn only when mask and sheet match in size; otherwise they stay grey.
      if (mask.Width() == sheet.Width() && mask.Height() == sheet.Height())
        board.Place(MaskedOver(sheet, mask, background), x, y, scale);
    }
    x += sheet.Width() * scale + gap;
  }
  board.Place(s.ImgBack, x, gap, scale);
  return board;
}

}  // namespace hm
