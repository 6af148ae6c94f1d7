#pragma once
#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "host/monitor_layout.h"

namespace hm {

// The monitors of the display's default screen in root-window coordinates, each with its
// DPI (Xft.dpi when given, else its own millimetres, else the screen's): the RandR 1.5
// monitors, or the Xinerama screens where they are more (several X screens joined by
// Xinerama, of which RandR sees the first alone), else the screen itself.
std::vector<MonitorInfo> QueryMonitors(Display* display, std::optional<int> xftDpi);

// The DPI of the display's default screen: Xft.dpi, else its size in millimetres.
int ScreenDpi(Display* display, std::optional<int> xftDpi);

// Xft.dpi from the server's resource string, when it is set.
std::optional<int> ServerXftDpi(Display* display);

// Asks for the events that tell of a new monitor layout (the root window's ConfigureNotify,
// which a new RandR monitor also sends, and RandR's screen, CRTC and output notices) and
// tells them from others.
class MonitorLayoutWatch {
 public:
  explicit MonitorLayoutWatch(Display* display);
  bool IsLayoutEvent(XEvent& event);

 private:
  Display* display_;
  std::optional<int> randrEvents_;
};

}  // namespace hm
