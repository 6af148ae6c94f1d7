#include "host/sprite_sheets.h"

namespace hm {
// Placeholder until the pictures land.
void LoadSpriteSheets(Saver&) {}
}  // namespace hm
