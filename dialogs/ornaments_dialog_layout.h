#pragma once
#include <span>

#include "dialogs/control_layout.h"

namespace hm {

// The ornaments dialog's window and controls.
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

}  // namespace hm
