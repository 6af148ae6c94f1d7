// Sprites drawn over the finished scene: the cell is composed in the work buffer on top
// of the screen copy, then copied to the window in one piece.
#include "paint/masked_sprite.h"

namespace hm {

void DrawMaskedSprite(Saver& saver, int sheet, int cx, int cy, int w, int h, int x, int y, bool mirrored) {
  // XOR, AND with the mask, XOR: where the mask is white (key colour) the background comes
  // back unchanged; where it is black the sprite's own pixels remain. One pass does the
  // buffer's four blits and the copy to the window.
  saver.form.MaskedSpriteFrom(x, y, w, h, saver.picscrcap, saver.picbuffer, saver.picsource[sheet], saver.mask[sheet],
                              cx, cy, mirrored);
}

}  // namespace hm
