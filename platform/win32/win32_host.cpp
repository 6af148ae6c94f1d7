#include "platform/win32/win32_host.h"

#include <cmath>

#include "host/runtime_error.h"

#include "platform/win32/saver_window_win32.h"

namespace hm {

Win32Host::Win32Host() {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    ticksPerSecond_ = double(frequency.QuadPart);
}

void Win32Host::Attach(Saver& saver, SaverWindowWin32& window) {
  saver_ = &saver;
  window_ = &window;
}

double Win32Host::Seconds() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) / ticksPerSecond_;
}

void Win32Host::PumpPending() {
  while (PumpOne()) {
  }
}

void Win32Host::UnwindIfStopped() {
  // Only a painter's own look at the queue unwinds (not one made inside a message
  // handler), so the exception never crosses the system's dispatching: it ends in the
  // window's Timer1 handler, which called the painter.
  if (dispatchDepth_ == 0 && window_ && window_->StopAsked() && saver_ && saver_->tickRunning)
    throw SaverStopped{};
}

bool Win32Host::PumpOne() {
  UnwindIfStopped();
  lastPump_ = Seconds();
  stats_.Peek();
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    // A stopped saver's loop ends at this message: leave it for the loop.
    if (window_ && window_->Stopping()) {
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    // Nobody else asks the saver to quit this way; if someone does, end like any unload.
    if (window_) window_->Unload();
    ExitProcess(0);
  }
  TranslateMessage(&msg);
  ++dispatchDepth_;
  DispatchMessageA(&msg);
  --dispatchDepth_;
  UnwindIfStopped();
  return true;
}

void Win32Host::PumpUntil(double deadline) {
  // Ends with the queue looked at after the final wait: pumped, or seen empty by a wait
  // that ran out. A wait that wakes handles one message and waits again, which comes back
  // at once while more are queued: a look that finds the queue empty (the timer's message
  // handled, nothing after it) would be another trip to the server under Wine.
  for (;;) {
    const double left = deadline - Seconds();
    if (left <= 0) {
      PumpPending();
      return;
    }
    if (WaitForMessages(DWORD(std::ceil(left * 1000.0)))) {
      if (Seconds() >= deadline) return;
      continue;
    }
    const bool handled = PumpOne();
    if (Seconds() >= deadline) {
      if (handled) PumpPending();
      return;
    }
  }
}

bool Win32Host::WaitForMessages(DWORD ms) {
  // MWMO_INPUTAVAILABLE: wake for messages already seen but not yet removed, too.
  const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woke != WAIT_TIMEOUT) return false;
  // Nothing of any kind arrived during the wait, so a look now would find the queue empty:
  // under Wine it is a second trip to the server each frame. It counts as this interval's look.
  lastPump_ = Seconds();
  return true;
}

void Win32Host::WaitAndYield(std::int32_t ms) {
  stats_.Wait();
  Present();
  if (ms > kShortWaitMs) {
    PumpUntil(Seconds() + ms / 1000.0);  // ends with a pump after the last wait
    return;
  }
  // The painters' short pauses between strokes: a plain sleep (no trip to the server under
  // Wine), then the queue as DoEvents looks at it. Input waits at most kPumpInterval.
  if (ms > 0) Sleep(DWORD(ms));
  const double now = Seconds();
  if (ms <= 0 || now - lastPump_ >= kPumpInterval || now < lastPump_) PumpPending();
}

void Win32Host::DoEvents() {
  stats_.DoEvents();
  // Painters call this thousands of times a second: look for messages and present once
  // per display refresh.
  const double now = Seconds();
  if (now - lastPump_ >= kPumpInterval || now < lastPump_) PumpPending();
  if (now - lastPresent_ >= kPresentInterval || now < lastPresent_) Present();
}

void Win32Host::Refresh() { Present(); }

double Win32Host::Timer() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

void Win32Host::Unload() {
  // Only a failing scene asks the host to unload; the close request decides as for input.
  if (window_) window_->UnloadAfterFailure();
  ExitProcess(0);
}

void Win32Host::Present(bool whole) {
  lastPresent_ = Seconds();
  stats_.Tick(lastPresent_, saver_);
  if (!saver_ || !window_) return;
  if (window_->Stopping()) return;
  presenter_.Attach(window_->Handle());
  stats_.Present(presenter_.Present(saver_->form, window_->Cover(), whole));
}

void Win32Host::PresentAllTo(HDC dc) {
  if (!saver_ || !window_) return;
  const Canvas& form = saver_->form;
  if (form.Width() <= 0 || form.Height() <= 0) return;
  presenter_.CopyShown(dc, form, window_->Cover(), {0, 0, form.Width(), form.Height()});
}

}  // namespace hm
