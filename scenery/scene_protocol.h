#pragma once
#include "host/saver.h"

namespace hm {

// Steps every scene script shares.

// A step starts by letting pending events run; a new repetition never inherits the large
// holiday tree of an earlier scene.
void BeginStep(Saver& saver);
// True when no tree of any kind is pending.
bool AllTreesDone(const Saver& saver);

}  // namespace hm
