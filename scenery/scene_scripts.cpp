/*
 * Runs one timer-tick step of whichever scene SceneIndex selects. Each built-in script follows the
 * same order: BeginStep, background painting only on the tick where SceneStart is set, Rearm of
 * the tree ordinals, planting the next tree, and FinishStep, which ends with EndScene. The scripts
 * share state through the Saver: NextTreeOrdinal and TreeCountPlus1 track which trees are pending,
 * and the scene flags carry choices between the painters. RunSceneScript first honours the
 * test-failure variable, then an installed step override, and only then the index.
 */
#include "scenery/scene_scripts.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "animation/end_phase.h"
#include "animation/snowfall.h"
#include "host/rounding.h"
#include "host/runtime_error.h"
#include "scenery/cabin.h"
#include "scenery/clouds.h"
#include "scenery/fence.h"
#include "scenery/grounds.h"
#include "scenery/scene_protocol.h"
#include "scenery/scene_user_own.h"
#include "scenery/sky.h"
#include "scenery/snow_hills.h"
#include "scenery/snowman.h"
#include "scenery/tree_planting.h"
#include "trees/birch_tree.h"
#include "trees/fir_trees.h"
#include "trees/small_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// Passing this as the watched kind makes Rearm do nothing.
constexpr std::int32_t kNoKind = -1;

const WindowState& Win(const Saver& s) { return s.window; }

// Protocol step 4: once the watched kind is done, every kind of the range that has trees
// starts again at ordinal 1 (the repetitions after the first).
void Rearm(Saver& s, std::int32_t watched, int lastKind) {
  // Nothing happens while the watched kind still has a tree pending; an ordinal of 0 means that
  // kind is done.
  if (watched == kNoKind || s.settings.NextTreeOrdinal[watched] != 0) return;
  // lastKind is inclusive, so lastKind 2 covers kinds 0, 1 and 2. Kinds whose TreeCountPlus1 is 0
  // stay at 0, which keeps them out of the next repetition.
  for (int k = 0; k <= lastKind; ++k)
    if (s.settings.TreeCountPlus1[k] > 0) s.settings.NextTreeOrdinal[k] = 1;
}

// Takes its values by copy, so constants and expressions can be passed, and nothing PlantTrees
// does to its arguments reaches the caller.
void Plant(Saver& s, std::int32_t x, std::int32_t top, std::int32_t rows) { PlantTrees(s, x, top, rows); }

// Every flag defaults to off. A scene names only the flags it wants in a designated initialiser,
// and the rest are cleared.
struct EndFlags {
  bool sticky = false, fine = false, sparkles = false, dusk = false, deepDrifts = false, ornaments = false;
};

// Protocol step 6: the per-tick reset, the scene's end-phase flags, then EndScene.
void FinishStep(Saver& s, EndFlags f) {
  ResetSceneFlags(s);
  // These are written after the reset, so they always end up as f gives them, whatever the reset
  // did.
  s.flags.StickySnow = f.sticky;
  s.flags.FineSnow = f.fine;
  s.flags.SparklesOn = f.sparkles;
  s.flags.Dusk = f.dusk;
  s.flags.DeepDrifts = f.deepDrifts;
  s.flags.OrnamentsOn = f.ornaments;
  EndScene(s);
}

// Three fluffy clouds somewhere over the upper part of the sky.
void ThreeFluffyClouds(Saver& s) {
  const WindowState& w = Win(s);
  for (int i = 0; i < 3; ++i) {
    const double r1 = s.Rnd();
    // With HalfWidth 400 and ScreenWidth 800, x = 400 + CInt(320 - 800·r1). That runs from 720 at
    // r1 = 0 down towards -80, so a cloud may start off the left edge.
    std::int32_t x = w.HalfWidth + CInt(0.8 * w.HalfWidth - w.ScreenWidth * r1);
    const double r2 = s.Rnd();
    // With ScreenHeight 600, y = 180 - 90·r2, a value between 90 and 180.
    std::int32_t y = CInt(0.3 * w.ScreenHeight - 0.15 * w.ScreenHeight * r2);
    PaintFluffyCloud(s, x, y);
  }
}

void MountainsAcross(Saver& s) {
  std::int32_t x = -25, y = CLng(Win(s).ScreenHeight / 2.0);
  PaintMountains(s, x, y);
}

}  // namespace

void BeginStep(Saver& s) {
  s.host.DoEvents();
  // The reset of BigHolidayTree happens only on the tick that starts a repetition, so later ticks
  // of the same repetition keep it.
  if (s.flags.SceneStart) s.settings.BigHolidayTree = false;
}

bool AllTreesDone(const Saver& s) {
  // A single non-zero ordinal means some kind still has a tree to plant.
  for (std::int16_t n : s.settings.NextTreeOrdinal)
    if (n != 0) return false;
  return true;
}

void SceneCabinRetreat(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  // The background is painted once per repetition; later ticks draw only on top of it.
  if (s.flags.SceneStart) {
    s.form.Cls();
    PaintRollingSnow(s, -25, CLng(0.75 * w.HalfHeight));
    std::int32_t x = CLng(w.HalfWidth + 0.4 * w.HalfHeight - 0.8 * w.HalfHeight * s.Rnd());
    std::int32_t y = w.HalfHeight;
    PaintCabin(s, x, y);
  }
  Rearm(s, kFirTree, 2);
  // One fir at each edge of the screen, the first full height.
  if (s.settings.NextTreeOrdinal[kFirTree] == 1)
    Plant(s, CLng(0.03 * w.ScreenWidth), 0, w.ScreenHeight);
  else
    Plant(s, CLng(w.ScreenWidth - 0.03 * w.ScreenWidth), 0, CLng(0.98 * w.ScreenHeight));
  FinishStep(s, {.sticky = true});
}

void SceneSubZero(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  if (s.flags.SceneStart) {
    s.form.Cls();
    PaintStars(s, 1);  // no star flag: only the moon
  }
  Rearm(s, kBirchTree, 2);
  // Ordinal 1 goes in the leftmost tenth of the screen; later ordinals go in the right 55%. With a
  // width of 800 that is 0..80 against 360..800.
  const std::int32_t x = s.settings.NextTreeOrdinal[kBirchTree] == 1
                             ? CLng(0.1 * w.ScreenWidth * s.Rnd())
                             : CLng(w.ScreenWidth - 0.55 * w.ScreenWidth * s.Rnd());
  // The tree's row count is taken from the screen width, 552 for a width of 800.
  Plant(s, x, 0, CLng(0.69 * w.ScreenWidth));
  FinishStep(s, {.fine = true, .sparkles = true});
}

void SceneWinterHoliday(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  // The whole scene in one tick: it plants no trees.
  if (s.flags.SceneStart) s.form.Cls();
  // This runs on every tick, not just at scene start, because the whole picture is drawn in this
  // one step.
  s.flags.StarsHalfSky = true;
  PaintStars(s, 1);
  MountainsAcross(s);
  s.flags.OrnamentsOn = true;
  auto& kinds = s.settings.OrnamentKinds;
  std::int32_t x = 0, top = 0, rows = 0;
  for (int i = 1; i <= 3; ++i) {
    // Each tree its own mix of ornaments; kinds 2, 5, 6 and 7 stay as they are.
    if (i == 1) kinds[4] = 1, kinds[8] = 1, kinds[3] = 0;
    if (i == 2) kinds[0] = 1, kinds[1] = 1, kinds[3] = 1, kinds[4] = 0, kinds[8] = 0;
    if (i == 3) kinds[3] = 1, kinds[0] = 0, kinds[1] = 0;
    const std::int32_t g = CLng(0.7 * w.HalfHeight * s.Rnd());
    x = CLng(0.2 * w.HalfWidth + 0.45 * w.HalfWidth * i + 0.1 * w.HalfWidth * s.Rnd());
    top = CLng(0.1 * w.HalfHeight + g);
    rows = CLng(0.6 * w.ScreenWidth - g);
    // Counts the holiday trees 0, 1 and 2 for the painter. It is set before each call.
    s.decor.TreeOrdinal = static_cast<std::int16_t>(i - 1);
    PaintHolidayTree(s, x, top, rows);
  }
  Rearm(s, kFirTree, 2);
  // Receives the x, top and rows of the third holiday tree, as the loop left them.
  PlantTrees(s, x, top, rows);
  s.flags.HollyOn = true;
  std::int32_t fx = 0, fy = CLng(0.68 * w.ScreenHeight);
  PaintFence(s, fx, fy);
  s.flags.DeepDrifts = true;
  std::int32_t sx = CLng(0.8 * w.ScreenWidth - 0.1 * w.ScreenWidth * s.Rnd());
  std::int32_t sy = CLng(0.79 * w.ScreenHeight);
  PaintSnowman(s, sx, sy);
  FinishStep(s, {.fine = true, .sparkles = true, .ornaments = true});
}

void SceneFencescape(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  if (s.flags.SceneStart) {
    // A coin toss between night, cleared to black, and a twilight sky. Only the twilight choice
    // sets DaySky, which later decides whether the snow is sticky.
    if (s.Rnd() > 0.5) {
      // Night, with stars and a moon half the time.
      s.form.Cls();
      if (s.Rnd() > 0.5) {
        s.flags.StarsHalfSky = true;
        PaintStars(s, 1);
      }
    } else {
      PaintSky(s, kSkyTwilight);
      s.flags.DaySky = true;
    }
    MountainsAcross(s);
    std::int32_t x = -25, y = CLng(0.54 * w.ScreenHeight);
    PaintTreeline(s, x, y);
  }
  Rearm(s, kHolidayTree, 4);
  Plant(s, 0, 0, 0);
  // The fence goes in front once the holiday trees are done.
  if (s.settings.NextTreeOrdinal[kHolidayTree] == 0) {
    std::int32_t fx = 0, fy = 0;
    PaintFence(s, fx, fy);
  }
  FinishStep(s, {.sticky = !s.flags.DaySky});
}

void SceneSolstice(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  if (s.flags.SceneStart) {
    PaintSky(s, kSkyDawn);
    PaintSnowGroundBox(s);
    // With HalfHeight 300 the five bands start at heights 95, 115, 135, 155 and 175.
    for (int i = 1; i <= 5; ++i) PaintRollingClouds(s, -25, CLng(w.HalfHeight / 4.0) + 20 * i);
    PaintSolsticeGround(s);
  }
  Plant(s, 0, 0, 0);
  FinishStep(s, {.sticky = true, .dusk = true});
}

void SceneQuickFreeze(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  if (s.flags.SceneStart) {
    PaintSky(s, kSkyDawn);
    PaintSolsticeGround(s);
    ThreeFluffyClouds(s);
    std::int32_t top = 0, rows = CLng(1.5 * w.HalfHeight);
    std::int32_t x = CLng(0.8 * w.HalfWidth * s.Rnd());
    PaintBirchTree(s, x, top, rows);
    top = 0, rows = CLng(1.5 * w.HalfHeight);
    x = CLng(w.ScreenWidth - 0.8 * w.HalfWidth * s.Rnd());
    PaintBirchTree(s, x, top, rows);
  }
  Rearm(s, kPoplarTree, 4);
  // Poplars 1 to 3 in the left part of the screen, 4 and 5 on the right.
  const std::int32_t c = s.settings.NextTreeOrdinal[kPoplarTree];
  const std::int32_t a = CLng(0.5 * w.HalfHeight * s.Rnd());
  // Ordinal c steps x along in fifteenths of HalfWidth. With HalfWidth 400, c = 2 gives 120..180,
  // and c = 4 jumps past the middle to 640..700.
  const double shift = c <= 3 ? 0.0 : w.HalfWidth;
  const std::int32_t x = CLng(0.15 * c * w.HalfWidth + shift + 0.15 * w.HalfWidth * s.Rnd());
  // a raises the top and lengthens rows by the same amount, so the foot of every poplar stays near
  // 0.4·H + 0.8·HH.
  const std::int32_t top = CLng(0.4 * w.ScreenHeight - a);
  const std::int32_t rows = CLng(0.8 * w.HalfHeight + 0.05 * w.HalfHeight * s.Rnd() + a);
  Plant(s, x, top, rows);
  // The sparkle phase waits until every tree kind is done, not only the poplars.
  if (AllTreesDone(s)) SparklePhase(s);
  FinishStep(s, {});
}

void SceneSnowfield(Saver& s) {
  BeginStep(s);
  if (s.flags.SceneStart) {
    PaintSky(s, CInt(3 * s.Rnd()));
    ThreeFluffyClouds(s);
    MountainsAcross(s);
  }
  Rearm(s, kBirchTree, 2);
  Plant(s, 0, 0, 0);
  FinishStep(s, {.sticky = true, .dusk = true});
}

void SceneFirTree(Saver& s) {
  const WindowState& w = Win(s);
  // Blink is set on every tick, before BeginStep.
  s.settings.Blink = true;
  BeginStep(s);
  if (s.flags.SceneStart) {
    s.form.Cls();
    PaintSnowGroundBox(s);
    s.flags.StarsHalfSky = true;
    PaintStars(s, 0);
    PaintSolsticeGround(s);
    std::int32_t cx = CLng(0.65 * w.ScreenWidth), cy = CLng(0.6 * w.ScreenHeight);
    PaintCabin(s, cx, cy);
    s.flags.HollyOn = true;
    std::int32_t fx = 0, fy = CLng(0.75 * w.ScreenHeight);
    PaintFence(s, fx, fy);
    s.flags.OrnamentsOn = true;
    // Kinds already on stay on, so the set only grows from repetition to repetition.
    for (auto& kind : s.settings.OrnamentKinds)
      if (s.Rnd() > 0.5) kind = 1;
    // The single holiday tree of this scene is always painted as ordinal 0.
    s.decor.TreeOrdinal = 0;
    std::int32_t x = CLng(w.HalfWidth / 2.0), top = CLng(0.25 * w.HalfHeight), rows = CLng(0.85 * w.ScreenHeight);
    PaintHolidayTree(s, x, top, rows);
    PaintHolidayStar(s);
    s.flags.SparklesOn = true;
    SparklePhase(s);
  }
  Rearm(s, kFirTree, 2);
  Plant(s, 0, 0, 0);
  FinishStep(s, {.sticky = true, .dusk = true});
}

void SceneSnowman(Saver& s) {
  const WindowState& w = Win(s);
  BeginStep(s);
  if (s.flags.SceneStart) {
    if (s.Rnd() > 0.9) {
      s.flags.StarsWholeSky = true;
      PaintStars(s, 1);
    } else {
      PaintSky(s, CInt(4 * s.Rnd() + 1));  // never Dawn
    }
    std::int32_t x = -25, y = CLng(0.7 * w.ScreenHeight);
    PaintSnowfield(s, x, y);
  }
  Rearm(s, kFirTree, 2);
  s.flags.DeepDrifts = true;
  s.decor.TreeOrdinal = 0;
  // The five firs and the snowman are painted directly, and only on the first tick. Rearm and the
  // flags still run on every tick.
  if (s.flags.SceneStart) {
    // Five firs alternating left and right, each near its edge, then the snowman.
    const double edge = w.HalfHeight / 1.5;
    std::int32_t x = CLng(edge * s.Rnd());
    for (int i = 1; i <= 5; ++i) {
      std::int32_t top = CLng(0.6 * w.HalfHeight * s.Rnd());
      // With width 800 and top 100, tree 1 gets 800 - (360 + 100) + 10 = 350 rows, and each later
      // tree gets 10 more.
      std::int32_t rows = CLng(w.ScreenWidth - (0.45 * w.ScreenWidth + top) + 10 * i);
      PaintFirTree(s, x, top, rows);
      // After an odd-numbered tree the next one goes near the right edge, after an even one near
      // the left.
      x = i % 2 == 1 ? CLng(w.ScreenWidth - edge * s.Rnd()) : CLng(edge * s.Rnd());
    }
    std::int32_t sx = 0, sy = 0;
    PaintSnowman(s, sx, sy);
  }
  FinishStep(s, {.sticky = true, .dusk = true, .deepDrifts = true});
}

std::optional<std::int16_t> RequestedTestFailure(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  int number = 0;
  const char* end = value + std::strlen(value);
  auto [ptr, ec] = std::from_chars(value, end, number);
  // from_chars accepts no leading spaces or plus sign, and ptr != end rejects trailing text such
  // as "12x". The range check keeps the value within int16_t, so "0" and "32768" both give
  // nothing.
  if (ec != std::errc() || ptr != end || number < 1 || number > 32767) return std::nullopt;
  return static_cast<std::int16_t>(number);
}

void RunSceneScript(Saver& s) {
  // Checked before the override and the dispatch, so when the variable holds a valid number every
  // step fails, user scenes included.
  if (auto number = RequestedTestFailure(std::getenv(kTestFailVariable)))
    throw RuntimeError(*number, "Scene step failed on request");

  // An installed override replaces the whole dispatch for this tick.
  if (s.sceneStepOverride != nullptr) {
    s.sceneStepOverride(s);
    return;
  }
  switch (s.settings.SceneIndex) {
    case 0: SceneCabinRetreat(s); break;
    case 1: SceneSubZero(s); break;
    case 2: SceneWinterHoliday(s); break;
    case 3: SceneFencescape(s); break;
    case 4: SceneSolstice(s); break;
    case 5: SceneQuickFreeze(s); break;
    case 6: SceneSnowfield(s); break;
    case 7: SceneFirTree(s); break;
    case 8: SceneSnowman(s); break;
    default:
      // A negative SceneIndex runs no script at all.
      if (s.settings.SceneIndex >= 9) SceneUserOwn(s);
      break;
  }
}

}  // namespace hm
