#pragma once
#include <string>
#include <vector>

#include "settings/profile_store.h"

namespace hm {

// N, the stored "ListCount": the user entries beyond entry 0, within the editor's 0 to 9.
// The saver, the settings dialog and the editor read it here, so they count alike.
int ReadLastOwnEntry(ProfileStore& profile);

// The names of user entries 0 to lastEntry from "Names", read whole (ten names of 30
// characters run past a 255-character read) by the list's one rule (settings/name_list.h).
std::vector<std::string> ReadEntryNames(ProfileStore& profile, int lastEntry);

}  // namespace hm
