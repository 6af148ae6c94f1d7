#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/saver_window.h"

namespace hm {

// The saver window without a screen: a fixed client size, 32 bits per pixel, and a
// record of everything the load and unload steps asked of it.
class HeadlessWindow : public SaverWindowPlatform {
 public:
  HeadlessWindow(int clientWidth, int clientHeight, double timeOfDay)
      : clientWidth_(clientWidth), clientHeight_(clientHeight), timeOfDay_(timeOfDay) {}

  double TimeOfDay() override;
  void EmbedInPreviewParent(std::int32_t parent) override;
  void SetCaption(const std::string& caption) override;
  int ClientWidth() override;
  int ClientHeight() override;
  int BitsPerPixel() override;
  int Planes() override;
  void NotifySaverRunning(bool running) override;
  void Show() override;
  void HideCursor() override;
  void ShowCursorOnce() override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  void SetTopmost(bool topmost) override;
  void SetScreenSaveActive(bool active) override;

  // Display settings a test may change before the load.
  int bitsPerPixel = 32;
  int planes = 1;

  // What was asked, in order: one entry per call, the call's name and its argument.
  std::vector<std::string> calls;
  std::string caption;
  std::int32_t previewParent = 0;
  bool shown = false;
  bool saverRunning = false;
  bool topmost = false;
  bool screenSaveActive = true;
  bool timerRunning = false;
  int timerIntervalMs = 0;
  int cursorDisplayCount = 0;  // the system's show count: below 0 hides the pointer

 private:
  int clientWidth_, clientHeight_;
  double timeOfDay_;
};

}  // namespace hm
