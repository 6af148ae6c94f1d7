// The user scene records and how the editor reads and writes them in the settings file.
#include <gtest/gtest.h>

#include "dialogs/own_scene_store.h"
#include "dialogs_own_test_support.h"

namespace hm {
namespace {
using own_test::RecordingProfile;

// Each character of options and ornaments sets one flag: '1' sets it and any other character
// clears it. Each string needs at least as many characters as the array it fills, since both are
// indexed without a check. trees holds the five counts in the order Birch, Fir, Leaf, Poplar,
// Holi.
OwnEntry Entry(int snow, int background, int sky, std::string_view options, std::string_view ornaments, int blink,
               std::array<int, 5> trees) {
  OwnEntry e;
  e.snow = static_cast<std::int16_t>(snow);
  e.background = static_cast<std::int16_t>(background);
  e.sky = static_cast<std::int16_t>(sky);
  for (std::size_t k = 0; k < e.options.size(); ++k) e.options[k] = options[k] == '1';
  for (std::size_t j = 0; j < e.ornaments.size(); ++j) e.ornaments[j] = ornaments[j] == '1';
  e.blink = static_cast<std::int16_t>(blink);
  for (std::size_t t = 0; t < 5; ++t) e.trees[t] = static_cast<std::int16_t>(trees[t]);
  return e;
}

// ReDimArray takes the last index, not a count, so n entries call ReDimArray(n - 1) and give
// Extent n.
OwnSceneStore Records(const std::vector<OwnEntry>& entries) {
  OwnSceneStore store;
  store.ReDimArray(static_cast<int>(entries.size()) - 1);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) store[i] = entries[static_cast<std::size_t>(i)];
  return store;
}

TEST(OwnSceneStore, EmptyFileGivesOneBaseEntryWhoseDefaultOrnamentsAreSavedCleared) {
  RecordingProfile profile;
  OwnScenesOnFile file = ReadOwnScenes(profile);
  EXPECT_EQ(file.lastEntry, 0);
  EXPECT_EQ(file.names, std::vector<std::string>{"Make Your Own"});
  EXPECT_EQ(file.ownChoice, 0);
  EXPECT_FALSE(file.tipOff);
  ASSERT_EQ(file.records.Extent(), 1);
  // Sticky snow, no background, Sunset; the seven-character ornament default reads kinds 7, 8 as set.
  EXPECT_EQ(file.records[0], Entry(0, 4, 2, "00000000000000", "000000011", 0, {0, 0, 0, 0, 0}));

  // An empty optional means every key was written. The write also shows that the read default,
  // which has ornament kinds 7 and 8 set, is not what reaches the file.
  EXPECT_FALSE(WriteOwnScenes(profile, file.names, 0, file.records));
  EXPECT_EQ(profile.keys["AllOrns0"], "000000000");  // no fir or Holiday tree
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^");
  EXPECT_EQ(profile.keys["ListCount"], "0");
  // SaverModule is 9 plus the chosen entry: an ownChoice of 0 gives "9" here, and 1 gives "10"
  // below.
  EXPECT_EQ(profile.keys["SaverModule"], "9");
  // AllOptsG and AllOptsS each hold one digit per entry, here the single entry's background 4 and
  // sky 2.
  EXPECT_EQ(profile.keys["AllOptsG"], "4");
  EXPECT_EQ(profile.keys["AllOptsS"], "2");
  EXPECT_EQ(profile.keys["AllOptsC0"], "00000000000000");
}

TEST(OwnSceneStore, WritesEveryKeyInTheSaversOrder) {
  RecordingProfile profile;
  OwnSceneStore records = Records({Entry(1, 0, 1, "00100001000100", "010000000", 0, {0, 2, 0, 0, 0}),
                                   Entry(0, 2, 3, "00001000010000", "100000001", 1, {0, 0, 0, 0, 1}),
                                   Entry(2, 3, 5, "00010000100001", "111111111", 1, {3, 0, 1, 2, 0})});
  // Entry 2 has no fir and no Holiday tree, so its ornaments and blink are written cleared. Entry
  // 1 has one Holiday tree, so its ornaments and blink are kept.
  EXPECT_FALSE(WriteOwnScenes(profile, {"Make Your Own", "A", "B"}, 1, records));
  EXPECT_EQ(profile.written,
            (std::vector<std::string>{"SaverModule", "ListCount", "OwnChoice", "Names", "AllOptsB", "AllOptsS",
                                      "AllOptsG", "AllOptsC0", "AllOptsC1", "AllOptsC2", "AllOrns0", "AllOrns1",
                                      "AllOrns2", "Blink", "AllOptsBirch", "AllOptsFir", "AllOptsLeaf",
                                      "AllOptsPoplar", "AllOptsHoli"}));
  // The per-entry digit keys read in entry order: AllOptsB "102" holds the snow values 1, 0, 2 and
  // AllOptsG "023" the backgrounds. Each tree key is one column of the counts: entry 2's {3, 0, 1,
  // 2, 0} gives the last digits of Birch "003", Fir "200", Leaf "001", Poplar "002" and Holi
  // "010".
  const std::map<std::string, std::string, std::less<>> expected = {
      {"SaverModule", "10"},      {"ListCount", "2"},          {"OwnChoice", "1"},
      {"Names", "Make Your Own^A^B^"},                         {"AllOptsB", "102"},
      {"AllOptsS", "135"},        {"AllOptsG", "023"},         {"AllOptsC0", "00100001000100"},
      {"AllOptsC1", "00001000010000"},                         {"AllOptsC2", "00010000100001"},
      {"AllOrns0", "010000000"},  {"AllOrns1", "100000001"},   {"AllOrns2", "000000000"},
      {"Blink", "010"},           {"AllOptsBirch", "003"},     {"AllOptsFir", "200"},
      {"AllOptsLeaf", "001"},     {"AllOptsPoplar", "002"},    {"AllOptsHoli", "010"}};
  EXPECT_EQ(profile.keys, expected);
  // The caller's records keep what the user chose; only the file drops it.
  EXPECT_EQ(records[2].blink, 1);

  // Read back: the entries come back as written.
  OwnScenesOnFile file = ReadOwnScenes(profile);
  // lastEntry comes from ListCount, which was written as the last index, 2.
  EXPECT_EQ(file.lastEntry, 2);
  EXPECT_EQ(file.names, (std::vector<std::string>{"Make Your Own", "A", "B"}));
  EXPECT_EQ(file.ownChoice, 1);
  EXPECT_EQ(file.records[0], records[0]);
  EXPECT_EQ(file.records[1], records[1]);
  // Entry 2 comes back as the file holds it, with its ornaments cleared and blink 0, so it no
  // longer equals records[2].
  EXPECT_EQ(file.records[2], Entry(2, 3, 5, "00010000100001", "000000000", 0, {3, 0, 1, 2, 0}));
}

TEST(OwnSceneStore, ReadsEachEncodingWithItsMissingAndBadCharacters) {
  RecordingProfile profile;
  profile.keys = {{"ListCount", "2"},
                  {"Names", "First^Second^Third^"},
                  {"OwnChoice", "2"},
                  {"AllOptsB", "1x"},  // entry 1 not a digit, entry 2 missing: 0
                  {"AllOptsG", "03"},
                  {"AllOptsS", "5"},
                  {"AllOptsC0", "1"},  // a missing flag counts as set
                  {"AllOptsC1", "0000000000000"},
                  {"AllOrns1", "01"},
                  {"AllOrns2", "x00000000"},  // anything but "0" is set
                  {"Blink", "01"},
                  {"AllOptsFir", "123"},
                  {"AllOptsHoli", "9"},
                  {"Tip", "1"}};
  OwnScenesOnFile file = ReadOwnScenes(profile);
  // Entry 0 is traced from the keys: "1x" gives snow 1, "03" gives background 0 and "5" gives sky
  // 5. AllOptsC0 has a single '1' and the flags missing after it count as set. The absent AllOrns0
  // gives the default ornaments, and Fir "123" and Holi "9" give 1 and 9.
  EXPECT_EQ(file.records[0], Entry(1, 0, 5, "11111111111111", "000000011", 0, {0, 1, 0, 0, 9}));
  // Entry 1 has 'x' for snow, which reads as 0, and no sky digit, which also reads as 0. The
  // fourteenth option flag is missing and counts as set, and "01" gives ornament flags 0 and 1
  // with the seven missing ones set.
  EXPECT_EQ(file.records[1], Entry(0, 3, 0, "00000000000001", "011111111", 1, {0, 2, 0, 0, 0}));
  // With no AllOptsC2 key at all, entry 2's options all read as clear. In "x00000000" the 'x' sets
  // the first ornament flag.
  EXPECT_EQ(file.records[2], Entry(0, 0, 0, "00000000000000", "100000000", 0, {0, 3, 0, 0, 0}));
  EXPECT_TRUE(file.tipOff);
}

TEST(OwnSceneStore, NameListIsReadWholeAndFittedToTheCount) {
  const std::string thirty(30, 'n');
  std::string ten;
  // Each name is 29 'n' characters and a digit followed by '^', which makes 31 characters each and
  // 310 for all ten.
  for (char c = '0'; c <= '9'; ++c) ten += std::string(29, 'n') + c + "^";
  ASSERT_EQ(ten.size(), 310u);
  const struct {
    const char* label;
    std::string count, names;
    std::vector<std::string> expected;
  } cases[] = {
      {"ten names of thirty characters", "9", ten, {}},
      {"fewer names than entries repeat the last", "3", "A^B^", {"A", "B", "B", "B"}},
      {"no names at all give empty ones", "1", "", {"", ""}},
      {"more names than entries are left out", "0", "A^B^", {"A"}},
      {"text after the last mark is no name", "1", "A^B", {"A", "A"}},
      {"a count above nine reads as nine", "12", ten, {}},
      {"a negative count reads as zero", "-3", "A^B^", {"A"}},
  };
  for (const auto& c : cases) {
    RecordingProfile profile;
    profile.keys = {{"ListCount", c.count}, {"Names", c.names}};
    OwnScenesOnFile file = ReadOwnScenes(profile);
    std::vector<std::string> expected = c.expected;
    // An empty expected list stands for the ten long names, as both the count of 9 and the clamped
    // count of 12 give ten entries.
    if (expected.empty())
      for (char d = '0'; d <= '9'; ++d) expected.push_back(std::string(29, 'n') + d);
    EXPECT_EQ(file.names, expected) << c.label;
    EXPECT_EQ(file.records.Extent(), static_cast<int>(expected.size())) << c.label;
    // For every case the name list, the record extent and lastEntry + 1 agree. A count of -3 gives
    // one entry, so "A^B^" keeps only "A".
    EXPECT_EQ(file.lastEntry + 1, static_cast<int>(expected.size())) << c.label;
  }
}

// ReDimBakup keeps the entries that still fit and blanks the new ones, while ReDimArray blanks
// every entry.
TEST(OwnSceneStore, ExtentsGrowShrinkAndShift) {
  const OwnEntry a = Entry(0, 0, 0, "10000000000000", "100000000", 1, {1, 1, 0, 0, 0});
  const OwnEntry b = Entry(1, 1, 1, "01000000000000", "010000000", 0, {0, 2, 0, 0, 0});
  const OwnEntry c = Entry(2, 2, 2, "00100000000000", "001000000", 1, {0, 0, 3, 0, 1});
  const OwnEntry d = Entry(0, 3, 3, "00010000000000", "000100000", 0, {0, 0, 0, 1, 0});

  OwnSceneStore store = Records({a, b, c});
  store.ReDimBakup(3);  // append: the earlier entries stay, the new one is blank
  EXPECT_EQ(store.Extent(), 4);
  EXPECT_EQ(store[2], c);
  EXPECT_EQ(store[3], OwnEntry{});
  store.ReDimBakup(1);  // entries beyond are dropped
  EXPECT_EQ(store.Extent(), 2);
  EXPECT_EQ(store[0], a);
  EXPECT_EQ(store[1], OwnEntry{});

  // Deleting entry 1 of 4 shifts 2 and 3 down and leaves the old last record behind.
  store = Records({a, b, c, d});
  // ShiftDown(1, 4) moves entries 2 and 3 down one place and keeps the extent, so the last slot
  // still holds a copy of d.
  store.ShiftDown(1, 4);
  EXPECT_EQ(store.Extent(), 4);
  EXPECT_EQ(store[0], a);
  EXPECT_EQ(store[1], c);
  EXPECT_EQ(store[2], d);
  EXPECT_EQ(store[3], d);

  // ReDimArray blanks every entry, including entry 0.
  store.ReDimArray(2);
  EXPECT_EQ(store.Extent(), 3);
  EXPECT_EQ(store[0], OwnEntry{});
}

TEST(OwnSceneStore, DeletingOneOfThreeLeavesTheDeletedEntrysKeysInTheFile) {
  RecordingProfile profile;
  OwnSceneStore records = Records({Entry(0, 0, 0, "00100000000000", "100000000", 0, {0, 1, 0, 0, 0}),
                                   Entry(1, 1, 1, "00010000000000", "010000000", 0, {0, 2, 0, 0, 0}),
                                   Entry(2, 2, 2, "00001000000000", "001000000", 0, {0, 3, 0, 0, 0})});
  ASSERT_FALSE(WriteOwnScenes(profile, {"Make Your Own", "A", "B"}, 0, records));
  records.ShiftDown(1, 3);
  profile.written.clear();
  // After the delete, ListCount 1 covers only entries 0 and 1. The per-entry keys of the old entry
  // 2 are not written, but the keys that hold every entry in one string are rewritten.
  ASSERT_FALSE(WriteOwnScenes(profile, {"Make Your Own", "B"}, 1, records));
  EXPECT_EQ(profile.keys["ListCount"], "1");
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^B^");
  EXPECT_EQ(profile.keys["AllOptsC1"], "00001000000000");  // B moved into place 1
  EXPECT_EQ(profile.keys["AllOrns1"], "001000000");
  // The fir counts of the two remaining entries, 1 and then 3 (the 3 comes from the old entry 2).
  EXPECT_EQ(profile.keys["AllOptsFir"], "13");
  EXPECT_EQ(profile.keys["AllOptsC2"], "00001000000000");  // stale, untouched
  EXPECT_EQ(profile.keys["AllOrns2"], "001000000");
  for (const std::string& key : profile.written) EXPECT_TRUE(key != "AllOptsC2" && key != "AllOrns2") << key;
}

// The ornament flags and blink are written only when the fir count (index 1) or the Holiday count
// (index 4) is nonzero; otherwise they are written as zeros.
TEST(OwnSceneStore, OrnamentsAndBlinkNeedAFirOrHolidayTree) {
  const struct {
    std::array<int, 5> trees;
    const char* ornaments;
    const char* blink;
  } cases[] = {
      {{0, 0, 0, 0, 0}, "000000000", "0"},
      {{3, 0, 3, 3, 0}, "000000000", "0"},  // birch, leaf, poplar carry no ornaments
      {{0, 1, 0, 0, 0}, "101010101", "1"},
      {{0, 0, 0, 0, 2}, "101010101", "1"},
  };
  for (const auto& c : cases) {
    RecordingProfile profile;
    OwnSceneStore records = Records({Entry(0, 0, 0, "00000000000000", "101010101", 1, c.trees)});
    ASSERT_FALSE(WriteOwnScenes(profile, {"Make Your Own"}, 0, records));
    EXPECT_EQ(profile.keys["AllOrns0"], c.ornaments) << c.trees[1] << c.trees[4];
    EXPECT_EQ(profile.keys["Blink"], c.blink) << c.trees[1] << c.trees[4];
  }
}

// failFrom is the zero-based write at which writes start to fail. With two entries, write 8 is
// AllOptsC1 and write 11 is Blink, following the key order of the earlier test.
TEST(OwnSceneStore, AFailedWriteStopsTheSaveAndNamesItsKey) {
  const struct {
    int failFrom;
    const char* key;
  } cases[] = {{0, "SaverModule"}, {3, "Names"},     {5, "AllOptsS"},
               {8, "AllOptsC1"},   {9, "AllOrns0"},  {11, "Blink"},
               {14, "AllOptsLeaf"}, {16, "AllOptsHoli"}};
  for (const auto& c : cases) {
    RecordingProfile profile;
    profile.failFrom = c.failFrom;
    OwnSceneStore records = Records({Entry(0, 0, 0, "00000000000000", "000000000", 0, {0, 0, 0, 0, 0}),
                                     Entry(0, 0, 0, "00000000000000", "000000000", 0, {0, 0, 0, 0, 0})});
    // The failing key is returned, and no write after it takes place: written stops at exactly
    // failFrom keys.
    EXPECT_EQ(WriteOwnScenes(profile, {"Make Your Own", "A"}, 0, records), std::optional<std::string>(c.key));
    EXPECT_EQ(static_cast<int>(profile.written.size()), c.failFrom) << c.key;
  }
}

}  // namespace
}  // namespace hm
