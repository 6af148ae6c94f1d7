/*
 * Splits and joins the "^"-terminated name list.
 */
#include "settings/name_list.h"

namespace hm {

std::vector<std::string> ReadNameList(std::string_view text, int lastEntry) {
  std::vector<std::string> names;
  std::string name;
  for (int i = 0; i <= lastEntry; ++i) {
    const std::size_t end = text.find('^');
    // Without another "^", name keeps its last value: "a^b^" read for entries 0 to 3 gives a, b,
    // b, b.
    if (end != std::string_view::npos) {
      name = std::string(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    names.push_back(name);
  }
  return names;
}

std::string WriteNameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    for (char c : name)
      if (c != '^') text += c;
    text += '^';
  }
  return text;
}

}  // namespace hm
