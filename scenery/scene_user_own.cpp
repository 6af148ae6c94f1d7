// The user's own scenes: sky, background, extras and trees as the editor stored them.
#include "scenery/scene_user_own.h"

#include <algorithm>
#include <cstdint>

#include "animation/end_phase.h"
#include "host/rounding.h"
#include "scenery/cabin.h"
#include "scenery/clouds.h"
#include "scenery/fence.h"
#include "scenery/grounds.h"
#include "scenery/scene_protocol.h"
#include "scenery/sky.h"
#include "scenery/snow_hills.h"
#include "scenery/snowman.h"
#include "scenery/tree_planting.h"
#include "scenery/user_choices.h"
#include "trees/small_trees.h"

namespace hm {
namespace {

bool On(const SceneSettings& st, UserOptionIndex option) { return st.UserOption[option]; }
bool Background(const SceneSettings& st, UserBackgroundIndex bg) { return st.UserBackground[bg]; }

bool SomeOrnamentKind(const SceneSettings& st) {
  return std::any_of(st.OrnamentKinds.begin(), st.OrnamentKinds.end(), [](std::int16_t v) { return v == 1; });
}

// The whole canvas white: a Solstice night without moon or stars.
void WhiteCanvas(Saver& s) {
  Canvas& f = s.form;
  const Colour fill = f.FillColor;
  f.FillColor = kWhite;
  f.Box(0, 0, s.window.ScreenWidth, s.window.ScreenHeight, kWhite);
  f.FillColor = fill;
}

void PaintUserSky(Saver& s) {
  const SceneSettings& st = s.settings;
  const bool daytime = On(st, kOptionDaytime);
  if (Background(st, kBackgroundSolstice)) {
    if (daytime) {
      PaintSky(s, st.UserSky);
      PaintSnowGroundBox(s);
      s.flags.DaySky = true;
    } else if (On(st, kOptionMoon) || On(st, kOptionStars)) {
      s.form.Cls();
      PaintSnowGroundBox(s);
    } else {
      WhiteCanvas(s);
    }
  } else if (daytime) {
    PaintSky(s, st.UserSky);
  } else {
    s.form.Cls();
  }
}

// Each kind with a count chosen plants that many trees from ordinal 1; the others none.
void ArmUserTrees(SceneSettings& st) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    const auto& counts = st.UserTrees[static_cast<std::size_t>(kind)];
    int largest = -1;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
      if (counts[static_cast<std::size_t>(i)]) largest = i;
    st.TreeCountPlus1[kind] = static_cast<std::int16_t>(largest < 0 ? 0 : largest + 2);
    if (largest >= 0) st.NextTreeOrdinal[kind] = 1;
  }
}

// The first tick of a repetition: sky, stars and moon, ground, clouds, background and the
// extras behind the trees.
void PaintUserBackground(Saver& s) {
  SceneSettings& st = s.settings;
  const WindowState& w = s.window;
  const double W = w.ScreenWidth, H = w.ScreenHeight, HW = w.HalfWidth, HH = w.HalfHeight;
  const bool daytime = On(st, kOptionDaytime);

  st.NextTreeOrdinal.fill(0);
  PaintUserSky(s);
  ArmUserTrees(st);
  if (On(st, kOptionStars)) {
    if (Background(st, kBackgroundSolstice))
      s.flags.StarsHalfSky = true;
    else
      s.flags.StarsWholeSky = true;
    PaintStars(s, 0);
  }
  // After the stars, so the moon stands in front of them; never a crescent by day.
  if (On(st, kOptionMoon)) PaintMoon(s, daytime);
  if (Background(st, kBackgroundSolstice)) PaintSolsticeGround(s);
  if (On(st, kOptionRollingClouds))
    for (int i = 1; i <= 5; ++i) PaintRollingClouds(s, -25, CLng(HH / 4.0) + 20 * i);
  if (On(st, kOptionFluffyClouds)) {
    for (int i = 0; i < 5; ++i) {
      const double r1 = s.Rnd();
      std::int32_t x = w.HalfWidth + CInt(0.8 * HW - W * r1);
      const double r2 = s.Rnd();
      std::int32_t y = CInt(H / 5.0 + H / 8.0 - H / 4.0 * r2);
      PaintFluffyCloud(s, x, y);
    }
  }
  if (Background(st, kBackgroundMountain)) {
    std::int32_t x = -25, y = CLng(H / 2.0);
    PaintMountains(s, x, y);
  } else if (Background(st, kBackgroundRollingSnow)) {
    PaintRollingSnow(s, -25, CLng(0.75 * HH));
  } else if (Background(st, kBackgroundSnow)) {
    std::int32_t x = -25, y = CLng(0.58 * H);
    PaintSnowfield(s, x, y);
  }
  if (Background(st, kBackgroundNone) && !daytime) PaintNightGround(s);
  if (On(st, kOptionTreeline)) {
    const double m = Background(st, kBackgroundSnow) ? 0.6 : Background(st, kBackgroundSolstice) ? 0.75 : 0.54;
    std::int32_t x = -25, y = CLng(m * H);
    PaintTreeline(s, x, y);
  }
  if (On(st, kOptionCabin)) {
    std::int32_t x = CLng(0.55 * W);
    std::int32_t y = Background(st, kBackgroundSolstice) ? CLng(0.6 * H) : w.HalfHeight;
    PaintCabin(s, x, y);
  }
  if (On(st, kOptionHolidayStar)) PaintHolidayStar(s);
  if (SomeOrnamentKind(st)) s.flags.OrnamentsOn = true;
}

bool SomeOrdinalIs(const SceneSettings& st, std::int16_t n) {
  return std::find(st.NextTreeOrdinal.begin(), st.NextTreeOrdinal.end(), n) != st.NextTreeOrdinal.end();
}

// The fence stands in front of the trees: after the last tree, or, where a kind has three
// trees on open ground, after the second, so that the third stands in front of it.
void PaintUserFence(Saver& s) {
  const SceneSettings& st = s.settings;
  if (!On(st, kOptionFence)) return;
  if (On(st, kOptionHolly)) s.flags.HollyOn = true;
  const bool treeline = On(st, kOptionTreeline);
  const bool solstice = Background(st, kBackgroundSolstice);
  bool now = true;
  double m = 0.68;
  if (st.UserHasTrees && (Background(st, kBackgroundRollingSnow) || (solstice && !treeline))) {
    m = 0.8;
    const bool threeOfAKind =
        std::find(st.TreeCountPlus1.begin(), st.TreeCountPlus1.end(), 4) != st.TreeCountPlus1.end();
    now = threeOfAKind ? SomeOrdinalIs(st, 3) : AllTreesDone(s);
  } else if (st.UserHasTrees) {
    now = AllTreesDone(s);
    m = solstice && treeline ? 0.85 : st.BigHolidayTree ? 0.8 : 0.76;
  }
  if (!now) return;
  std::int32_t x = -25, y = CLng(m * s.window.ScreenHeight);
  PaintFence(s, x, y);
}

// The snowman, once the trees are up: in front of the fence, beside the cabin, or away
// from the large holiday tree.
void PaintUserSnowman(Saver& s) {
  const SceneSettings& st = s.settings;
  if (!On(st, kOptionSnowman) || !AllTreesDone(s)) return;
  const WindowState& w = s.window;
  const double W = w.ScreenWidth, H = w.ScreenHeight, HH = w.HalfHeight;
  const bool fence = On(st, kOptionFence);
  std::int32_t sx = 0;
  double sy = 0;
  if (st.UserHasTrees) {
    if (Background(st, kBackgroundSolstice) && fence)
      sx = 0, sy = H - 0.05 * HH;
    else if (fence)
      sx = CLng(W / 2.0), sy = 0.98 * H;
    else
      sx = 0, sy = 0.87 * H;
  } else {
    sx = CLng(W / 2.0);
    sy = fence ? 0.98 * H : 0.75 * H;
  }
  if (On(st, kOptionCabin)) {
    if (!st.BigHolidayTree) {
      sy = st.UserHasTrees ? H - 0.1 * HH : 0.77 * H;
      sx = CLng(0.1 * W + 0.1 * W * s.Rnd());
    } else {
      sx = CLng(0.9 * W - 0.1 * W * s.Rnd());
      sy = 0.78 * H;
    }
  }
  if (st.BigHolidayTree && sx < HH) {
    sx = CLng(0.9 * W - 0.1 * W * s.Rnd());
    sy = 0.87 * H;
  }
  s.flags.DeepDrifts = true;
  std::int32_t y = CLng(sy);
  PaintSnowman(s, sx, y);
}

// A scene with nothing chosen at all still snows.
bool EmptyScene(const SceneSettings& st) {
  const bool noCounts = std::all_of(st.TreeCountPlus1.begin(), st.TreeCountPlus1.end(),
                                    [](std::int16_t c) { return c == 0; });
  const bool noOption = std::none_of(st.UserOption.begin(), st.UserOption.end(), [](bool o) { return o; });
  return noCounts && !st.UserHasTrees && noOption && !st.UserSnow[kSnowSticky] && !st.UserSnow[kSnowFine];
}

}  // namespace

void SceneUserOwn(Saver& s) {
  SceneSettings& st = s.settings;
  BeginStep(s);
  if (s.flags.SceneStart) PaintUserBackground(s);
  if (On(st, kOptionDeadLeaves)) s.flags.DeadLeaves = true;
  std::int32_t x = 0, top = 0, rows = 0;
  PlantTrees(s, x, top, rows);
  ResetSceneFlags(s);
  PaintUserFence(s);
  PaintUserSnowman(s);
  if (EmptyScene(st)) s.flags.StickySnow = true;
  if (AllTreesDone(s)) {
    if (st.UserSnow[kSnowSticky]) s.flags.StickySnow = true;
    if (st.UserSnow[kSnowFine]) s.flags.FineSnow = true;
    if (On(st, kOptionSparkles)) s.flags.SparklesOn = true;
    const bool duskySky = st.UserSky == kSkyTwilight || st.UserSky == kSkyTempest;
    s.flags.Dusk = Background(st, kBackgroundSolstice) || (On(st, kOptionDaytime) && duskySky);
  }
  EndScene(s);
}

}  // namespace hm
