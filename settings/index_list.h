#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// Index lists: one decimal value per settings index, each followed by ">".

// A list entry as a 16-bit value: optional blanks, an optional sign, decimal digits,
// optional blanks. Anything else does not convert.
std::optional<std::int16_t> ParseIndexEntry(std::string_view text);

// Reads entries for settings indexes 0 .. count - 1 into columns (entries for indexes
// beyond the table are read and dropped). An entry that does not convert leaves its
// column as it was. When the stored entries run out, the remaining columns keep their
// values, unless a restart list is given: reading then goes on from its first entry
// (again each time it runs out).
void ReadIndexList(std::string_view text, int count, std::span<std::int16_t> columns,
                   std::string_view restartList = {});

std::string WriteIndexList(std::span<const std::int16_t> values);

}  // namespace hm
