/*
 * Reads the user-entry count and names from the settings section.
 */
#include "settings/user_entries.h"

#include <algorithm>

#include "settings/name_list.h"
#include "settings/settings_keys.h"

namespace hm {

// A stored ListCount of 12 reads as 9, and one of -1 reads as 0.
int ReadLastOwnEntry(ProfileStore& profile) {
  return std::clamp<int>(profile.ReadInt(key::ListCount, defaults::ListCount), range::ListCountMin,
                         range::ListCountMax);
}

std::vector<std::string> ReadEntryNames(ProfileStore& profile, int lastEntry) {
  return ReadNameList(profile.ReadWholeString(key::Names, defaults::Names), lastEntry);
}

}  // namespace hm
