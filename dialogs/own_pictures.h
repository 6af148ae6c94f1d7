#pragma once
#include <array>

#include "settings/scene_settings.h"
#include "surface/canvas.h"

namespace hm {

// The pictures of the "Make Your Own" dialogs, cut from the saver's own sprite sheets and
// landscape. Each is drawn at 96 DPI; a view stretches it to its control's size.

// The ornaments dialog's column beside its boxes, width x height: ornament kind j centred
// across it and at height centreY[j], the middle of its check box, on the background.
Canvas OrnamentsColumnPicture(Colour background, int width, int height,
                              const std::array<int, kOrnamentKinds>& centreY);
// The editor's "Ornaments" button: three bulbs, for the left of the caption.
Canvas OrnamentsButtonPicture(Colour background);
// The background tip's picture: white, with a small snowy scene with trees at its left.
Canvas TipPicture();

// The key colour of a sheet (its top-left pixel) marks what is not part of a sprite.
void DrawSheetCell(Canvas& target, int x, int y, const Canvas& sheet, int cellX, int cellY, int width, int height);

}  // namespace hm
