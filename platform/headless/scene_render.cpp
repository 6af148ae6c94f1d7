#include "platform/headless/scene_render.h"

#include <exception>

#include "animation/scene_cycle.h"
#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"
#include "settings/settings_keys.h"

namespace hm {
namespace {

// Far more ticks than any repetition takes: a scene that never ends is a failure.
constexpr int kMaxTicks = 100000;
// The hold after the end phase, before the screen clears.
constexpr std::int64_t kHoldMs = 2000;

class RecordingLog : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override { error = errorNumber; }
  std::int16_t error = 0;
};

struct Run {
  MemoryProfile profile;
  RecordingLog log;
  HeadlessSaver headless;

  explicit Run(const SceneRenderOptions& o)
      : headless(o.clientWidth, o.clientHeight, o.seed, false, &profile) {
    profile.keys[key::SaverModule] = std::to_string(o.scene);
    profile.keys[key::Pause] = std::to_string(o.pauseLength);
    headless.Load();
    headless.saver().failureLog = &log;
  }
};

}  // namespace

SceneRenderResult RenderScene(const SceneRenderOptions& o) {
  SceneRenderResult result;
  if (o.scene < 0 || o.scene > 8) {
    result.error = "no built-in scene " + std::to_string(o.scene);
    return result;
  }
  // First run: how long the repetition takes, to the end of its hold.
  std::int64_t endMs = 0;
  {
    Run run(o);
    Saver& saver = run.headless.saver();
    try {
      do {
        Timer1Tick(saver);
        ++result.ticks;
      } while (!saver.flags.SceneStart && result.ticks < kMaxTicks);
    } catch (const UnloadRequested&) {
      result.error = "the scene failed with run-time error " + std::to_string(run.log.error);
      return result;
    }
    if (!saver.flags.SceneStart) {
      result.error = "the scene did not end within " + std::to_string(kMaxTicks) + " ticks";
      return result;
    }
    endMs = run.headless.host().ElapsedMs();
  }
  // Second run from the same seed, stopped in the middle of the hold.
  Run run(o);
  Saver& saver = run.headless.saver();
  run.headless.host().UnloadAtMs(endMs - kHoldMs / 2);
  try {
    for (int tick = 0; tick < result.ticks; ++tick) Timer1Tick(saver);
    result.error = "the second run did not reach the hold";
    return result;
  } catch (const UnloadRequested&) {
  }
  result.picture = saver.form;
  result.virtualSeconds = static_cast<double>(endMs) / 1000.0;
  result.ok = true;
  return result;
}

}  // namespace hm
