/*
 * Finds the default screen's monitor rectangles with their DPI and recognises events that change
 * them. QueryMonitors takes the RandR 1.5 monitors or the Xinerama screens, whichever list is
 * longer, and falls back to the whole screen, so it never returns an empty list.
 * MonitorLayoutWatch reuses the same RandR version check to learn the event base, asks for layout
 * events when constructed, and sorts incoming events in IsLayoutEvent.
 */
#include "platform/x11/x11_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x11/server_dpi.h"

namespace hm {
namespace {

// RandR's first event number when the server has RandR 1.5 (monitors), else nothing.
std::optional<int> RandrMonitorEvents(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor))
    return std::nullopt;
  // Monitors arrived in RandR 1.5: a server at 1.4 yields nothing, while 1.5 or 2.0 passes.
  if (major < 1 || (major == 1 && minor < 5)) return std::nullopt;
  return eventBase;
}

std::vector<MonitorInfo> RandrMonitors(Display* display, std::optional<int> xftDpi) {
  std::vector<MonitorInfo> monitors;
  if (!RandrMonitorEvents(display)) return monitors;
  int count = 0;
  // True asks for the active monitors only.
  XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  if (!list) return monitors;
  const int screenDpi = ScreenDpi(display, xftDpi);
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = list[i];
    MonitorInfo info;
    // Right and bottom are one past the last pixel: a monitor at x 1920 with width 2560 spans 1920
    // to 4480.
    info.bounds = {m.x, m.y, m.x + m.width, m.y + m.height};
    info.primary = m.primary != 0;
    // A monitor's own millimetres are used only when it reports a physical height; otherwise it
    // takes the screen's DPI.
    info.dpi = m.mheight > 0 ? ServerDpi(xftDpi, m.height, m.mheight) : screenDpi;
    monitors.push_back(info);
  }
  XRRFreeMonitors(list);
  return monitors;
}

std::vector<MonitorInfo> XineramaMonitors(Display* display, std::optional<int> xftDpi) {
  std::vector<MonitorInfo> monitors;
  int eventBase = 0, errorBase = 0;
  if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) return monitors;
  int count = 0;
  XineramaScreenInfo* list = XineramaQueryScreens(display, &count);
  if (!list) return monitors;
  const int dpi = ScreenDpi(display, xftDpi);
  for (int i = 0; i < count; ++i) {
    const XineramaScreenInfo& s = list[i];
    MonitorInfo info;
    info.bounds = {s.x_org, s.y_org, s.x_org + s.width, s.y_org + s.height};
    info.primary = i == 0;  // Xinerama's first screen is the primary
    info.dpi = dpi;
    monitors.push_back(info);
  }
  XFree(list);
  return monitors;
}

}  // namespace

int ScreenDpi(Display* display, std::optional<int> xftDpi) {
  const int screen = DefaultScreen(display);
  return ServerDpi(xftDpi, DisplayHeight(display, screen), DisplayHeightMM(display, screen));
}

// Null when the server holds no resource string, which leaves Xft.dpi unset.
std::optional<int> ServerXftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  return resources ? XftDpi(resources) : std::nullopt;
}

std::vector<MonitorInfo> QueryMonitors(Display* display, std::optional<int> xftDpi) {
  std::vector<MonitorInfo> monitors = RandrMonitors(display, xftDpi);
  // A server that joins several X screens with Xinerama shows RandR only its first one;
  // on one screen Xinerama repeats RandR's monitors. So Xinerama's list wins when it is
  // the longer one.
  std::vector<MonitorInfo> screens = XineramaMonitors(display, xftDpi);
  // The comparison is strict, so on a tie RandR's list stays, with its per-monitor DPI and its
  // real primary flag.
  if (screens.size() > monitors.size()) monitors = std::move(screens);
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    MonitorInfo whole;
    whole.bounds = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    whole.primary = true;
    whole.dpi = ScreenDpi(display, xftDpi);
    monitors.push_back(whole);
  }
  return monitors;
}

MonitorLayoutWatch::MonitorLayoutWatch(Display* display)
    : display_(display), randrEvents_(RandrMonitorEvents(display)) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, StructureNotifyMask);
  if (randrEvents_)
    XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

bool MonitorLayoutWatch::IsLayoutEvent(XEvent& event) {
  // Only the root's own ConfigureNotify counts; the same event type for other windows is not a
  // layout change.
  if (event.type == ConfigureNotify) return event.xconfigure.window == DefaultRootWindow(display_);
  if (!randrEvents_) return false;
  if (event.type == *randrEvents_ + RRScreenChangeNotify) {
    // Updates Xlib's cached screen size, so DisplayWidth and DisplayHeight give the new layout
    // when QueryMonitors runs after this.
    XRRUpdateConfiguration(&event);
    return true;
  }
  // RRNotify carries the CRTC and output changes asked for at construction.
  return event.type == *randrEvents_ + RRNotify;
}

}  // namespace hm
