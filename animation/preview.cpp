// The preview: a fixed winter picture with light snow, whatever the settings say.
#include "animation/preview.h"

#include "animation/snowfall_frames.h"

namespace hm {
namespace {

constexpr int kWaitSliceMs = 10;
constexpr double kSecondsPerDay = 86400.0;

// One second on the clock of the day, letting events run all the while. The requested
// slices bound it too, so a clock that stands still cannot hold it.
void WaitOneSecond(Saver& saver) {
  const double start = saver.host.Timer();
  for (int waited = 0; waited < 1000; waited += kWaitSliceMs) {
    double elapsed = saver.host.Timer() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;  // across midnight
    if (elapsed >= 1.0) break;
    saver.host.WaitAndYield(kWaitSliceMs);
  }
}

}  // namespace

void PreviewAnimation(Saver& saver) {
  const StickySnowfallSetup setup = StickySnowfallSetup::Preview();
  if (saver.ImgBack.Width() > 0 && saver.ImgBack.Height() > 0)
    saver.form.PaintPicture(saver.ImgBack, 0, 0, saver.window.ScreenWidth, saver.window.ScreenHeight);
  saver.settings.WindSpeed = static_cast<std::int16_t>(setup.windSpeed);
  saver.settings.PauseLength = static_cast<std::int16_t>(setup.pauseLength);
  saver.settings.SnowDelay = setup.snowDelay;
  WaitOneSecond(saver);
  RunStickySnowfall(saver, setup);
}

}  // namespace hm
