#include "platform/x11/x11_error_trap.h"

namespace hm {
namespace {

int g_caught = 0;
int Catch(Display*, XErrorEvent* e) {
  if (g_caught == 0) g_caught = e->error_code;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  g_caught = 0;
  previous_ = XSetErrorHandler(Catch);
}

X11ErrorTrap::~X11ErrorTrap() { XSetErrorHandler(previous_); }

int X11ErrorTrap::Error() {
  XSync(display_, False);
  return g_caught;
}

}  // namespace hm
