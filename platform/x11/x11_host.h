#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "host/host.h"
#include "host/saver.h"

namespace hm {

class SaverWindowX11;
class TerminationSignals;
class ThreadNotice;

// Thrown out of the host's event processing when the window has a new size: the saver is
// loaded again at that size (see RunNativeSaver). Like an unload, it is not a
// std::exception, so a tick's failure handling never takes it for a failure.
struct RestartAtNewSize {};

// The event loop on X11, as the Windows host runs it: a real clock, sleeps that keep
// processing window events (poll on the X connection and on the signal pipe), presenting
// the canvas's changed region on each wait and at most once per display refresh from
// DoEvents, and Timer1 as a 55 ms loop.
class X11Host final : public Host {
 public:
  // `stop`, when given, is raised from another thread to end this saver (the savers of the
  // other monitors end together); it unloads like a termination signal.
  X11Host(Display* display, TerminationSignals& signals, const ThreadNotice* stop = nullptr);

  // The saver whose form is presented and the window that handles events. Until both are
  // attached, waits still wait and process events.
  void Attach(Saver& saver, SaverWindowX11& window);

  void WaitAndYield(std::int32_t ms) override;
  void DoEvents() override;
  void Refresh() override;
  double Timer() override;
  [[noreturn]] void Unload() override;

  // Runs Timer1: a tick every 55 ms (a tick that overruns is followed at once by the next),
  // until an unload or a resize unwinds out of it.
  [[noreturn]] void RunTimer();
  // Processes events until the monotonic clock reaches deadlineSeconds.
  void WaitUntil(double deadlineSeconds);
  // Processes every event already waiting; never sleeps. A termination signal unloads the
  // saver from here, and a resize throws RestartAtNewSize.
  void PumpPending();
  // Copies the changed region of the form canvas to the window.
  void Present();

  // Seconds on a monotonic clock.
  static double Seconds();
  // True once a scene has failed (the exit status then says so).
  bool Failed() const { return failed_; }

 private:
  void CheckRequests();
  bool EndRequested() const;

  Display* display_;
  TerminationSignals& signals_;
  const ThreadNotice* stop_;
  Saver* saver_ = nullptr;
  SaverWindowX11* window_ = nullptr;
  double lastPresent_ = -1.0;
  double lastPump_ = -1.0;
  bool failed_ = false;
};

inline constexpr double kPresentIntervalSeconds = 0.016;  // a display refresh
inline constexpr double kPumpIntervalSeconds = 0.001;     // DoEvents looks at the connection this often

}  // namespace hm
