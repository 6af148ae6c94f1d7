#pragma once
// The command line of the native saver on X11, and where its settings file lives. Both are
// plain rules over text, so they are built and tested without a display.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// Where the saver paints.
enum class DrawTarget {
  StandaloneWindow,  // a resizable window of its own, for trying it out
  Root,              // --root: the root window
  Window,            // --window-id ID, or the window XScreenSaver names in XSCREENSAVER_WINDOW
};

struct SaverOptions {
  DrawTarget target = DrawTarget::StandaloneWindow;
  unsigned long windowId = 0;  // with DrawTarget::Window
  // One-run overrides of the settings file: the scene index ("SaverModule"; Random is any
  // index that names no scene), the pause in seconds and the drawing speed.
  std::optional<std::int32_t> scene, pause, draw;
  // --scale: the picture scale for this run ("PixelScale": 0 automatic, 1 to 4 that factor).
  std::optional<std::int32_t> scale;
  bool help = false;
};

struct SaverOptionsParse {
  bool ok = false;
  std::string error;  // what was wrong, when not ok
  SaverOptions options;
};

// The scene index that --scene random stands for: one that names no scene, which the
// settings load turns into Random whatever the number of user scenes.
inline constexpr std::int32_t kRandomSceneOverride = -1;
inline constexpr std::int32_t kLastSceneIndex = 19;  // Random with ten user scenes

// Arguments without the program name. xscreensaverWindow is the value of the
// XSCREENSAVER_WINDOW environment variable when it is set: XScreenSaver starts its display
// modes with --root and names the window to paint in there, so it takes the place of the
// root window; an explicit --window-id wins over both.
SaverOptionsParse ParseSaverArguments(std::span<const std::string_view> args,
                                      std::optional<std::string_view> xscreensaverWindow);

// A window id as X11 programs print them: decimal, or hexadecimal after "0x". Zero and
// values beyond 32 bits name no window.
std::optional<unsigned long> ParseWindowId(std::string_view text);

std::string SaverUsage();

// The settings file: $XDG_CONFIG_HOME/hollowmere/CONTROL.INI, or with XDG_CONFIG_HOME unset,
// empty or relative (which the base-directory rules say to ignore),
// $HOME/.config/hollowmere/CONTROL.INI. Nothing when neither names an absolute folder: the
// saver then runs on the defaults rather than on a file relative to wherever it started.
std::optional<std::filesystem::path> SettingsFileLocation(std::optional<std::string_view> xdgConfigHome,
                                                          std::optional<std::string_view> home);

}  // namespace hm
