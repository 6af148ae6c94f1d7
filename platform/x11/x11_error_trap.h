#pragma once
#include <X11/Xlib.h>

#include <mutex>

namespace hm {

// While it lives, X errors of its display are caught here instead of by the program-wide
// handler: for a request whose failure is an answer (a window id that names nothing, a
// shared-memory segment the server cannot reach), not a fault. Xlib has one error handler
// per process, so the savers' threads take turns (one trap at a time), and the errors of
// other threads' connections that arrive meanwhile go on to the handler it replaced.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the server's answers to everything sent so far, then gives the code of the
  // first error caught, 0 for none.
  int Error();

 private:
  std::unique_lock<std::mutex> turn_;
  Display* display_;
  XErrorHandler previous_;
};

}  // namespace hm
