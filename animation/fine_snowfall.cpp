// The fine snowfall: one-pixel flakes, erased only above their snow line, so that the
// pixels drawn at or below it pile up into a white band at the bottom.
#include <cmath>
#include <cstdint>

#include "animation/snowfall.h"
#include "animation/snowfall_frames.h"
#include "host/rounding.h"

namespace hm {

FineSnowfallSetup FineSnowfallSetup::FromSaver(const Saver& saver) {
  FineSnowfallSetup s;
  s.flakeCount = saver.settings.FlakeCount;
  s.snowDelay = saver.settings.SnowDelay;
  s.windSpeed = saver.settings.WindSpeed;
  s.pauseLength = saver.settings.PauseLength;
  s.blink = saver.settings.Blink;
  return s;
}

FineSnowfallFrames::FineSnowfallFrames(Saver& saver, const FineSnowfallSetup& setup)
    : saver_(saver), setup_(setup) {
  // Clamps SnowDelay to 0..20 and PauseLength to at least 1, so the fall step below stays positive
  // and the run has length.
  setup_.snowDelay = EffectiveSnowDelay(setup_.snowDelay);
  setup_.pauseLength = EffectivePauseLength(setup_.pauseLength);
  W_ = saver.window.ScreenWidth;
  H_ = saver.window.ScreenHeight;
  halfH_ = saver.window.HalfHeight;
  ground_ = CLng(H_ * 0.9);

  // The screen copy is cleared, then filled from the window; erasing a flake copies its old pixel
  // back from it.
  saver.picscrcap.Cls();
  saver.picscrcap.BitBlt(0, 0, W_ + 5, H_, saver.form, 0, 0, RasterOp::SrcCopy);

  const std::int32_t w = setup_.windSpeed;
  const double t = 21.0 - setup_.snowDelay;
  // A negative FlakeCount gives no flakes at all.
  flakes_.resize(static_cast<std::size_t>(std::max<std::int32_t>(setup_.flakeCount, 0)));
  for (Flake& f : flakes_) {
    f.x = static_cast<std::int32_t>(Int(saver.Rnd() * static_cast<double>(W_) * 0.98));
    f.y = static_cast<std::int32_t>(Int(saver.Rnd() * static_cast<double>(H_)));
    f.px = f.x;
    f.py = f.y;
    f.dx = CLng(w * static_cast<double>(saver.Rnd()));
    // Fall step: SnowDelay 10 gives t = 11, Int(6.5·Rnd + 5) = 5..11, so dy = 6..12; SnowDelay 20
    // gives dy = 1..2.
    f.dy = 1 + static_cast<std::int32_t>(Int((t * 0.5 + 1.0) * saver.Rnd() + (20 - setup_.snowDelay) * 0.5));
  }

  // For example, PauseLength 5 on a 600-pixel-high screen gives 1100 frames before the settling
  // check.
  run_ = SnowfallRun(setup_.pauseLength * 100 + H_);
}

bool FineSnowfallFrames::Step() {
  if (!run_.Next()) return false;
  const std::int32_t i = run_.Frame();

  Canvas& form = saver_.form;
  const Canvas& sheet = saver_.picsource[0];
  const bool sprinkling = i < 0.68 * run_.Length();
  const bool refilling = i <= 0.98 * run_.Length();
  for (Flake& f : flakes_) {
    // The snow line falls from H as the frame count grows, but never goes above ground_ minus 1%
    // of halfH_.
    std::int32_t d = CLng(H_ - i * 0.05 * saver_.Rnd());
    if (d < ground_) d = CLng(ground_ - halfH_ * 0.01 * saver_.Rnd());

    // Only pixels above the line are erased; those at or below it stay and build the band.
    if (f.py < d) form.BitBlt(f.px, f.py, 1, 1, saver_.picscrcap, f.px, f.py, RasterOp::SrcCopy);
    form.BitBlt(f.x, f.y, 1, 1, sheet, 0, 5, RasterOp::SrcCopy);

    if (sprinkling) {
      // White or pale blue, somewhere in the band below the snow line.
      const std::int32_t c = CLng(saver_.Rnd());
      const std::int32_t sx = CLng(W_ * static_cast<double>(saver_.Rnd()));
      const std::int32_t sy = CLng(H_ - std::abs(d - H_) * static_cast<double>(saver_.Rnd()));
      form.BitBlt(sx, sy, 1, 1, sheet, c, 1, RasterOp::SrcCopy);
    }

    f.px = f.x;
    f.py = f.y;
    f.y += f.dy;
    f.x += f.dx;
    if (refilling) {
      if (f.y > d) {
        f.y = -5;
        // A restarted flake re-enters within about 10 pixels of its column.
        f.x = CLng(f.x + 10.0 - 20.0 * saver_.Rnd());
      }
      if (f.x > W_ * 0.98) f.x = 0;
    } else {
      // Flakes that reach the line or the right edge go off screen and stay there.
      if (f.y > d) f.y = CLng(H_ * 1.3);
      if (f.x > W_ * 0.96) f.x = CLng(W_ * 1.3);
      // After L frames the run goes on only while some flake is still this far above the line.
      if (f.y < d - halfH_ * 0.02) run_.FlakeStillFalling();
    }
  }
  return true;
}

void FineSnowfall(Saver& saver) {
  FineSnowfallFrames frames(saver, FineSnowfallSetup::FromSaver(saver));
  const bool blink = frames.Setup().blink;
  while (frames.Step()) {
    saver.host.WaitAndYield(frames.FrameWaitMs());
    // Glints run every 7th frame, after that frame's wait.
    if (blink && frames.Frame() % 7 == 0) BlinkGlintStep(saver);
    saver.host.DoEvents();
  }
}

}  // namespace hm
