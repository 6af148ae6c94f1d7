#pragma once
#include <cstdint>

#include "host/failure_log.h"
#include "platform/headless/headless_host.h"

namespace hm::testing {

// The scene scripts let events run once before they hand over to EndScene; on the
// virtual clock that event pass moves time on by one DoEvents step.
constexpr std::int64_t kSceneStepMs = HeadlessHost::kDoEventsStepMs;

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
