#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A small dark conifer standing on (x, y), sometimes with dark stalks and a heap of snow
// to its right; then x is moved right past the stalks.
void PaintSmallFir(Saver& saver, double& x, double& y);
// A dense wavering row of small firs two pixels apart from (x, y); both are left where
// the row ended, so a second call continues it.
void PaintTreeline(Saver& saver, std::int32_t& x, std::int32_t& y);
// A bare little birch; values below 1 are chosen and written back.
void PaintSmallBirch(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);

}  // namespace hm
