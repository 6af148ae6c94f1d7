#pragma once
#include <span>

#include "dialogs/control_layout.h"
#include "settings/scene_settings.h"

namespace hm {

// The "Make Your Own" editor's window, controls and menus.
namespace own_ui {

inline constexpr const char* kCaption = "Make Your Own";
// Every control with the 120-twip margin of the top and left edges on all sides.
inline constexpr int kClientWidthTwips = 4575;
inline constexpr int kClientHeightTwips = 6015;
inline constexpr const char* kOrnamentsFace = "Arial";
inline constexpr double kOrnamentsPoints = 9;

enum Id : int {
  // OK and Cancel are not the system's IDOK and IDCANCEL: the editor has no default or
  // cancel button, so Enter and Esc press neither.
  Frame5 = 300, cmbOwn,
  frmTrees, lblBirch, LblFir, lblLeaf, lblPop, lblHoli, ListBirch, ListFir, ListLeaf, ListPop, ListHoli,
  frmSnow, cmbSnow,
  Frame4, cmbSky,
  Frame3, Frame2, CmbGrass, Frame1,
  OptC0 = 340,  // OptC(k) is OptC0 + k
  cmdOrn = 360, cmdOK, cmdCancel,
  // Menu items.
  mnuNew = 400, mnuSave, mnuSaveAs, mnuRename, mnuDelete, mnuDelAll, mnuTopics,
};

inline constexpr int OptC(int k) { return OptC0 + k; }
// The tree lists by tree kind (0 Birch, 1 Fir, 2 Leaf, 3 Poplar, 4 Holiday).
inline constexpr int kTreeLists[kTreeKinds] = {ListBirch, ListFir, ListLeaf, ListPop, ListHoli};

inline constexpr const char* kTreeItems[] = {"0", "1", "2", "3"};
inline constexpr const char* kSnowItems[] = {"Sticky", "Fine", "None"};
inline constexpr const char* kSkyItems[] = {"Dawn", "Daylight", "Sunset", "Twilight", "Tempest", "Whiteout"};
inline constexpr const char* kBackgroundItems[] = {"Mountain", "Rolling Snow", "Snow", "Solstice", "None"};

// In creation order, which is also the Tab order: the scene box, the trees, snow, sky, the
// elements, the background, the extras, then the buttons.
std::span<const ControlRow> Controls();

}  // namespace own_ui

}  // namespace hm
