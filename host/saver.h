#pragma once
#include <array>
#include <cstdint>

#include "host/decoration_state.h"
#include "host/host.h"
#include "host/random.h"
#include "host/scene_flags.h"
#include "host/startup_state.h"
#include "host/tree_state.h"
#include "settings/scene_settings.h"
#include "surface/canvas.h"

namespace hm {

class ProfileStore;
class FailureLogSink;

constexpr int kSheetCount = 4;  // 0 snowflakes, 1 ornaments, 2 holly, 3 star glint

// The saver window's drawing area, buffers and sprite sheets.
struct WindowState {
  std::int32_t ScreenWidth = 0, ScreenHeight = 0;  // largest x and y of the drawing area
  std::int32_t HalfWidth = 0, HalfHeight = 0;
  std::array<std::int16_t, kSheetCount> SheetColumns{1, 2, 0, 0};  // cell columns minus one
  std::array<std::int16_t, kSheetCount> SheetRows{1, 2, 0, 0};     // cell rows minus one
  std::int16_t CellLeft[3][kSheetCount]{};                         // [column][sheet]
  std::int16_t CellTop[3][kSheetCount]{};                          // [row][sheet]
  std::array<std::int32_t, kSheetCount> CellWidth{}, CellHeight{};
  std::int32_t ColorCount = 0;
  bool PaletteDisplay = false;
};

// Everything one saver process holds. Painters take it by reference.
struct Saver {
  explicit Saver(Host& h) : host(h) {}
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  Host& host;
  ProfileStore* profile = nullptr;       // the settings file; none in preview
  FailureLogSink* failureLog = nullptr;  // where a failing tick reports
  Random rnd;

  Canvas form;       // frmScrSave's image: what the user sees
  Canvas picbuffer;  // work buffer in which one sprite cell is composed
  Canvas picscrcap;  // screen copy: the finished scene without flakes
  std::array<Canvas, kSheetCount> picsource;  // the sprite sheets
  std::array<Canvas, kSheetCount> mask;       // white where the sheet shows its key colour
  Canvas ImgBack;                             // the preview's landscape

  StartupState start;
  WindowState window;
  SceneSettings settings;
  SceneFlags flags;
  DecorationState decor;
  TreeState trees;
  bool tickRunning = false;  // ticks never nest
  // When set, the tick runs this step instead of the scene script of SceneIndex: the
  // cycle's tests drive the scene protocol without painting whole scenes.
  void (*sceneStepOverride)(Saver&) = nullptr;

  // One uniform random number in [0, 1). The generator's single-precision value, widened
  // (exactly) so that the formulas around it are worked out in double: in float, a sum
  // like 220 + 10 x Rnd is rounded before CInt sees it and can come out one off.
  double Rnd() { return rnd.Next(); }
};

}  // namespace hm
