/*
 * Renders a snowfall test picture without a window. RenderSnowfall builds a saver on a headless
 * host, seeds its random generator, sizes the drawing area and loads the sprite sheets, copies the
 * snow settings from the options, paints a dark scene and runs a sticky or fine snowfall over it,
 * returning the canvas.
 */
#include "platform/headless/snow_render.h"

#include <algorithm>

#include "animation/snowfall.h"
#include "host/saver_window.h"
#include "host/sprite_sheets.h"
#include "platform/headless/headless_host.h"

namespace hm {

std::optional<SnowfallKind> ParseSnowfallKind(std::string_view text) {
  if (text == "sticky") return SnowfallKind::Sticky;
  if (text == "fine") return SnowfallKind::Fine;
  return std::nullopt;
}

void PrepareSnowSaver(Saver& saver, int clientWidth, int clientHeight) {
  SetDrawingArea(saver, clientWidth, clientHeight);
  LoadSpriteSheets(saver);
}

void PaintDarkTestScene(Saver& saver) {
  Canvas& form = saver.form;
  // The scene is laid out in fractions of the screen, so it fits any client size.
  const double W = saver.window.ScreenWidth, H = saver.window.ScreenHeight;
  form.Cls();
  form.DrawWidth = 1;
  // Sky in bands, darkest at the top.
  constexpr int kBands = 8;
  // Band b covers 0.8·H·b/8 to 0.8·H·(b+1)/8, the top 80% of the height, and brightens with b:
  // band 0 is (8, 12, 40), band 7 is (29, 40, 82).
  for (int b = 0; b < kBands; ++b) {
    const Colour c{static_cast<std::uint8_t>(8 + 3 * b), static_cast<std::uint8_t>(12 + 4 * b),
                   static_cast<std::uint8_t>(40 + 6 * b)};
    form.FillColor = c;
    form.Box(0, H * 0.8 * b / kBands, W, H * 0.8 * (b + 1) / kBands, c);
  }
  const Colour hills{22, 30, 52};
  form.FillColor = hills;
  form.Circle(W * 0.25, H * 0.85, W * 0.35, hills, 0.4);
  form.Circle(W * 0.8, H * 0.88, W * 0.3, hills, 0.45);
  const Colour ground{16, 20, 34};
  form.FillColor = ground;
  // Drawn after the hills, so it covers their lower parts below 0.8·H.
  form.Box(0, H * 0.8, W, H, ground);
}

Canvas RenderSnowfall(SnowfallKind kind, const SnowRenderOptions& options) {
  HeadlessHost host;
  Saver saver(host);
  // Seeded first, so the same seed gives the same picture.
  saver.rnd.Seed(options.seed);
  PrepareSnowSaver(saver, options.clientWidth, options.clientHeight);
  host.SetScreen(&saver.form);
  saver.settings.FlakeCount = options.flakeCount;
  saver.settings.SnowDelay = options.snowDelay;
  saver.settings.WindSpeed = options.windSpeed;
  saver.settings.PauseLength = options.pauseLength;
  PaintDarkTestScene(saver);
  if (kind == SnowfallKind::Sticky)
    StickySnowfall(saver);
  else
    FineSnowfall(saver);
  return saver.form;
}

}  // namespace hm
