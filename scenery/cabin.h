#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// The log cabin with its lit windows and snow on the roof.
void PaintCabin(Saver& saver, std::int32_t& x, std::int32_t& y);

}  // namespace hm
