#include "settings/name_list.h"

namespace hm {

std::vector<std::string> ReadNameList(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    std::size_t end = text.find('^');
    if (end == std::string_view::npos) {
      names.emplace_back(text);
      break;
    }
    names.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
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
