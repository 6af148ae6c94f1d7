#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A broad leaf tree.
void PaintLeafTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);

}  // namespace hm
