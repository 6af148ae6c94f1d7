/*
 * Turns the saver's command line into SaverOptions by looking each argument up in a static table
 * of rows. Each row holds a name, whether it takes a value, a function that applies that value,
 * and the message given when it fails. ParseSaverArguments walks the arguments in order and stops
 * at the first unknown option, missing value or rejected value. Afterwards XSCREENSAVER_WINDOW may
 * redirect the target, unless --window-id was given. SaverUsage builds the help text from the same
 * ranges, and SettingsFileLocation picks the folder from the XDG and home variables.
 */
#include "platform/x11/saver_options.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "settings/profile_store.h"
#include "settings/scene_presets.h"
#include "settings/settings_keys.h"

namespace hm {
namespace {

// The whole text must be a number: from_chars takes a leading minus but no plus sign or spaces,
// and trailing characters (as in "5s") or a value beyond 32 bits fail.
bool ParseInt(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A whole number within [lo, hi] into an optional setting.
std::function<bool(SaverOptions&, std::string_view)> Ranged(std::optional<std::int32_t> SaverOptions::*field,
                                                             std::int32_t lo, std::int32_t hi) {
  // The lambda captures the member pointer and the bounds by value, so it outlives this call; a
  // rejected value such as hi + 1 leaves the field as it was and fails.
  return [=](SaverOptions& o, std::string_view v) {
    std::int32_t n = 0;
    if (!ParseInt(v, n) || n < lo || n > hi) return false;
    o.*field = n;
    return true;
  };
}

// valueError is the message for a missing or rejected value; rows without a value keep it empty,
// since their apply never fails.
struct OptionRow {
  std::string_view name;  // also accepted with a single dash, as XScreenSaver writes them
  bool takesValue;
  std::function<bool(SaverOptions&, std::string_view)> apply;
  std::string valueError;
};

// The texts below take their numbers from the ranges the dialogs share (settings_keys.h).
std::string N(std::int32_t n) { return std::to_string(n); }
// Built once from the shared range constants, so the help text and the error messages quote the
// same bounds.
const std::string kPauseRange = N(range::PauseMin) + " to " + N(range::PauseMax);
const std::string kDrawRange = N(range::DrawMin) + " (fast) to " + N(range::DrawMax) + " (slow)";

// A function-local static, built on first use and shared by every later lookup, so FindOption can
// hand out pointers into it.
const std::vector<OptionRow>& Options() {
  static const std::vector<OptionRow> rows = {
      {"--root", false, [](SaverOptions& o, std::string_view) {
         // A window named with --window-id wins, whatever the order.
         if (o.target != DrawTarget::Window) o.target = DrawTarget::Root;
         return true;
       }, ""},
      {"--window-id", true,
       [](SaverOptions& o, std::string_view v) {
         // A later --root leaves this target alone, and a second --window-id replaces the id.
         auto id = ParseWindowId(v);
         if (!id) return false;
         o.windowId = *id;
         o.target = DrawTarget::Window;
         return true;
       },
       "--window-id wants a window id (decimal or 0x hexadecimal)"},
      {"--scene", true,
       [](SaverOptions& o, std::string_view v) {
         // random becomes -1, which Ranged would reject as below 0, so it is checked first.
         if (v == "random") {
           o.scene = kRandomSceneOverride;
           return true;
         }
         return Ranged(&SaverOptions::scene, 0, kLastSceneIndex)(o, v);
       },
       "--scene wants a scene from 0 to " + N(kLastSceneIndex) + " (0 to " + N(kBuiltInSceneCount - 1) +
           " the built-in scenes, " + N(kBuiltInSceneCount) + " and above user scenes) or random"},
      {"--pause", true, Ranged(&SaverOptions::pause, range::PauseMin, range::PauseMax),
       "--pause wants seconds from " + kPauseRange},
      {"--draw", true, Ranged(&SaverOptions::draw, range::DrawMin, range::DrawMax),
       "--draw wants a drawing speed from " + kDrawRange},
      {"--scale", true,
       [](SaverOptions& o, std::string_view v) {
         // auto is stored as 0, which the range from 1 would otherwise reject.
         if (v == "auto") {
           o.scale = 0;
           return true;
         }
         return Ranged(&SaverOptions::scale, 1, range::PixelScaleMax)(o, v);
       },
       "--scale wants auto or a picture scale from 1 to 4"},
      {"--help", false, [](SaverOptions& o, std::string_view) {
         o.help = true;
         return true;
       }, ""},
  };
  return rows;
}

const OptionRow* FindOption(std::string_view arg) {
  // "-root" and "--root" are the same option.
  if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-') {
    // substr(1) drops one of the two dashes, so "-root" matches "--root"; a single "-" and
    // anything starting with two dashes take the exact match below.
    for (const OptionRow& row : Options())
      if (row.name.substr(1) == arg) return &row;
    return nullptr;
  }
  for (const OptionRow& row : Options())
    if (row.name == arg) return &row;
  return nullptr;
}

}  // namespace

std::optional<unsigned long> ParseWindowId(std::string_view text) {
  int base = 10;
  // Only the prefix followed by at least one digit switches to base 16: "0x" alone stays decimal
  // and fails at the 'x'. "-5" fails as well, since from_chars takes no minus for an unsigned
  // type.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // X resource ids are 29-bit values; anything beyond 32 bits is no id at all.
  if (value == 0 || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(value);
}

SaverOptionsParse ParseSaverArguments(std::span<const std::string_view> args,
                                      std::optional<std::string_view> xscreensaverWindow) {
  SaverOptionsParse result;
  SaverOptions& o = result.options;
  // An option given twice is applied twice, so the last value wins. A value is taken from the next
  // argument whatever it looks like, so "--pause --draw" reads "--draw" as the pause and fails.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = FindOption(args[i]);
    if (!row) {
      result.error = "unknown option " + std::string(args[i]);
      return result;
    }
    std::string_view value;
    if (row->takesValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(row->valueError);
        return result;
      }
      value = args[++i];
    }
    if (!row->apply(o, value)) {
      result.error = std::string(row->valueError);
      return result;
    }
  }
  // Checked after the loop so that a --window-id anywhere on the line keeps its window; a variable
  // that names no window is an error even with --root.
  if (o.target != DrawTarget::Window && xscreensaverWindow) {
    auto id = ParseWindowId(*xscreensaverWindow);
    if (!id) {
      result.error = "XSCREENSAVER_WINDOW names no window: " + std::string(*xscreensaverWindow);
      return result;
    }
    o.target = DrawTarget::Window;
    o.windowId = *id;
  }
  result.ok = true;
  return result;
}

std::string SaverUsage() {
  // The built-in scenes by number, wrapped under the option's text.
  std::string scenes = "  --scene N       show scene N for this run:";
  std::size_t lineStart = 0;
  for (int i = 0; i < kBuiltInSceneCount; ++i) {
    const std::string item = " " + N(i) + " " + kBuiltInSceneNames[static_cast<std::size_t>(i)] + ",";
    // The wrap comes before an item that would take the line past 80 columns. lineStart is set 17
    // back from the end so that the continuation indent counts toward the new line's length.
    if (scenes.size() - lineStart + item.size() > 80) {
      scenes += "\n                 ";
      lineStart = scenes.size() - 17;
    }
    scenes += item;
  }
  scenes += "\n                  " + N(kBuiltInSceneCount) + " and above the scenes made in Make Your Own; random: Random\n";
  return "usage: hollowmere [--root | --window-id ID] [--scene N|random] [--pause S] [--draw N]\n"
         "                  [--scale auto|1|2|3|4]\n"
         "  with neither --root nor --window-id it opens a window of its own; a key, a click,\n"
         "  a jump of the mouse or closing that window ends it\n"
         "  --root          paint on the root window: a scene of its own on every monitor\n"
         "                  (RandR monitors or Xinerama screens), or with Monitors=0 in the\n"
         "                  settings file on the primary alone, the others black\n"
         "  --window-id ID  paint in that window (decimal or 0x hexadecimal); XScreenSaver\n"
         "                  names its window in XSCREENSAVER_WINDOW instead\n" +
         scenes + "  --pause S       seconds the finished picture stands, " + kPauseRange + "\n" +
         "  --draw N        drawing speed, " + kDrawRange + "\n" +
         "  --scale S       picture scale: each pixel of the scene an S x S block (1 to 4,\n"
         "                  1 actual pixels); auto: from the X server's DPI (Xft.dpi, else\n"
         "                  the screen's size in millimetres) and the height, 2 on a\n"
         "                  3840 x 2160 monitor; without it, PixelScale in the settings\n"
         "                  file (0 automatic, the default)\n" +
         "  Settings: $XDG_CONFIG_HOME/hollowmere/CONTROL.INI (default ~/.config/hollowmere/),\n"
         "  section [Screen Saver.Hollowmere], as the Windows saver keeps them; the options\n"
         "  above override it for one run.\n";
}

// lexically_normal removes "." and ".." parts and doubled slashes without touching the file
// system; an XDG_CONFIG_HOME of "/a/b/" gives "/a/b/hollowmere/" followed by the settings file
// name.
std::optional<std::filesystem::path> SettingsFileLocation(std::optional<std::string_view> xdgConfigHome,
                                                          std::optional<std::string_view> home) {
  auto absolute = [](std::optional<std::string_view> dir) {
    // Only a non-empty text starting with '/' counts, so an unset, empty or relative
    // XDG_CONFIG_HOME falls back to HOME.
    return dir && !dir->empty() && dir->front() == '/';
  };
  std::filesystem::path folder;
  if (absolute(xdgConfigHome))
    folder = std::filesystem::path(*xdgConfigHome);
  else if (absolute(home))
    folder = std::filesystem::path(*home) / ".config";
  else
    return std::nullopt;
  return (folder / "hollowmere" / kSettingsFile).lexically_normal();
}

}  // namespace hm
