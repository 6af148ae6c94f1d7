#include "platform/x11/x11_error_trap.h"

#include <atomic>

namespace hm {
namespace {

// Only the trap holding the mutex sets them; other threads' connections may read them in
// Catch meanwhile.
std::mutex g_turn;
std::atomic<Display*> g_display{nullptr};
std::atomic<XErrorHandler> g_previous{nullptr};
std::atomic<int> g_caught{0};

int Catch(Display* display, XErrorEvent* e) {
  if (display != g_display.load()) {
    const XErrorHandler previous = g_previous.load();
    return previous ? previous(display, e) : 0;
  }
  int none = 0;
  g_caught.compare_exchange_strong(none, e->error_code);
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : turn_(g_turn), display_(display) {
  g_display = display;
  g_caught = 0;
  previous_ = XSetErrorHandler(Catch);
  g_previous = previous_;
}

X11ErrorTrap::~X11ErrorTrap() {
  XSetErrorHandler(previous_);
  g_display = nullptr;
  g_previous = nullptr;
}

int X11ErrorTrap::Error() {
  XSync(display_, False);
  return g_caught;
}

}  // namespace hm
