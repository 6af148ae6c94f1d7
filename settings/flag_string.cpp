/*
 * Reads single flags and writes whole flag strings.
 */
#include "settings/flag_string.h"

namespace hm {

bool FlagSet(std::string_view text, int flag) {
  // An out-of-range index, negative included, counts as set.
  if (flag < 0 || static_cast<std::size_t>(flag) >= text.size()) return true;
  return text[static_cast<std::size_t>(flag)] != '0';
}

std::string WriteFlagString(std::span<const bool> flags) {
  std::string text;
  for (bool f : flags) text += f ? '1' : '0';
  return text;
}

}  // namespace hm
