/*
 * Runs the X11 host loop: WaitUntil alternates PumpPending with a poll on the X connection, the
 * signal wake descriptor and the stop notice. PumpPending feeds queued X events to the attached
 * window and acts on end, resize and expose requests. DoEvents rations pumping and presenting by
 * the monotonic clock, and RunTimer drives Timer1 ticks through WaitUntil. A resize leaves any
 * wait by throwing RestartAtNewSize, and Unload by throwing UnloadRequested.
 */
#include "platform/x11/x11_host.h"

#include <poll.h>
#include <time.h>

#include <chrono>
#include <cmath>

#include "cycle/scene_cycle.h"
#include "host/runtime_error.h"
#include "host/saver_window.h"
#include "platform/x11/saver_window_x11.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/thread_notice.h"

namespace hm {

X11Host::X11Host(Display* display, TerminationSignals& signals, const ThreadNotice* stop)
    : display_(display), signals_(signals), stop_(stop) {}

bool X11Host::EndRequested() const { return signals_.Requested() || (stop_ && stop_->Raised()); }

void X11Host::Attach(Saver& saver, SaverWindowX11& window) {
  saver_ = &saver;
  window_ = &window;
}

double X11Host::Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double X11Host::Timer() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Seconds since local midnight with a fractional part, e.g. 13:05:07 plus 0.25 s gives 13*3600 +
  // 5*60 + 7 + 0.25 = 47107.25.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void X11Host::CheckRequests() {
  if (!window_) return;
  if (EndRequested()) window_->Unload();
  if (window_->Gone()) window_->Unload();
  if (window_->RestartPending()) throw RestartAtNewSize{};
}

void X11Host::PumpPending() {
  lastPump_ = Seconds();
  CheckRequests();
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (window_) window_->HandleEvent(event);
  }
  // Checked again because the events just handled may have closed the window or set a pending
  // restart.
  CheckRequests();
  // Exposed parts were marked as changed: show them now.
  if (window_ && window_->ExposePending()) Present();
}

void X11Host::WaitUntil(double deadline) {
  for (;;) {
    PumpPending();
    const double left = deadline - Seconds();
    if (left <= 0) return;
    // Buffered requests must reach the server before sleeping, or replies and events it would send
    // could never arrive to wake the poll.
    XFlush(display_);
    pollfd fds[3] = {{ConnectionNumber(display_), POLLIN, 0}};
    nfds_t count = 1;
    if (signals_.WakeFd() >= 0) fds[count++] = {signals_.WakeFd(), POLLIN, 0};
    if (stop_ && stop_->Fd() >= 0) fds[count++] = {stop_->Fd(), POLLIN, 0};
    // Rounded up so 0.4 ms left waits 1 ms instead of 0, which would spin; the result is ignored
    // because the loop rechecks the deadline.
    poll(fds, count, int(std::ceil(left * 1000.0)));
  }
}

void X11Host::WaitAndYield(std::int32_t ms) {
  Present();
  if (ms > 0)
    WaitUntil(Seconds() + ms / 1000.0);
  else
    PumpPending();
}

void X11Host::DoEvents() {
  // Painters call this thousands of times a second: the signal flag is looked at every
  // time, the connection once a millisecond, and the picture presented once per refresh.
  if (EndRequested()) CheckRequests();
  const double now = Seconds();
  if (now - lastPump_ >= kPumpIntervalSeconds) PumpPending();
  if (now - lastPresent_ >= kPresentIntervalSeconds) Present();
}

void X11Host::Refresh() { Present(); }

void X11Host::Unload() {
  // Only a failing scene asks the host to unload.
  failed_ = true;
  if (window_) window_->Unload();
  throw UnloadRequested{};
}

void X11Host::Present() {
  lastPresent_ = Seconds();
  if (saver_ && window_) window_->Present(saver_->form);
  XFlush(display_);
}

void X11Host::RunTimer() {
  for (;;) {
    const double start = Seconds();
    if (saver_) Timer1Tick(*saver_);
    Present();
    // The deadline counts from the tick's start, so the tick's own time is part of the 55 ms; an
    // overrun leaves a past deadline and WaitUntil returns after a single pump.
    WaitUntil(start + kTimerIntervalMs / 1000.0);
  }
}

}  // namespace hm
