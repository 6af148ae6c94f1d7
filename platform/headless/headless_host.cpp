/*
 * Runs a virtual clock for the headless saver. WaitAndYield and DoEvents move elapsedMs_ forward,
 * present the screen canvas by taking its dirty region, and then run the test hook, which may
 * inject input or unload. Timer reports startSeconds_ plus the elapsed time, wrapped into one day.
 */
#include "platform/headless/headless_host.h"

#include <cmath>

#include "host/runtime_error.h"
#include "surface/canvas.h"

namespace hm {

void HeadlessHost::SetTimeOfDay(double seconds) {
  // fmod keeps the sign of its argument, so -10 becomes -10 here and then 86390 on the next line.
  double s = std::fmod(seconds, kSecondsPerDay);
  if (s < 0) s += kSecondsPerDay;
  startSeconds_ = s;
  elapsedMs_ = 0;
  lastPresentMs_ = 0;
}

double HeadlessHost::Timer() {
  double t = std::fmod(startSeconds_ + static_cast<double>(elapsedMs_) / 1000.0, kSecondsPerDay);
  return t < 0 ? t + kSecondsPerDay : t;
}

void HeadlessHost::Advance(std::int64_t ms) {
  if (ms > 0) elapsedMs_ += ms;
}

void HeadlessHost::Present() {
  lastPresentMs_ = elapsedMs_;
  if (screen_ == nullptr || screen_->Dirty().Empty()) return;
  screen_->Dirty().Take();
  ++presentCount_;
}

void HeadlessHost::RunEvents() {
  // This check comes before the hook test, so a scheduled unload throws even when no hook is set.
  if (unloadAtMs_ >= 0 && elapsedMs_ >= unloadAtMs_) Unload();
  if (!hook_ || inHook_) return;
  inHook_ = true;
  try {
    hook_(*this);
  } catch (...) {
    inHook_ = false;
    throw;
  }
  inHook_ = false;
}

void HeadlessHost::WaitAndYield(std::int32_t ms) {
  ++waitCount_;
  Present();
  if (ms > 0) {
    waitedMs_ += ms;
    Advance(ms);
  }
  RunEvents();
}

void HeadlessHost::DoEvents() {
  ++doEventsCount_;
  Advance(kDoEventsStepMs);
  if (elapsedMs_ - lastPresentMs_ >= kPresentIntervalMs) Present();
  RunEvents();
}

void HeadlessHost::Refresh() {
  ++refreshCount_;
  Present();
}

void HeadlessHost::Unload() {
  ++unloadCount_;
  throw UnloadRequested{};
}

}  // namespace hm
