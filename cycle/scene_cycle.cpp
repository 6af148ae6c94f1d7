#include "cycle/scene_cycle.h"

#include <exception>

#include "animation/preview.h"
#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "host/scene_load.h"
#include "scenery/scene_scripts.h"

namespace hm {
namespace {

// Steps 1 to 4 of the tick.
void TickStep(Saver& s) {
  SceneSettings& st = s.settings;
  s.form.DrawWidth = 1;
  if (s.start.PreviewMode) {
    PreviewAnimation(s);
    return;
  }
  if (st.RandomMode) {
    if (s.flags.PickNextRandom) {
      const std::int16_t r = ChooseRandom(s);
      st.RandomChoice = r;
      st.SceneIndex = r;
      s.flags.PickNextRandom = false;
      s.flags.SceneStart = true;
      ApplySceneSettings(s);
    } else {
      st.SceneIndex = st.RandomChoice;
    }
  }
  RunSceneScript(s);
}

}  // namespace

void Timer1Tick(Saver& s) {
  // A tick that falls due while an earlier one is still painting (its yields process
  // timer messages too) is not delivered.
  if (s.tickRunning) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(s.tickRunning);
  try {
    TickStep(s);
  } catch (const std::exception& e) {
    // Caught once, here: report, then end the saver. An unload request (not a
    // std::exception) passes straight through.
    if (s.failureLog) {
      try {
        s.failureLog->WriteFailureLog(ErrorNumberOf(e));
      } catch (const std::exception&) {
        // Nothing that fails while the log is written is reported.
      }
    }
    s.host.Unload();
  }
}

}  // namespace hm
