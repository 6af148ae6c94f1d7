#pragma once
#include "host/saver.h"

namespace hm {

constexpr double kSecondsPerDay = 86400.0;
// Longest sleep of one slice of a timed wait: short enough that input stays prompt.
constexpr int kWaitSliceMs = 10;

// Seconds from `start` to `now`, both read from the clock of the day (seconds since
// midnight). A `now` below `start` means midnight has passed in between.
double SecondsElapsed(double start, double now);
// Waits that measure time on the clock of the day (correct across midnight), processing
// pending events all the while.
void WaitSeconds(Saver& saver, double seconds);

}  // namespace hm
