// The preview: a fixed winter picture with light snow, whatever the settings say.
#include "animation/preview.h"

#include "animation/snowfall_frames.h"
#include "animation/waits.h"

namespace hm {

void PreviewAnimation(Saver& saver) {
  const StickySnowfallSetup setup = StickySnowfallSetup::Preview();
  if (saver.ImgBack.Width() > 0 && saver.ImgBack.Height() > 0)
    saver.form.PaintPicture(saver.ImgBack, 0, 0, saver.window.ScreenWidth, saver.window.ScreenHeight);
  saver.settings.WindSpeed = static_cast<std::int16_t>(setup.windSpeed);
  saver.settings.PauseLength = static_cast<std::int16_t>(setup.pauseLength);
  saver.settings.SnowDelay = setup.snowDelay;
  WaitSeconds(saver, 1.0);
  RunStickySnowfall(saver, setup);
}

}  // namespace hm
