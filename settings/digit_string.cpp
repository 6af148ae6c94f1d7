/*
 * Reads one entry's digit from a digit string and writes values back as digits, one character
 * each.
 */
#include "settings/digit_string.h"

namespace hm {

std::optional<int> DigitOfEntry(std::string_view text, int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= text.size()) return std::nullopt;
  char c = text[static_cast<std::size_t>(entry)];
  if (c < '0' || c > '9') return std::nullopt;
  return c - '0';
}

std::string WriteDigitString(std::span<const int> digits) {
  std::string text;
  // Values are clamped, not checked: -3 writes "0", 12 writes "9".
  for (int d : digits) text += static_cast<char>('0' + (d < 0 ? 0 : d > 9 ? 9 : d));
  return text;
}

}  // namespace hm
