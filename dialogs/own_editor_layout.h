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

// The scene name dialog.
namespace name_ui {
inline constexpr int kClientWidthTwips = 3975;
inline constexpr int kClientHeightTwips = 1455;
enum Id : int { cmdOK = 1, cmdCancel = 500, Label1, txtName };
std::span<const ControlRow> Controls();
}  // namespace name_ui

// The ornaments dialog.
namespace ornaments_ui {
inline constexpr const char* kCaption = "Ornaments";
inline constexpr int kClientWidthTwips = 2895;
inline constexpr int kClientHeightTwips = 6495;
enum Id : int {
  Frame1 = 600, Image1,
  Check1First = 610,  // the id of box 0 of the Check1 array: Check1(j) is Check1First + j
  chkBlink = 620, cmdOK, cmdCancel,
};
inline constexpr int Check1(int j) { return Check1First + j; }
// Where the picture shows ornament j beside its box: the box's top inside the frame.
int CheckTop(int j);
std::span<const ControlRow> Controls();
}  // namespace ornaments_ui

// The background tip.
namespace tip_ui {
inline constexpr int kClientWidthTwips = 5415;
inline constexpr int kClientHeightTwips = 2310;
// Command1 is both the default and the cancel button: Enter and Esc press it.
enum Id : int { Command1 = 1, cmdOK = 700, Picture1, lblTipText, Frame1, Option1First = 710, chkLoadTips = 720 };
// Option1(i): the id of button i of the Option1 array.
inline constexpr int Option1(int i) { return Option1First + i; }
std::span<const ControlRow> Controls();
}  // namespace tip_ui

}  // namespace hm
