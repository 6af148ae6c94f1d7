// The sparkle phase: the snow already lying twinkles, pixel by pixel, and the Holiday
// Star flashes once a round.
#include <array>
#include <cstdint>

#include "animation/snowfall.h"
#include "animation/snowfall_frames.h"
#include "host/rounding.h"
#include "trees/ornaments.h"

namespace hm {
namespace {

constexpr int kFirTreeScene = 7;
constexpr int kHolidayStarOption = 12;
constexpr int kTwinklesPerRound = 4;

bool ShowsHolidayStar(const Saver& saver) {
  const std::int32_t scene = saver.settings.SceneIndex;
  return scene == kFirTreeScene || (scene > 8 && saver.settings.UserOption[kHolidayStarOption]);
}

}  // namespace

// One step of the ornament glints; the snowfalls (every 7th frame) and the sparkle phase
// (every round) call this wherever Blink is set.
void BlinkGlintStep(Saver& saver) { TwinkleSparkles(saver); }

void SparklePhase(Saver& saver) {
  const WindowState& win = saver.window;
  const std::int32_t W = win.ScreenWidth, H = win.ScreenHeight;
  const std::int32_t halfW = win.HalfWidth, halfH = win.HalfHeight;
  Canvas& form = saver.form;

  saver.picscrcap.Cls();
  form.DrawWidth = 1;
  saver.picscrcap.BitBlt(0, 0, CLng(W * 1.1), CLng(H * 1.1), form, 0, 0, RasterOp::SrcCopy);

  const bool star = ShowsHolidayStar(saver);
  const std::int32_t rounds = EffectivePauseLength(saver.settings.PauseLength) * 50 - 1;
  for (std::int32_t round = 0; round < rounds; ++round) {
    if (star) {
      form.FillColor = kWhite;
      PaintTwinkleStar(saver, 6, halfW / 2.0, halfH * 0.217, kWhite, 71);
      saver.host.WaitAndYield(1);
      const std::int32_t sx = CLng(halfW / 2.0 - halfW * 0.1), sy = CLng(halfH * 0.1);
      form.BitBlt(sx, sy, CLng(halfW * 0.2), CLng(halfH * 0.2), saver.picscrcap, sx, sy, RasterOp::SrcCopy);
    }

    std::array<std::int32_t, kTwinklesPerRound> tx{}, ty{};
    for (int k = 0; k < kTwinklesPerRound; ++k) {
      tx[k] = CLng(W * 0.98 * saver.Rnd());
      ty[k] = CLng(H * static_cast<double>(saver.Rnd()));
      form.BitBlt(tx[k], ty[k], 1, 1, saver.picsource[0], 0, 5, RasterOp::SrcCopy);
      saver.host.WaitAndYield(10);
    }
    for (int k = 0; k < kTwinklesPerRound; ++k) {
      form.BitBlt(tx[k], ty[k], 1, 1, saver.picscrcap, tx[k], ty[k], RasterOp::SrcCopy);
      saver.host.WaitAndYield(CLng(10.0 + 10.0 * saver.Rnd()));
    }

    saver.host.DoEvents();
    if (saver.settings.Blink) BlinkGlintStep(saver);
  }
}

}  // namespace hm
