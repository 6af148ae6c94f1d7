// Sprites drawn over the finished scene: the cell is composed in the work buffer on top
// of the screen copy, then copied to the window in one piece.
#include "paint/masked_sprite.h"

namespace hm {

void DrawMaskedSprite(Saver& saver, int sheet, int cx, int cy, int w, int h, int x, int y, bool mirrored) {
  Canvas& buffer = saver.picbuffer;
  const Canvas& cells = saver.picsource[sheet];
  buffer.BitBlt(0, 0, w, h, saver.picscrcap, x, y, RasterOp::SrcCopy);
  // XOR, AND with the mask, XOR: where the mask is white (key colour) the background
  // comes back unchanged; where it is black the sprite's own pixels remain.
  const auto combine = [&](const Canvas& src, RasterOp op) {
    if (mirrored)  // the cell's columns read from its right edge back to its left
      buffer.StretchBlt(0, 0, w, h, src, cx + w - 1, cy, -w, h, op);
    else
      buffer.BitBlt(0, 0, w, h, src, cx, cy, op);
  };
  combine(cells, RasterOp::SrcInvert);
  combine(saver.mask[sheet], RasterOp::SrcAnd);
  combine(cells, RasterOp::SrcInvert);
  saver.form.BitBlt(x, y, w, h, buffer, 0, 0, RasterOp::SrcCopy);
}

}  // namespace hm
