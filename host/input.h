#pragma once
#include <cstdint>

namespace hm {

// The saver window's input rules: which events end the saver, and the Pause key.
// In preview no input ends the saver.
class SaverInput {
 public:
  explicit SaverInput(bool preview) : preview_(preview) {}

  static constexpr int kPauseKey = 19;
  static constexpr int kMouseJump = 10;  // a jump of more than this many pixels ends the saver

  // A key that produced a character (Enter and Escape included). True: unload.
  bool OnKeyPress() const { return !preview_; }
  // Any mouse button. True: unload.
  bool OnMouseDown() const { return !preview_; }
  // The pointer moved to (x, y). True: unload. The position is remembered either way.
  bool OnMouseMove(double x, double y);
  // A key was released. True when Pause has just turned on: the caller then processes
  // events until Paused() is false again.
  bool OnKeyUp(int keyCode);

  bool Paused() const { return paused_; }
  std::int16_t LastMouseX() const { return lastMouseX_; }
  std::int16_t LastMouseY() const { return lastMouseY_; }

 private:
  bool preview_;
  bool paused_ = false;
  std::int16_t lastMouseX_ = 0, lastMouseY_ = 0;
};

}  // namespace hm
