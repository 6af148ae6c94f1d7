/*
 * Reads and writes the two display settings as decimal text in the profile store; each key falls
 * back to its default on its own, so a bad scale leaves the monitor choice untouched.
 */
#include "settings/display_settings.h"

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_keys.h"

namespace hm {
namespace {

// A whole decimal number from min to max, with blanks around it; anything else is none.
std::optional<std::int32_t> WholeNumberIn(std::string_view text, std::int32_t min, std::int32_t max) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // More than nine digits could overflow the 32-bit sum, so such text is refused before the loop;
  // nine digits stay below one billion.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace

DisplaySettings ReadDisplaySettings(ProfileStore& store) {
  DisplaySettings d;
  d.PixelScale = WholeNumberIn(store.ReadString(key::PixelScale, ""), 0, range::PixelScaleMax)
                     .value_or(defaults::PixelScale);
  // Only "0" or "1" pass the range; "2" gives the default, and any nonzero result means true.
  d.EveryMonitor = WholeNumberIn(store.ReadString(key::Monitors, ""), 0, 1).value_or(defaults::Monitors) != 0;
  return d;
}

bool WriteDisplaySettings(ProfileStore& store, const DisplaySettings& d) {
  return store.WriteString(key::PixelScale, std::to_string(d.PixelScale)) &&
         store.WriteString(key::Monitors, d.EveryMonitor ? "1" : "0");
}

}  // namespace hm
