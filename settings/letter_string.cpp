/*
 * Reads the Rand letter string three ways, for the saver, the dialog and the unsaved default, and
 * writes inclusion flags back as T and F.
 */
#include "settings/letter_string.h"

#include <algorithm>

namespace hm {
namespace {

char LetterAt(std::string_view text, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return '\0';
  return text[static_cast<std::size_t>(index)];
}

}  // namespace

bool IncludedInRandom(std::string_view text, int index) { return LetterAt(text, index) != 'F'; }
bool ShownAsIncluded(std::string_view text, int index) { return LetterAt(text, index) == 'T'; }
bool IsUnsavedMarker(std::string_view text, int index) { return LetterAt(text, index) == '1'; }

std::vector<bool> RandomPoolOf(std::string_view text, int count) {
  std::vector<bool> pool(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) pool[static_cast<std::size_t>(i)] = IncludedInRandom(text, i);
  // With no index included, e.g. "FFF" for count 3, every entry becomes true; a count of 0 or less
  // gives an empty pool.
  if (std::find(pool.begin(), pool.end(), true) == pool.end()) pool.assign(pool.size(), true);
  return pool;
}

std::string WriteLetterString(std::span<const bool> included) {
  std::string text;
  for (bool in : included) text += in ? 'T' : 'F';
  return text;
}

}  // namespace hm
