#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/profile_store.h"
#include "settings/scene_settings.h"

namespace hm {

inline constexpr int kMaxOwnEntries = 10;
inline constexpr int kNameLength = 30;
inline constexpr const char* kBaseSceneName = "Make Your Own";

// Positions of the editor's lists, as stored.
enum OwnSnow : std::int16_t { kSnowSticky = 0, kSnowFine = 1, kSnowNone = 2 };
enum OwnBackground : std::int16_t {
  kBackgroundMountain = 0,
  kBackgroundRollingSnow = 1,
  kBackgroundSnow = 2,
  kBackgroundSolstice = 3,
  kBackgroundNone = 4
};
enum OwnTree : int { kBirch = 0, kFir = 1, kLeaf = 2, kPoplar = 3, kHoliday = 4 };

// The 14 option flags of a user scene, by their place in "AllOptsC".
enum OwnOption : int {
  kOptHolidayOrnaments = 0,
  kOptSparkles = 1,
  kOptFence = 2,
  kOptTreeline = 3,
  kOptCabin = 4,
  kOptFluffyClouds = 5,
  kOptRollingClouds = 6,
  kOptDaytime = 7,
  kOptMoon = 8,
  kOptStars = 9,
  kOptSnowman = 10,
  kOptHolly = 11,
  kOptHolidayStar = 12,
  kOptDeadLeaves = 13
};

// Everything stored for one user scene entry. Every field is a 16-bit value, as stored.
struct OwnEntry {
  std::int16_t snow = 0;
  std::int16_t background = 0;
  std::int16_t sky = 0;
  std::array<std::int16_t, kUserOptions> options{};
  std::array<std::int16_t, kOrnamentKinds> ornaments{};
  std::int16_t blink = 0;
  std::array<std::int16_t, kTreeKinds> trees{};  // 0 Birch, 1 Fir, 2 Leaf, 3 Poplar, 4 Holiday

  bool HasFirOrHoliday() const { return trees[kFir] != 0 || trees[kHoliday] != 0; }
  bool operator==(const OwnEntry&) const = default;
};

// The records of the user scene entries while the editor is open. The extent (the number
// of records) can exceed the number of entries after deletions: a deletion shifts the
// records down and leaves the last one behind as a stale copy that nothing reads.
class OwnSceneStore {
 public:
  OwnSceneStore() { ReDimArray(0); }

  // Records 0 .. s, all fields 0.
  void ReDimArray(int s);
  // Records 0 .. s, keeping 0 .. s-1; record s starts all 0, records beyond s are dropped.
  void ReDimBakup(int s);
  // Copies record s+1 into record s, every field.
  void AlterIni(int s);
  // The records after deleting entry `deleted` of `oldCount` entries: each later record moves
  // down by one. The extent stays.
  void ShiftDown(int deleted, int oldCount);

  int Extent() const { return static_cast<int>(records_.size()); }
  OwnEntry& operator[](int s) { return records_.at(static_cast<std::size_t>(s)); }
  const OwnEntry& operator[](int s) const { return records_.at(static_cast<std::size_t>(s)); }

 private:
  std::vector<OwnEntry> records_;
};

// What the editor reads when it opens, in the order it reads it.
struct OwnScenesOnFile {
  int lastEntry = 0;               // "ListCount": the entries are 0 .. lastEntry
  std::vector<std::string> names;  // one per entry
  int ownChoice = 0;               // "OwnChoice" as stored, possibly outside the entries
  OwnSceneStore records;           // extent 0 .. lastEntry
  bool tipOff = false;             // "Tip"
};

OwnScenesOnFile ReadOwnScenes(ProfileStore& profile);

// Writes the entries 0 .. names.size()-1 with `current` as the saver's scene, in the order
// the saver's readers expect. Entries without fir and Holiday trees are written without
// ornaments and blink. Stops at the first write that fails and gives its key; nothing when
// every write succeeded.
std::optional<std::string> WriteOwnScenes(ProfileStore& profile, const std::vector<std::string>& names,
                                          int current, const OwnSceneStore& records);

}  // namespace hm
