#include "animation/waits.h"

#include <algorithm>
#include <cmath>

namespace hm {

double SecondsElapsed(double start, double now) {
  double elapsed = now - start;
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

void WaitSeconds(Saver& saver, double seconds) {
  // Clock readings carry rounding far below a microsecond; a wait that is within one
  // microsecond of its end is over.
  constexpr double kToleranceMs = 1e-3;
  const double start = saver.host.Timer();
  for (;;) {
    const double remainingMs = (seconds - SecondsElapsed(start, saver.host.Timer())) * 1000.0;
    if (!(remainingMs > kToleranceMs)) return;
    // Sleep in short slices (never past the end) so events keep flowing without
    // spinning the processor.
    const double sliceMs = std::clamp(std::ceil(remainingMs - kToleranceMs), 1.0, double(kWaitSliceMs));
    saver.host.WaitAndYield(static_cast<std::int32_t>(sliceMs));
  }
}

}  // namespace hm
