#pragma once
#include <cstdint>

#include "animation/end_phase.h"
#include "host/failure_log.h"
#include "host/saver.h"
#include "platform/headless/headless_host.h"

namespace hm::testing {

// The scene scripts let events run once before they hand over to EndScene; on the
// virtual clock that event pass moves time on by one DoEvents step.
constexpr std::int64_t kSceneStepMs = HeadlessHost::kDoEventsStepMs;

// A scene step that keeps the script protocol without painting: it lets events run,
// clears the screen on the first tick of a repetition, marks every pending tree kind done
// and hands over to EndScene with no end-phase flag set, so the scene ends with the plain
// pause. The cycle's tests run it in place of the scene scripts.
inline void ProtocolOnlyStep(Saver& s) {
  s.host.DoEvents();
  if (s.flags.SceneStart) s.form.Cls();
  s.settings.NextTreeOrdinal.fill(0);
  ResetSceneFlags(s);
  EndScene(s);
}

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
