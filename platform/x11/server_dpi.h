#pragma once
// The X server's DPI as the picture scale reads it: plain rules over what Xlib reports, so
// they are tested without a display.
#include <optional>
#include <string_view>

namespace hm {

// The value of the "Xft.dpi" resource in the server's resource string (what
// XResourceManagerString gives: "name:\tvalue" lines), rounded to a whole number; nothing
// when it is missing or not a positive number. The last line naming it wins, as in the
// resource manager.
std::optional<int> XftDpi(std::string_view resources);

// The DPI a monitor is taken to have: Xft.dpi when the desktop set it (that is the scale
// the user chose), else its height in pixels over its height in millimetres, else 96.
int ServerDpi(std::optional<int> xftDpi, int heightPixels, int heightMillimetres);

}  // namespace hm
