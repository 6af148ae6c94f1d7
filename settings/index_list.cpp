/*
 * Parses and writes ">"-terminated lists of 16-bit values; reading walks the text one entry at a
 * time and can wrap to a restart list when the text runs out.
 */
#include "settings/index_list.h"

namespace hm {

std::optional<std::int16_t> ParseIndexEntry(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool minus = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    minus = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping past 32768 keeps the sum from overflowing on long digit runs yet lets "-32768"
    // through; "40000" fails here.
    if (value > 32768) return std::nullopt;
  }
  if (minus) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

void ReadIndexList(std::string_view text, int count, std::span<std::int16_t> columns,
                   std::string_view restartList) {
  // Restarting needs at least one ">" in the restart list; without one, running out simply ends
  // reading.
  const bool canRestart = restartList.find('>') != std::string_view::npos;
  for (int i = 0; i < count; ++i) {
    std::size_t end = text.find('>');
    if (end == std::string_view::npos) {
      if (!canRestart) return;
      text = restartList;
      end = text.find('>');
    }
    std::optional<std::int16_t> value = ParseIndexEntry(text.substr(0, end));
    // Each entry is consumed even when it does not convert or falls past the table, so later
    // entries stay aligned with their indexes.
    if (value && static_cast<std::size_t>(i) < columns.size()) columns[i] = *value;
    text.remove_prefix(end + 1);
  }
}

std::string WriteIndexList(std::span<const std::int16_t> values) {
  std::string text;
  for (std::int16_t v : values) text.append(std::to_string(v)).append(">");
  return text;
}

}  // namespace hm
