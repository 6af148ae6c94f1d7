#pragma once
#include <cstdint>

#include "settings/profile_store.h"

namespace hm {

// How the full-screen saver uses the displays: the picture's scale and which monitors
// show a scene. Stored beside the scene settings; the saver reads them before it opens
// its windows, the settings dialog writes them on OK.
struct DisplaySettings {
  // 0 automatic (from each monitor's DPI and height), 1 actual pixels, 2 to 4 that factor.
  std::int32_t PixelScale = 0;
  // True: every monitor shows a scene of its own; false: the primary only, the rest black.
  bool EveryMonitor = true;
  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// The stored settings; a missing value, or one that is not a whole number in range (blanks
// around it allowed), gives the default.
DisplaySettings ReadDisplaySettings(ProfileStore& store);
// Writes both keys; false when a write failed (the store's WriteError() says why).
bool WriteDisplaySettings(ProfileStore& store, const DisplaySettings& settings);

}  // namespace hm
