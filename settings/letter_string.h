#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// The letter string "Rand": one letter per settings index, "T" included in Random, "F" not.
// The never-saved default holds "1"s instead.

// The saver's reading: included unless the letter is "F" (a missing letter is included).
bool IncludedInRandom(std::string_view text, int index);
// The settings dialog's reading: included only when the letter is "T".
bool ShownAsIncluded(std::string_view text, int index);
// The letter is the "1" of the never-saved default.
bool IsUnsavedMarker(std::string_view text, int index);

// The saver's pool for indexes 0 .. count - 1. A text that excludes every index would
// leave Random nothing to draw; it gives the full pool instead.
std::vector<bool> RandomPoolOf(std::string_view text, int count);

std::string WriteLetterString(std::span<const bool> included);

}  // namespace hm
