#pragma once
#include <cmath>
#include <cstdint>
#include <functional>

#include "host/failure_log.h"
#include "host/host.h"
#include "host/runtime_error.h"

namespace hm::testing {

// A virtual clock of the day for the scene-cycle tests. Waits move the clock on and never
// sleep; a hook runs on every wait and event pass, where a test looks at the saver or
// injects a failure or an unload.
class CycleHost : public Host {
 public:
  explicit CycleHost(double timeOfDay = 36000.0) : start_(timeOfDay) {}

  void WaitAndYield(std::int32_t ms) override {
    ++waits;
    if (ms > 0) {
      elapsedMs += ms;
      clockMs_ += ms;
    }
    RunHook();
  }
  void DoEvents() override { RunHook(); }
  void Refresh() override {}
  double Timer() override { return std::fmod(start_ + clockMs_ / 1000.0, 86400.0); }
  [[noreturn]] void Unload() override {
    ++unloads;
    throw UnloadRequested{};
  }

  void SetTimeOfDay(double seconds) {
    start_ = seconds;
    clockMs_ = 0;
  }

  std::function<void()> onEvents;  // runs inside every wait and event pass
  std::int64_t elapsedMs = 0;      // virtual time spent waiting
  int waits = 0;
  int unloads = 0;

 private:
  void RunHook() {
    if (onEvents) onEvents();
  }
  double start_;
  std::int64_t clockMs_ = 0;
};

// Records what a failing tick reported.
class RecordingFailureLog : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override {
    ++calls;
    lastError = errorNumber;
  }
  int calls = 0;
  std::int16_t lastError = 0;
};

}  // namespace hm::testing
