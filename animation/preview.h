#pragma once
#include "host/saver.h"

namespace hm {

// One round of the preview: the landscape stretched over the window, then light snow.
void PreviewAnimation(Saver& saver);

}  // namespace hm
