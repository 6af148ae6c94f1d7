#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// General settings, read once when the saver window loads (not in preview).
void IniInfo(Saver& saver);
// The tree preset of the built-in scene SceneIndex (0 to 8).
void PermIni(Saver& saver);
// Everything stored for the user scene SceneIndex (9 or more).
void Readini(Saver& saver);
// A settings index drawn by lot from RandomPool.
std::int16_t ChooseRandom(Saver& saver);
// A built-in scene gets its preset and its snow entries; a user scene Readini.
void ApplySceneSettings(Saver& saver);
// The window's load steps 4 and 5: general settings (not in preview) and the first scene.
void LoadSettingsAndFirstScene(Saver& saver);

}  // namespace hm
