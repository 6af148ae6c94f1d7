#pragma once
#include "host/saver.h"

namespace hm {

// One Timer1 tick: one step of the current scene (or of the preview). A failure in the
// step writes the failure log and unloads the saver.
void Timer1Tick(Saver& saver);

}  // namespace hm
