#pragma once
#include <cstdint>
#include <functional>

#include "host/host.h"

namespace hm {

class Canvas;

// The event loop of tests and of the renderer: a virtual clock that never sleeps.
//
// WaitAndYield(ms) moves the clock on by ms. DoEvents moves it on by kDoEventsStepMs, so
// that a loop which only lets events run while it watches Timer() still comes to an end
// (on Windows every DoEvents costs real time too). Timer() is the time of day at which
// the clock started plus the time that has passed, wrapping at midnight.
class HeadlessHost : public Host {
 public:
  static constexpr std::int32_t kDoEventsStepMs = 1;
  // How often DoEvents presents, like a display refresh.
  static constexpr std::int32_t kPresentIntervalMs = 16;
  static constexpr double kSecondsPerDay = 86400.0;

  explicit HeadlessHost(double startTimeOfDay = 0.0) { SetTimeOfDay(startTimeOfDay); }

  void WaitAndYield(std::int32_t ms) override;
  void DoEvents() override;
  void Refresh() override;
  double Timer() override;
  [[noreturn]] void Unload() override;

  // Restarts the clock at this many seconds after midnight (taken modulo one day).
  void SetTimeOfDay(double seconds);
  // Milliseconds the virtual clock has moved since it was (re)started.
  std::int64_t ElapsedMs() const { return elapsedMs_; }

  // Runs inside every WaitAndYield and DoEvents, after the clock has moved: where a test
  // injects input or asks for an unload. Calls made from inside the hook do not run it again.
  using EventHook = std::function<void(HeadlessHost&)>;
  void SetEventHook(EventHook hook) { hook_ = std::move(hook); }
  // The first WaitAndYield or DoEvents at or after this much elapsed time unloads.
  void UnloadAtMs(std::int64_t elapsedMs) { unloadAtMs_ = elapsedMs; }

  // The canvas that stands for the screen: presenting takes its changed region.
  void SetScreen(Canvas* screen) { screen_ = screen; }

  // What the portable code asked for.
  std::int64_t WaitCount() const { return waitCount_; }
  std::int64_t WaitedMs() const { return waitedMs_; }
  std::int64_t DoEventsCount() const { return doEventsCount_; }
  std::int64_t RefreshCount() const { return refreshCount_; }
  std::int64_t PresentCount() const { return presentCount_; }  // presents that found changes
  std::int64_t UnloadCount() const { return unloadCount_; }

 private:
  void Advance(std::int64_t ms);
  void Present();
  void RunEvents();

  double startSeconds_ = 0.0;
  std::int64_t elapsedMs_ = 0;
  std::int64_t lastPresentMs_ = 0;
  std::int64_t unloadAtMs_ = -1;
  EventHook hook_;
  bool inHook_ = false;
  Canvas* screen_ = nullptr;

  std::int64_t waitCount_ = 0, waitedMs_ = 0, doEventsCount_ = 0, refreshCount_ = 0;
  std::int64_t presentCount_ = 0, unloadCount_ = 0;
};

}  // namespace hm
