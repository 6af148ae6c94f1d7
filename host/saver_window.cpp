/*
 * Prepares the saver window for a run and restores the system at unload. Load seeds the generator,
 * reads settings and the first scene, sizes the drawing area, loads the sprite sheets, reads the
 * colour depth, then shows the window and starts the timer. Every step runs inside Try, so a step
 * that throws is skipped and the later ones still run. Preview skips the full-screen steps:
 * notifying the system, hiding the cursor, staying topmost and pausing the system's own saver
 * timer.
 */
#include "host/saver_window.h"

#include <algorithm>
#include <exception>

#include "host/random.h"
#include "host/scene_load.h"
#include "host/sprite_sheets.h"
#include "host/startup.h"
#include "host/try_step.h"

namespace hm {

// 32 bits gives a fixed count rather than a shift by 32. A depth above 30 or a negative input
// gives 0, which keeps the shift within 64 bits. Example: 1 plane at 8 bits gives 1 << 8 = 256,
// the count that marks a palette display.
std::int32_t ColorCountOf(int bitsPerPixel, int planes) {
  if (bitsPerPixel == 32) return 16777216;
  if (bitsPerPixel < 0 || bitsPerPixel > 30 || planes < 0) return 0;
  std::int64_t count = std::int64_t(planes) << bitsPerPixel;
  return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

void SetDrawingArea(Saver& s, int clientWidth, int clientHeight) {
  // Raising the size to at least 1 keeps ScreenWidth and ScreenHeight from going negative when the
  // host reports an empty area.
  clientWidth = std::max(1, clientWidth);
  clientHeight = std::max(1, clientHeight);
  WindowState& w = s.window;
  s.form.Resize(clientWidth, clientHeight);
  if (s.start.PreviewMode) {
    // The preview paints at a fixed size whatever the host's area.
    w.ScreenWidth = kPreviewWidth;
    w.ScreenHeight = kPreviewHeight;
    s.picscrcap.Resize(w.ScreenWidth, w.ScreenHeight);
  } else {
    // Example: a 1920 x 1080 area gives 1919 and 1079, halves 959 and 539, while the screen copy
    // keeps the full 1920 x 1080.
    w.ScreenWidth = clientWidth - 1;
    w.ScreenHeight = clientHeight - 1;
    s.picscrcap.Resize(clientWidth, clientHeight);
  }
  w.HalfWidth = w.ScreenWidth / 2;
  w.HalfHeight = w.ScreenHeight / 2;
}

void LoadSaverWindow(Saver& s, SaverWindowPlatform& p) {
  const bool preview = s.start.PreviewMode;
  WindowState& w = s.window;

  // The seed comes from the time of day in whole milliseconds together with this saver's ordinal.
  Try([&] { s.rnd.Seed(SaverSeed(static_cast<std::uint64_t>(p.TimeOfDay() * 1000.0), s.start.SaverOrdinal)); });
  if (preview) Try([&] { p.EmbedInPreviewParent(s.start.PreviewParent); });
  Try([&] { p.SetCaption(kSaverCaption); });
  // Settings are not read in preview; the first scene is prepared either way.
  Try([&] { LoadSettingsAndFirstScene(s); });

  Try([&] { SetDrawingArea(s, p.ClientWidth(), p.ClientHeight()); });
  Try([&] { LoadSpriteSheets(s); });

  Try([&] {
    w.ColorCount = ColorCountOf(p.BitsPerPixel(), p.Planes());
    w.PaletteDisplay = w.ColorCount == 256;
  });
  if (!preview) Try([&] { p.NotifySaverRunning(true); });
  Try([&] { p.Show(); });
  if (!preview) Try([&] { p.HideCursor(); });
  Try([&] { p.StartTimer(kTimerIntervalMs); });
  if (!preview) {
    Try([&] { p.SetTopmost(true); });
    Try([&] { p.SetScreenSaveActive(false); });
  }
}

// Only outside preview does unload reverse the full-screen steps, the same steps that load took
// only outside preview.
void UnloadSaverWindow(Saver& s, SaverWindowPlatform& p) {
  Try([&] { p.ShowCursorOnce(); });
  Try([&] { p.StopTimer(); });
  if (!s.start.PreviewMode) {
    Try([&] { p.SetTopmost(false); });
    Try([&] { p.NotifySaverRunning(false); });
    Try([&] { p.SetScreenSaveActive(true); });
  }
}

}  // namespace hm
