#pragma once
#include <cstdint>

namespace hm {

// What the portable code needs from the event loop. Three hosts give it: the Win32 host
// sleeps and pumps window messages, the X11 host waits on the X connection and its
// timers, and the headless host advances a virtual clock and never sleeps.
class Host {
 public:
  virtual ~Host() = default;

  // Present what changed, sleep ms milliseconds, then process all pending events.
  virtual void WaitAndYield(std::int32_t ms) = 0;
  // Process pending events; present the changed region when a display refresh has
  // passed since the last present.
  virtual void DoEvents() = 0;
  // Present the changed region now.
  virtual void Refresh() = 0;
  // Seconds since midnight, with fractions.
  virtual double Timer() = 0;
  // Unload the saver window. On Windows this ends the process at once; elsewhere it
  // throws UnloadRequested so that a caller can observe it.
  [[noreturn]] virtual void Unload() = 0;
};

}  // namespace hm
