#include "platform/headless/snow_render.h"

#include <algorithm>

#include "animation/snowfall.h"
#include "host/sprite_sheets.h"
#include "platform/headless/headless_host.h"

namespace hm {
namespace {

constexpr int kSheetSize = 10;
constexpr int kCellSize = 5;
// The largest sheet cell (the ornament cell): the work buffer holds any sprite.
constexpr int kBufferWidth = 26, kBufferHeight = 30;

// The snowflake sheet pixel by pixel: W white, b pale blue, . black.
constexpr const char* kSnowflakeRows[kSheetSize] = {
    ".WW...b...", "WbWW..WWb.", ".WW..bWW..", ".......b..", "..........",
    "W......b..", "......bWW.", ".....WWWWb", ".....WWWbb", "......bbbb",
};

void BuildSnowflakeSheet(Saver& saver) {
  Canvas& sheet = saver.picsource[0];
  Canvas& mask = saver.mask[0];
  sheet.Resize(kSheetSize, kSheetSize);
  mask.Resize(kSheetSize, kSheetSize);
  for (int y = 0; y < kSheetSize; ++y) {
    for (int x = 0; x < kSheetSize; ++x) {
      const char c = kSnowflakeRows[y][x];
      const Colour colour = c == 'W' ? kWhite : c == 'b' ? Colour{222, 239, 255} : kBlack;
      sheet.SetPixel(x, y, colour);
      mask.SetPixel(x, y, colour == kBlack ? kWhite : kBlack);  // the key colour is black
    }
  }
  WindowState& w = saver.window;
  w.CellLeft[0][0] = 0;
  w.CellLeft[1][0] = kCellSize;
  w.CellTop[0][0] = 0;
  w.CellTop[1][0] = kCellSize;
  w.CellWidth[0] = kCellSize;
  w.CellHeight[0] = kCellSize;
}

}  // namespace

std::optional<SnowfallKind> ParseSnowfallKind(std::string_view text) {
  if (text == "sticky") return SnowfallKind::Sticky;
  if (text == "fine") return SnowfallKind::Fine;
  return std::nullopt;
}

void PrepareSnowSaver(Saver& saver, int clientWidth, int clientHeight) {
  clientWidth = std::max(clientWidth, 1);
  clientHeight = std::max(clientHeight, 1);
  WindowState& w = saver.window;
  w.ScreenWidth = clientWidth - 1;
  w.ScreenHeight = clientHeight - 1;
  w.HalfWidth = w.ScreenWidth / 2;
  w.HalfHeight = w.ScreenHeight / 2;
  saver.form.Resize(clientWidth, clientHeight);
  saver.picscrcap.Resize(clientWidth, clientHeight);

  try {
    LoadSpriteSheets(saver);
  } catch (...) {
  }
  if (saver.picsource[0].Width() != kSheetSize || saver.mask[0].Width() != kSheetSize) BuildSnowflakeSheet(saver);
  if (saver.picbuffer.Width() < kBufferWidth || saver.picbuffer.Height() < kBufferHeight)
    saver.picbuffer.Resize(kBufferWidth, kBufferHeight);
}

void PaintDarkTestScene(Saver& saver) {
  Canvas& form = saver.form;
  const double W = saver.window.ScreenWidth, H = saver.window.ScreenHeight;
  form.Cls();
  form.DrawWidth = 1;
  // Sky in bands, darkest at the top.
  constexpr int kBands = 8;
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
  form.Box(0, H * 0.8, W, H, ground);
}

Canvas RenderSnowfall(SnowfallKind kind, const SnowRenderOptions& options) {
  HeadlessHost host;
  Saver saver(host);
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
