#include "host/saver_window.h"

#include <algorithm>
#include <exception>

#include "host/sprite_sheets.h"
#include "host/startup.h"
#include "settings/scene_load.h"

namespace hm {
namespace {

constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

// A load step that fails is skipped and the next one runs.
template <typename Step>
void Try(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

std::int32_t ColorCountOf(int bitsPerPixel, int planes) {
  if (bitsPerPixel == 32) return 16777216;
  if (bitsPerPixel < 0 || bitsPerPixel > 30 || planes < 0) return 0;
  std::int64_t count = std::int64_t(planes) << bitsPerPixel;
  return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

void LoadSaverWindow(Saver& s, SaverWindowPlatform& p) {
  const bool preview = s.start.PreviewMode;
  WindowState& w = s.window;

  Try([&] { s.rnd.Seed(static_cast<std::uint64_t>(p.TimeOfDay() * 1000.0)); });
  if (preview) Try([&] { p.EmbedInPreviewParent(s.start.PreviewParent); });
  Try([&] { p.SetCaption(kSaverCaption); });
  // Settings are not read in preview; the first scene is prepared either way.
  Try([&] { LoadSettingsAndFirstScene(s); });

  int clientWidth = 0, clientHeight = 0;
  Try([&] {
    clientWidth = std::max(1, p.ClientWidth());
    clientHeight = std::max(1, p.ClientHeight());
    s.form.Resize(clientWidth, clientHeight);
  });
  if (preview) {
    w.ScreenWidth = kPreviewWidth;
    w.ScreenHeight = kPreviewHeight;
  } else {
    w.ScreenWidth = clientWidth - 1;
    w.ScreenHeight = clientHeight - 1;
  }

  Try([&] { LoadSpriteSheets(s); });
  Try([&] {
    int cellWidth = 0, cellHeight = 0;
    for (int i = 0; i < kSheetCount; ++i) {
      cellWidth = std::max(cellWidth, int(w.CellWidth[i]));
      cellHeight = std::max(cellHeight, int(w.CellHeight[i]));
    }
    s.picbuffer.Resize(std::max(1, cellWidth), std::max(1, cellHeight));
    if (preview)
      s.picscrcap.Resize(w.ScreenWidth, w.ScreenHeight);
    else
      s.picscrcap.Resize(std::max(1, clientWidth), std::max(1, clientHeight));
  });

  Try([&] {
    w.ColorCount = ColorCountOf(p.BitsPerPixel(), p.Planes());
    w.PaletteDisplay = w.ColorCount == 256;
  });
  w.HalfWidth = w.ScreenWidth / 2;
  w.HalfHeight = w.ScreenHeight / 2;

  if (!preview) Try([&] { p.NotifySaverRunning(true); });
  Try([&] { p.Show(); });
  if (!preview) Try([&] { p.HideCursor(); });
  Try([&] { p.StartTimer(kTimerIntervalMs); });
  if (!preview) {
    Try([&] { p.SetTopmost(true); });
    Try([&] { p.SetScreenSaveActive(false); });
  }
}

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
