#pragma once
#include <span>

#include "dialogs/control_layout.h"

namespace hm {

// The background tip's window and controls.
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
