#pragma once
// User scenes written into an in-memory settings file the way the editor stores them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/headless/headless_saver.h"
#include "scenery/user_choices.h"
#include "settings/settings_keys.h"

namespace hm::testing {

struct UserEntry {
  int snow = kSnowNone;
  int background = kBackgroundNone;
  int sky = 2;
  std::vector<int> options{};       // the option indexes that are on
  std::vector<int> ornaments{};     // the ornament kinds that are on
  bool blink = false;
  std::array<int, 5> trees{};      // Birch, Fir, Leaf, Poplar, Holiday: 0 to 3 each
};

inline std::string FlagsOn(int count, const std::vector<int>& on) {
  std::string text(static_cast<std::size_t>(count), '0');
  for (int i : on) text[static_cast<std::size_t>(i)] = '1';
  return text;
}

// Entries 0, 1, ... of the editor; SaverModule names the first unless `scene` is given.
inline void WriteUserEntries(MemoryProfile& p, const std::vector<UserEntry>& entries, int scene = 9) {
  auto digits = [&](auto value) {
    std::string text;
    for (const UserEntry& e : entries) text += static_cast<char>('0' + value(e));
    return text;
  };
  p.keys[key::SaverModule] = std::to_string(scene);
  p.keys[key::ListCount] = std::to_string(entries.size() - 1);
  p.keys[key::AllOptsB] = digits([](const UserEntry& e) { return e.snow; });
  p.keys[key::AllOptsG] = digits([](const UserEntry& e) { return e.background; });
  p.keys[key::AllOptsS] = digits([](const UserEntry& e) { return e.sky; });
  p.keys[key::Blink] = digits([](const UserEntry& e) { return e.blink ? 1 : 0; });
  for (int kind = 0; kind < 5; ++kind)
    p.keys[key::TreeCounts[kind]] = digits([kind](const UserEntry& e) { return e.trees[std::size_t(kind)]; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    p.keys[key::Options(int(i))] = FlagsOn(14, entries[i].options);
    p.keys[key::Ornaments(int(i))] = FlagsOn(9, entries[i].ornaments);
  }
}

}  // namespace hm::testing
