#include "animation/end_phase.h"

#include <algorithm>

#include "animation/snowfall.h"
#include "animation/waits.h"
#include "host/rounding.h"
#include "trees/ornaments.h"

namespace hm {
namespace {

constexpr double kHoldSeconds = 2.0;

// The ornament glints of the end phase: PauseLength x ScreenHeight + 1 steps.
void BlinkPhase(Saver& s) {
  const std::int64_t last = std::int64_t(s.settings.PauseLength) * s.window.ScreenHeight;
  // A negative delay (only a hand-edited file holds one) must not become a huge sleep.
  const std::int32_t delay = std::max<std::int32_t>(0, CLng(double(s.settings.SnowDelay) * 10.0));
  for (std::int64_t i = 0; i <= last; ++i) {
    TwinkleSparkles(s);
    s.host.WaitAndYield(delay);
  }
}

}  // namespace

bool IsUserScene(const Saver& s) {
  return s.settings.SceneIndex >= 9 && s.settings.SceneIndex <= s.settings.LastOwnEntry + 9;
}

EndPhaseChoice ChooseEndPhase(const Saver& s) {
  const SceneFlags& f = s.flags;
  const bool sparklesAfter = IsUserScene(s) && f.SparklesOn;
  if (f.StickySnow) return {EndPhase::StickySnow, sparklesAfter};
  if (f.FineSnow) return {EndPhase::FineSnow, sparklesAfter};
  if (f.SparklesOn) return {EndPhase::Sparkles, false};
  if (s.settings.Blink) return {EndPhase::Blink, false};
  return {EndPhase::Pause, false};
}

void ResetSceneFlags(Saver& s) {
  SceneFlags& f = s.flags;
  f.FirMode = false;
  f.SceneStart = false;
  f.Dusk = false;
  f.StarsHalfSky = false;
  f.StarsWholeSky = false;
  f.DeepDrifts = false;
  f.SparklesOn = false;
  f.DeadLeaves = false;
  f.FineSnow = false;
  f.FencePainting = false;
  f.StickySnow = false;
  f.OrnamentsOn = false;
  f.HollyOn = false;
  f.SpareFlag1 = false;
  f.SpareFlag2 = false;
}

void EndScene(Saver& s) {
  SceneSettings& st = s.settings;
  // Trees still pending: the next tick goes on planting.
  for (std::int16_t ordinal : st.NextTreeOrdinal)
    if (ordinal != 0) return;

  const EndPhaseChoice choice = ChooseEndPhase(s);
  switch (choice.phase) {
    case EndPhase::StickySnow:
      StickySnowfall(s);
      break;
    case EndPhase::FineSnow:
      FineSnowfall(s);
      break;
    case EndPhase::Sparkles:
      SparklePhase(s);
      break;
    case EndPhase::Blink:
      BlinkPhase(s);
      break;
    case EndPhase::Pause:
      WaitSeconds(s, st.PauseLength);
      break;
  }
  if (choice.sparklesAfter) SparklePhase(s);

  ResetSceneFlags(s);
  s.flags.DaySky = false;
  s.decor.ClearForNextScene();

  WaitSeconds(s, kHoldSeconds);

  // Arm the next repetition: the same scene, or in Random mode a new draw on the next
  // tick, which must not inherit this scene's glints or ornament kinds.
  if (st.RandomMode) {
    s.flags.PickNextRandom = true;
    s.flags.SceneStart = true;
    s.form.Cls();
    st.Blink = false;
    st.OrnamentKinds.fill(0);
  } else {
    s.flags.SceneStart = true;
    s.form.Cls();
  }
}

}  // namespace hm
