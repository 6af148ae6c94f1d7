#include "host/input.h"

#include <cmath>

#include "host/rounding.h"

namespace hm {

bool SaverInput::OnMouseMove(double x, double y) {
  if (preview_) return false;
  // Each move is compared with the previous one, so a slow drift never ends the saver.
  // A pointer that rested on row or column 0 does not arm the test.
  bool jumped = lastMouseX_ > 0 && lastMouseY_ > 0 &&
                (std::abs(x - lastMouseX_) > kMouseJump || std::abs(y - lastMouseY_) > kMouseJump);
  lastMouseX_ = CInt(x);
  lastMouseY_ = CInt(y);
  return jumped;
}

bool SaverInput::OnKeyUp(int keyCode) {
  if (keyCode != kPauseKey) return false;
  paused_ = !paused_;
  return paused_;
}

}  // namespace hm
