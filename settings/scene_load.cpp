#include "settings/scene_load.h"

namespace hm {
// Placeholder until the settings loaders land.
void LoadSettingsAndFirstScene(Saver&) {}
}  // namespace hm
