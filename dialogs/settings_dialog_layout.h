#pragma once
#include <span>

#include "dialogs/control_layout.h"

namespace hm {

// The settings dialog's window, controls and menus.
namespace settings_ui {

inline constexpr const char* kCaption = "Hollowmere Screensaver";
// The client area holds every control with the 120-twip margin of the top and left edges
// on all sides (the Snow frame ends at 5775 twips).
inline constexpr int kClientWidthTwips = 5175;
inline constexpr int kClientHeightTwips = 5895;

enum Id : int {
  cmdOK = 1,  // the system's OK and Cancel, so Enter and Esc reach them
  cmdCancel = 2,
  frmSaver = 100, lblScene, cmbSaver,
  Frame1, Label4, txtDraw, sldDraw, Label9, Label14,
  Timer, Label1, txtPause, sldPause, Label15, Label16,
  Snow, Label13, txtFlakes, sldFlake, Label12, Label10,
  Label3, txtWind, Label11, sldWind, Label7, Label8,
  Label2, txtSpeed, sldSpeed, Label6, Label5,
  frmRandom, lstRandom, cmdOwn,
  // Menu items.
  menuDefault = 200, menuContents, menuMoreSS, menuAbout,
  // "Picture Scale": the item of scale s is menuScaleAutomatic + s (0 automatic, 1 actual
  // pixels, 2 to 4 that factor).
  menuScaleAutomatic = 210, menuScaleActual, menuScale2, menuScale3, menuScale4,
  menuEveryMonitor = 220, menuPrimaryMonitor,
};

// In creation order, which is also the Tab order: the scene box, the bars top to bottom,
// the random list, then the buttons.
std::span<const ControlRow> Controls();

}  // namespace settings_ui
}  // namespace hm
