#pragma once
#include <cstdint>
#include <string>

#include "host/saver.h"

namespace hm {

// What the saver window's load and unload steps ask of the platform. The Win32 window
// turns each call into Windows calls; the headless host answers with its own fixed size.
class SaverWindowPlatform {
 public:
  virtual ~SaverWindowPlatform() = default;

  // Seconds since midnight, used to seed the random generator.
  virtual double TimeOfDay() = 0;
  // Preview: become a child of the host's window and show without activating.
  virtual void EmbedInPreviewParent(std::int32_t parent) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // The window's client size in pixels (the whole screen, or the parent's client area).
  virtual int ClientWidth() = 0;
  virtual int ClientHeight() = 0;
  // Colour depth of the window's device context.
  virtual int BitsPerPixel() = 0;
  virtual int Planes() = 0;
  // Full screen only: read the password setting and tell the system a saver runs.
  virtual void NotifySaverRunning(bool running) = 0;
  // Show the window and bring it to the front.
  virtual void Show() = 0;
  // Hide the pointer until the display count is below zero / show it once.
  virtual void HideCursor() = 0;
  virtual void ShowCursorOnce() = 0;
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;
  virtual void SetTopmost(bool topmost) = 0;
  // The system's own saver timer: off while the saver runs, on again at unload.
  virtual void SetScreenSaveActive(bool active) = 0;
};

constexpr int kTimerIntervalMs = 55;
// The preview paints this area, whatever the size of the host's window.
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

// Sizes the window image and the screen copy for a client area and sets ScreenWidth,
// ScreenHeight (the largest x and y; 152 and 112 in preview) and their halves.
void SetDrawingArea(Saver& saver, int clientWidth, int clientHeight);

// The window's load step: every step runs in order, and a failing step is skipped.
void LoadSaverWindow(Saver& saver, SaverWindowPlatform& platform);
// The unload step up to ending the process, which is the caller's.
void UnloadSaverWindow(Saver& saver, SaverWindowPlatform& platform);

// Colour count of a display: 16777216 at 32 bits per pixel, else planes x 2^bits.
std::int32_t ColorCountOf(int bitsPerPixel, int planes);

}  // namespace hm
