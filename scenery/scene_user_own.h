#pragma once
#include "host/saver.h"

namespace hm {

// The scene script of every user scene (settings index 9 and above): composes the scene
// from the choices the editor stored, one step per tick, and calls EndScene last.
void SceneUserOwn(Saver& saver);

}  // namespace hm
