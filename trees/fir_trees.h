#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A snowy fir: needle tufts on branches row by row, snow on its branches, a drift at its
// foot. Values below 1 are chosen and written back.
void PaintFirTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);
// The decorated holiday tree: a fir with ornaments recorded as it grows and hung at the end.
void PaintHolidayTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);

}  // namespace hm
