/*
 * Keeps the user scene records in memory and moves them to and from the settings profile. Most
 * fields are stored across all entries in one key, one digit per entry: snow, background, sky,
 * blink and each tree kind. Options and ornaments get a flag string per entry, under a key indexed
 * by that entry. Reading sizes the store from ListCount before filling it. Writing works on a
 * copy, so trimming ornaments and blink leaves the caller's records as they were.
 */
#include "dialogs/own_scene_store.h"

#include <algorithm>

#include "settings/digit_string.h"
#include "settings/flag_string.h"
#include "settings/name_list.h"
#include "settings/settings_keys.h"
#include "settings/user_entries.h"

namespace hm {

// A negative s counts as 0, so the extent is always at least 1; s = 3 gives four zeroed records.
void OwnSceneStore::ReDimArray(int s) { records_.assign(static_cast<std::size_t>(std::max(s, 0) + 1), OwnEntry{}); }

void OwnSceneStore::ReDimBakup(int s) {
  records_.resize(static_cast<std::size_t>(std::max(s, 0) + 1));
  // When shrinking, resize keeps record s, so it is reset here too: from extent 5, s = 1 keeps
  // record 0 and zeroes record 1.
  records_.back() = OwnEntry{};
}

// Goes through at(), so an s+1 past the extent throws std::out_of_range.
void OwnSceneStore::AlterIni(int s) { (*this)[s] = (*this)[s + 1]; }

void OwnSceneStore::ShiftDown(int deleted, int oldCount) {
  // With deleted = 1 and oldCount = 4, records 2 and 3 move to 1 and 2, and record 3 stays behind
  // as a stale copy. The extent must reach oldCount.
  for (int i = deleted; i <= oldCount - 2; ++i) AlterIni(i);
}

namespace {

// The digit of each entry 0 .. last; a missing or non-digit character leaves the field 0.
template <typename Field>
void ReadDigits(ProfileStore& profile, const char* key, const char* defaultValue, OwnSceneStore& records,
                int last, Field field) {
  std::string text = profile.ReadString(key, defaultValue);
  for (int e = 0; e <= last; ++e)
    if (auto digit = DigitOfEntry(text, e)) field(records[e]) = static_cast<std::int16_t>(*digit);
}

template <std::size_t N>
void ReadFlags(ProfileStore& profile, const std::string& key, const char* defaultValue,
               std::array<std::int16_t, N>& flags) {
  std::string text = profile.ReadString(key, defaultValue);
  for (std::size_t k = 0; k < N; ++k) flags[k] = FlagSet(text, static_cast<int>(k)) ? 1 : 0;
}

template <typename Field>
std::string Digits(const OwnSceneStore& records, int count, Field field) {
  std::vector<int> digits;
  // count must not exceed the extent, since each record is read through at().
  for (int e = 0; e < count; ++e) digits.push_back(field(records[e]));
  return WriteDigitString(digits);
}

template <std::size_t N>
std::string Flags(const std::array<std::int16_t, N>& values) {
  std::array<bool, N> flags{};
  // Any nonzero stored value is written as a set flag.
  for (std::size_t k = 0; k < N; ++k) flags[k] = values[k] != 0;
  return WriteFlagString(flags);
}

}  // namespace

OwnScenesOnFile ReadOwnScenes(ProfileStore& profile) {
  OwnScenesOnFile file;
  file.lastEntry = ReadLastOwnEntry(profile);
  const int last = file.lastEntry;
  file.records.ReDimArray(last);

  file.names = ReadEntryNames(profile, last);

  file.ownChoice = profile.ReadInt(key::OwnChoice, defaults::OwnChoice);

  ReadDigits(profile, key::AllOptsB, defaults::AllOptsB, file.records, last,
             [](OwnEntry& e) -> std::int16_t& { return e.snow; });
  ReadDigits(profile, key::AllOptsG, defaults::AllOptsG, file.records, last,
             [](OwnEntry& e) -> std::int16_t& { return e.background; });
  ReadDigits(profile, key::AllOptsS, defaults::AllOptsS, file.records, last,
             [](OwnEntry& e) -> std::int16_t& { return e.sky; });
  for (int i = 0; i <= last; ++i) ReadFlags(profile, key::Options(i), defaults::Options, file.records[i].options);
  for (int i = 0; i <= last; ++i)
    ReadFlags(profile, key::Ornaments(i), defaults::Ornaments, file.records[i].ornaments);
  ReadDigits(profile, key::Blink, defaults::Blink, file.records, last,
             [](OwnEntry& e) -> std::int16_t& { return e.blink; });
  for (int kind = 0; kind < kTreeKinds; ++kind)
    ReadDigits(profile, key::TreeCounts[kind], defaults::TreeCount, file.records, last,
               [kind](OwnEntry& e) -> std::int16_t& { return e.trees[static_cast<std::size_t>(kind)]; });

  // Any nonzero Tip value counts as off.
  file.tipOff = profile.ReadInt(key::Tip, 0) != 0;
  return file;
}

std::optional<std::string> WriteOwnScenes(ProfileStore& profile, const std::vector<std::string>& names,
                                          int current, const OwnSceneStore& stored) {
  OwnSceneStore records = stored;
  const int count = static_cast<int>(names.size());
  std::optional<std::string> failed;
  auto write = [&](const std::string& key, const std::string& value) {
    // After the first failure no further WriteString runs, and failed keeps that first key.
    if (!failed && !profile.WriteString(key, value)) failed = key;
    return !failed;
  };

  // The saver's scene index is the entry plus 9, so entry 0 is stored as 9.
  write(key::SaverModule, std::to_string(current + 9));
  // ListCount holds the last index, the value ReadOwnScenes reads back as lastEntry; an empty
  // names list stores -1.
  write(key::ListCount, std::to_string(count - 1));
  write(key::OwnChoice, std::to_string(current));
  write(key::Names, WriteNameList(names));
  write(key::AllOptsB, Digits(records, count, [](const OwnEntry& e) { return int{e.snow}; }));
  write(key::AllOptsS, Digits(records, count, [](const OwnEntry& e) { return int{e.sky}; }));
  write(key::AllOptsG, Digits(records, count, [](const OwnEntry& e) { return int{e.background}; }));
  for (int i = 0; i < count; ++i) write(key::Options(i), Flags(records[i].options));

  // Ornaments and blink only mean something on fir and Holiday trees.
  for (int i = 0; i < count; ++i)
    if (!records[i].HasFirOrHoliday()) records[i].ornaments.fill(0);
  for (int i = 0; i < count; ++i) write(key::Ornaments(i), Flags(records[i].ornaments));
  for (int i = 0; i < count; ++i)
    if (!records[i].HasFirOrHoliday()) records[i].blink = 0;
  write(key::Blink, Digits(records, count, [](const OwnEntry& e) { return int{e.blink}; }));

  for (int kind = 0; kind < kTreeKinds; ++kind)
    write(key::TreeCounts[kind], Digits(records, count, [kind](const OwnEntry& e) {
            return int{e.trees[static_cast<std::size_t>(kind)]};
          }));
  return failed;
}

}  // namespace hm
