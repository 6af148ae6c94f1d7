#pragma once
#include <span>

#include "dialogs/control_layout.h"

namespace hm::about {

enum Id : int { cmdOK = 1, lblTitle = 100, LblVersion, lblNotice, lblWeb, lblEmail };

// The About box's client area: its outer size less a fixed border and a caption bar.
inline constexpr int kClientWidthTwips = 3255;
inline constexpr int kClientHeightTwips = 3945;
inline constexpr const char* kTitleFontFace = "Times New Roman";
inline constexpr double kTitleFontPoints = 14.25;

std::span<const ControlRow> Controls();

}  // namespace hm::about
