// The sticky snowfall: sprite flakes drift with the wind, are erased from the screen
// copy each frame, and now and then settle into it near the ground.
#include <cstdint>

#include "animation/snowfall.h"
#include "animation/snowfall_frames.h"
#include "host/rounding.h"
#include "paint/masked_sprite.h"

namespace hm {
namespace {

constexpr std::int32_t kPreviewFlakes = 400;
constexpr int kSnowmanScene = 8;
// How many flakes ahead DrawFlakes asks for the pixels it will draw on.
constexpr std::size_t kPrefetchAhead = 8;

// Flake shapes by number: a sixth large flakes, a third single dots, the rest small
// flakes of two kinds.
struct FlakeShape {
  int column, row, width, height;
};

FlakeShape ShapeOf(std::int32_t j) {
  if (j % 3 == 0 || j % 4 == 0) {
    if (j % 2 != 0) return {1, 1, 5, 5};  // large flake
    return {0, 1, 1, 1};                  // single dot
  }
  return {static_cast<int>(j % 2), 0, 4, 4};  // small flake
}

}  // namespace

StickySnowfallSetup StickySnowfallSetup::FromSaver(const Saver& saver) {
  StickySnowfallSetup s;
  s.preview = saver.start.PreviewMode;
  s.flakeCount = saver.settings.FlakeCount;
  s.snowDelay = saver.settings.SnowDelay;
  s.windSpeed = saver.settings.WindSpeed;
  s.pauseLength = saver.settings.PauseLength;
  s.dusk = saver.flags.Dusk;
  s.snowmanEyes = saver.settings.SceneIndex == kSnowmanScene && saver.flags.DeepDrifts;
  s.blink = saver.settings.Blink;
  return s;
}

StickySnowfallSetup StickySnowfallSetup::Preview() {
  StickySnowfallSetup s;
  s.preview = true;
  s.flakeCount = kPreviewFlakes;
  s.snowDelay = 10;
  s.windSpeed = 1;
  s.pauseLength = 100;
  return s;
}

StickySnowfallFrames::StickySnowfallFrames(Saver& saver, const StickySnowfallSetup& setup)
    : saver_(saver), setup_(setup) {
  if (setup_.preview) setup_.flakeCount = kPreviewFlakes;
  setup_.snowDelay = EffectiveSnowDelay(setup_.snowDelay);
  setup_.pauseLength = EffectivePauseLength(setup_.pauseLength);

  const WindowState& win = saver.window;
  W_ = win.ScreenWidth;
  H_ = win.ScreenHeight;
  halfW_ = win.HalfWidth;
  halfH_ = win.HalfHeight;

  ground_ = CLng(H_ * 0.9);
  eyeX_ = CLng(halfW_ + halfW_ / 2.0 / 14.0);
  eyeY_ = CLng(halfH_ - halfH_ / 4.7);

  const std::int32_t w = setup_.windSpeed;
  const std::int32_t s = setup_.snowDelay;
  flakes_.resize(static_cast<std::size_t>(std::max<std::int32_t>(setup_.flakeCount + 1, 0)));
  for (Flake& f : flakes_) {
    f.x = static_cast<std::int32_t>(Int(saver.Rnd() * (W_ - 10.0)));
    f.y = static_cast<std::int32_t>(Int(saver.Rnd() * static_cast<double>(H_) - 10.0));
    f.px = f.x;
    f.py = f.y;
    if (setup_.preview) {
      f.dx = CLng(w * static_cast<double>(saver.Rnd()));
      f.dy = 1 + CLng(2.0 * saver.Rnd());
    } else {
      double h = 0.5, m = 20.0;
      if (w == 0) {
        f.dx = 0;
      } else {
        const double o = 0.3 * w;
        f.dx = static_cast<std::int32_t>(Int((w - o + 1.0) * saver.Rnd() + o));
        h = 0.3;
        m = 21.0;
      }
      const double t = 21.0 - s;
      f.dy = 1 + static_cast<std::int32_t>(Int((t - t * h + 1.0) * saver.Rnd() + (m - s) * h));
    }
  }

  saver.picscrcap.BitBlt(0, 0, CLng(W_ * 1.1), CLng(H_ * 1.1), saver.form, 0, 0, RasterOp::SrcCopy);

  run_ = SnowfallRun(setup_.pauseLength * 150 + H_);
  closingStart_ = CLng(run_.Length() * 0.75);
  closingStop_ = CLng(run_.Length() * 0.98);
}

bool StickySnowfallFrames::Step() {
  if (!run_.Next()) return false;
  const std::int32_t m = run_.Frame();
  tally_ = {};

  snowLine_ = CLng(H_ * 0.99 - m * 0.05 * saver_.Rnd());
  if (snowLine_ < ground_) snowLine_ = CLng(ground_ + (halfH_ * 0.2 - saver_.Rnd() * halfH_ * 0.04));

  MoveFlakes();
  DrawFlakes();
  return true;
}

void StickySnowfallFrames::RestartAtTop(Flake& f) {
  f.y = -5;
  f.x = CLng(W_ * static_cast<double>(saver_.Rnd()));
  ++tally_.restartsFromTop;
}

void StickySnowfallFrames::MoveFlakes() {
  const std::int32_t m = run_.Frame();
  const bool closing = m > closingStart_;
  const bool refilling = closing && m < closingStop_;
  const double highest = ground_ - halfH_ * 0.02;
  for (Flake& f : flakes_) {
    if (!closing) {
      if (f.y > H_ * 1.2) RestartAtTop(f);
      if (f.x > W_) f.x = -5;
      f.y += f.dy;
      f.x += f.dx;
      continue;
    }
    // Every chance is drawn, whether or not the rest of its test holds.
    if (saver_.Rnd() < 0.5f && refilling && f.y > snowLine_) {
      f.y = CLng(-5.0 - halfH_ * static_cast<double>(saver_.Rnd()));
      f.x = CLng(W_ * static_cast<double>(saver_.Rnd()));
      ++tally_.restartsFromTop;
    } else if (saver_.Rnd() < 0.5f && refilling && f.x > W_) {
      f.x = CLng(-(saver_.Rnd() * static_cast<double>(halfW_)));
      ++tally_.reentriesFromLeft;
    } else {
      f.y += f.dy;
      f.x += f.dx;
    }
    if (m > closingStop_ && f.y < highest) run_.FlakeStillFalling();
  }
}

void StickySnowfallFrames::DrawFlakes() {
  const std::int32_t m = run_.Frame();
  const bool closing = m > closingStart_;
  WindowState& win = saver_.window;
  Canvas& form = saver_.form;
  for (std::size_t j = 0; j < flakes_.size(); ++j) {
    // Flakes lie anywhere on the screen, so each one's pixels are cache misses away in the
    // window's image and the screen copy: ask for those of a flake a few ahead while this
    // one is drawn.
    if (j + kPrefetchAhead < flakes_.size()) {
      const Flake& ahead = flakes_[j + kPrefetchAhead];
      const FlakeShape s = ShapeOf(static_cast<std::int32_t>(j + kPrefetchAhead));
      form.Prefetch(ahead.px, ahead.py, s.width, s.height);
      saver_.picscrcap.Prefetch(ahead.px, ahead.py, s.width, s.height);
      form.Prefetch(ahead.x, ahead.y, s.width, s.height);
      saver_.picscrcap.Prefetch(ahead.x, ahead.y, s.width, s.height);
    }
    Flake& f = flakes_[j];
    const FlakeShape shape = ShapeOf(static_cast<std::int32_t>(j));
    win.CellWidth[0] = shape.width;
    win.CellHeight[0] = shape.height;

    if (setup_.dusk || f.y <= snowLine_ || closing) {
      form.BitBlt(f.px, f.py, shape.width, shape.height, saver_.picscrcap, f.px, f.py, RasterOp::SrcCopy);
    } else if (saver_.Rnd() < 0.9f) {
      form.BitBlt(f.px, f.py, shape.width, shape.height, saver_.picscrcap, f.px, f.py, RasterOp::SrcCopy);
      if (f.y > H_) RestartAtTop(f);
    } else {
      // The flake stays where it was drawn and becomes part of the background.
      RestartAtTop(f);
      if (f.py < H_ - 2) {
        saver_.picscrcap.BitBlt(f.px, f.py, shape.width, shape.height, form, f.px, f.py, RasterOp::SrcCopy);
        ++tally_.settled;
      }
    }

    DrawMaskedSprite(saver_, 0, win.CellLeft[shape.column][0], win.CellTop[shape.row][0], shape.width,
                     shape.height, f.x, f.y);
    f.px = f.x;
    f.py = f.y;

    if (setup_.snowmanEyes) {
      if (m == 50 || m == 800) PaintEye(true);
      if (m == 60 || m == 810) PaintEye(false);
    }
  }
}

// The Snowman blinks: a closed eye is a white lid with a black lash line.
void StickySnowfallFrames::PaintEye(bool closed) {
  Canvas& form = saver_.form;
  if (closed) {
    form.FillColor = kWhite;
    form.DrawWidth = 1;
    form.Circle(eyeX_, eyeY_, 2, kWhite, 0.9);
    form.Line(eyeX_ - 1, eyeY_, eyeX_ + 3, eyeY_, kBlack);
  } else {
    form.FillColor = kBlack;
    form.Circle(eyeX_, eyeY_, 2, kBlack, 0.9);
  }
}

void RunStickySnowfall(Saver& saver, const StickySnowfallSetup& setup) {
  StickySnowfallFrames frames(saver, setup);
  const StickySnowfallSetup& used = frames.Setup();
  while (frames.Step()) {
    if (used.preview) saver.host.Refresh();
    saver.host.WaitAndYield(frames.FrameWaitMs());
    if (used.blink && frames.Frame() % 7 == 0) BlinkGlintStep(saver);
    saver.host.DoEvents();
  }
}

void StickySnowfall(Saver& saver) { RunStickySnowfall(saver, StickySnowfallSetup::FromSaver(saver)); }

}  // namespace hm
