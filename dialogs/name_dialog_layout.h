#pragma once
#include <span>

#include "dialogs/control_layout.h"

namespace hm {

// The scene name dialog's window and controls.
namespace name_ui {
inline constexpr int kClientWidthTwips = 3975;
inline constexpr int kClientHeightTwips = 1455;
enum Id : int { cmdOK = 1, cmdCancel = 500, Label1, txtName };
std::span<const ControlRow> Controls();
}  // namespace name_ui

}  // namespace hm
