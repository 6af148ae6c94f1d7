#pragma once
#include "host/saver.h"

namespace hm {

// One Timer1 tick: one step of the current scene (or of the preview). A failure in the
// step writes the failure log and unloads the saver.
void Timer1Tick(Saver& saver);
void ResetSceneFlags(Saver& saver);
// The end-of-scene step every scene script calls last.
void EndScene(Saver& saver);
// Waits that measure time on the clock of the day (correct across midnight), processing
// pending events all the while.
void WaitSeconds(Saver& saver, double seconds);

}  // namespace hm
