#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// The name list "Names": the names of the user entries in order, each followed by "^".

// The names in order. Text after the last "^" (a list cut short) counts as one more name.
std::vector<std::string> ReadNameList(std::string_view text);

// Each name followed by "^". A "^" inside a name would split it in two when read back, so
// it is left out.
std::string WriteNameList(const std::vector<std::string>& names);

}  // namespace hm
