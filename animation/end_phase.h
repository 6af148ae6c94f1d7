#pragma once
#include "host/saver.h"

namespace hm {

// What runs at the end of a scene before the clean-up and the hold.
enum class EndPhase {
  StickySnow,  // the sticky snowfall
  FineSnow,    // the fine snowfall
  Sparkles,    // the sparkle phase on its own
  Blink,       // the ornament glints for PauseLength x ScreenHeight steps
  Pause,       // PauseLength seconds of stillness
};

struct EndPhaseChoice {
  EndPhase phase = EndPhase::Pause;
  bool sparklesAfter = false;  // a user scene's snowfall followed by the sparkle phase
};

// The first end phase that applies to the current flags and settings.
EndPhaseChoice ChooseEndPhase(const Saver& saver);

// True while SceneIndex names a user scene (9 to LastOwnEntry + 9).
bool IsUserScene(const Saver& saver);

void ResetSceneFlags(Saver& saver);
// The end-of-scene step every scene script calls last.
void EndScene(Saver& saver);

}  // namespace hm
