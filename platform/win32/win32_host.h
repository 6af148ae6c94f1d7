#pragma once
#include <windows.h>

#include <cstdint>

#include "host/host.h"
#include "host/saver.h"
#include "platform/win32/presenter_win32.h"
#include "platform/win32/run_stats_win32.h"

namespace hm {

class SaverWindowWin32;

// The event loop as the painters see it on Windows: waits that keep dispatching window
// messages, and presenting the changed part of the saver's canvas on the window.
class Win32Host final : public Host {
 public:
  Win32Host();

  // The saver whose form canvas is presented and the window it is presented on. Until
  // both are attached, waits still wait and pump, and nothing is presented.
  void Attach(Saver& saver, SaverWindowWin32& window);

  void WaitAndYield(std::int32_t ms) override;
  void DoEvents() override;
  void Refresh() override;
  double Timer() override;
  [[noreturn]] void Unload() override;

  // Copies the changed region of the form canvas to the window (all of it when whole).
  void Present(bool whole = false);
  // Copies the whole canvas into a device context that is already prepared (WM_PAINT).
  void PresentAllTo(HDC dc);

  // Dispatches every message already queued; returns without waiting. A quit message
  // unloads the saver. Waits and DoEvents call it; DoEvents only when kPumpInterval has
  // passed since the last call.
  void PumpPending();
  // Waits until a message arrives or the deadline passes, dispatching what arrives at
  // once, and returns when the time is up.
  void PumpUntil(double deadlineSeconds);

 private:
  double Seconds() const;  // a monotonic clock in seconds
  // Waits up to ms for a message; true when the time ran out with none arriving (the
  // queue then needs no look), false when something may be waiting.
  bool WaitForMessages(DWORD ms);
  // Handles one queued message; false when the queue was empty.
  bool PumpOne();
  // Throws SaverStopped when the window was asked to stop and the painting can unwind.
  void UnwindIfStopped();

  Saver* saver_ = nullptr;
  SaverWindowWin32* window_ = nullptr;
  PresenterWin32 presenter_;
  double lastPresent_ = -1.0;
  double lastPump_ = -1.0;
  double ticksPerSecond_ = 1.0;
  RunStats stats_;
  int dispatchDepth_ = 0;  // message handlers running below this host's own looks
};

// A display refresh: DoEvents presents at most this often.
inline constexpr double kPresentInterval = 0.016;
// DoEvents asks the system for messages at most this often, once per display refresh like
// presenting: painters call it thousands of times a second, and under Wine every look at
// the queue is a round trip to the server.
inline constexpr double kPumpInterval = 0.016;
// Waits this short (the pauses between strokes) sleep without watching the queue and then
// pump like DoEvents; longer ones wake for every message.
inline constexpr int kShortWaitMs = 5;

}  // namespace hm
