#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// The name list "Names": the names of the user entries in order, each followed by "^".

// The names of entries 0 to lastEntry, as every reader of the list sees them: the text
// before each "^" in turn. Text after the last "^" is no name (the editor ends every name
// with one); an entry beyond the names read repeats the last name read, or is empty when
// none was.
std::vector<std::string> ReadNameList(std::string_view text, int lastEntry);

// Each name followed by "^". A "^" inside a name would split it in two when read back, so
// it is left out.
std::string WriteNameList(const std::vector<std::string>& names);

}  // namespace hm
