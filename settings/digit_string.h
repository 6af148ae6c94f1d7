#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// Digit strings: one decimal digit per user entry, entry 0 first.

// The digit of user entry `entry`; nothing when the character is missing or no digit.
std::optional<int> DigitOfEntry(std::string_view text, int entry);

// One digit per value (each 0 to 9).
std::string WriteDigitString(std::span<const int> digits);

}  // namespace hm
