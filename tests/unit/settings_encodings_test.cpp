// The encodings of the settings file: index lists, digit, flag and letter strings, names.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "settings/digit_string.h"
#include "settings/flag_string.h"
#include "settings/index_list.h"
#include "settings/letter_string.h"
#include "settings/name_list.h"
#include "settings/settings_keys.h"

namespace hm {
namespace {

// Blanks around the number and one leading sign are accepted. Each of these gives nullopt: empty
// text, a lone sign, inner blanks, letters, a fraction point, a byte above 127, or a value outside
// -32768 to 32767.
TEST(IndexList, EntriesConvertOnlyWhenTheyAre16BitDecimals) {
  const struct {
    const char* text;
    std::optional<std::int16_t> value;
  } cases[] = {{"12", 12},       {" 12 ", 12},   {"-5", -5},     {"+5", 5},        {"0", 0},
               {"32767", 32767}, {"-32768", -32768},             {"32768", std::nullopt},
               {"", std::nullopt},               {"12a", std::nullopt},          {"a12", std::nullopt},
               {"1 2", std::nullopt},            {"-", std::nullopt},            {"99999999999", std::nullopt},
               {"1.5", std::nullopt},            {"\xE9", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseIndexEntry(c.text), c.value) << c.text;
}

// Up to count entries, each ended by '>', fill the columns from 0. When a restart list is given
// and the text runs out, reading goes on from that list's start. For "700>", column 0 gets 700 and
// columns 1 to 9 get the first nine defaults; columns 10 and 11 stay 0 because count is 10. The
// empty text with count 12 runs through the ten defaults and starts them again, so columns 10 and
// 11 get 500 and 602.
TEST(IndexList, ReadsPerIndexWithAndWithoutRestart) {
  const struct {
    const char* label;
    const char* text;
    int count;
    bool restart;
    std::vector<std::int16_t> expected;  // columns 0 .. 11, fresh table of zeros
  } cases[] = {
      {"default flakes", defaults::SnowFlakes, 10, false, {500, 602, 420, 400, 200, 200, 600, 300, 300, 500, 0, 0}},
      {"one flake value, restart from the default list", "700>", 10, true,
       {700, 500, 602, 420, 400, 200, 200, 600, 300, 300, 0, 0}},
      {"one speed value, no restart", "5>", 10, false, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty text, restart twice", "", 12, true, {500, 602, 420, 400, 200, 200, 600, 300, 300, 500, 500, 602}},
      {"text after the last > is not an entry", "1>2>3", 10, false, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"bad entries keep the column", "1>x>>-4>9 9>", 5, false, {1, 0, 0, -4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"reads stop at count", "1>2>3>4>", 2, false, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::array<std::int16_t, 12> columns{};
    // An entry that does not convert still uses up its column, which keeps its zero, so in
    // "1>x>>-4>9 9>" the -4 lands in column 3.
    ReadIndexList(c.text, c.count, columns, c.restart ? defaults::SnowFlakes : "");
    EXPECT_EQ(std::vector<std::int16_t>(columns.begin(), columns.end()), c.expected) << c.label;
  }
}

// The fourth and fifth entries are dropped rather than written past the three columns. Written
// text ends every value with '>', negatives and zero included, and reads back unchanged.
TEST(IndexList, EntriesBeyondTheTableAreDroppedAndWritingRoundTrips) {
  std::array<std::int16_t, 3> columns{};
  ReadIndexList("1>2>3>4>5>", 5, columns);
  EXPECT_EQ(columns, (std::array<std::int16_t, 3>{1, 2, 3}));
  const std::array<std::int16_t, 4> values{500, -3, 0, 800};
  EXPECT_EQ(WriteIndexList(values), "500>-3>0>800>");
  std::array<std::int16_t, 4> back{};
  ReadIndexList(WriteIndexList(values), 4, back);
  EXPECT_EQ(back, values);
}

// Only a decimal digit at the given position converts. A negative position, one past the end, or a
// blank or other byte there gives nullopt.
TEST(DigitString, OneDigitPerEntryNothingForMissingOrNonDigits) {
  const struct {
    const char* text;
    int entry;
    std::optional<int> digit;
  } cases[] = {{"0", 0, 0},           {"012", 2, 2},          {"012", 3, std::nullopt}, {"", 0, std::nullopt},
               {"9x", 1, std::nullopt}, {"9x", 0, 9},         {"4", -1, std::nullopt},  {" 1", 0, std::nullopt},
               {"\xB2", 0, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DigitOfEntry(c.text, c.entry), c.digit) << c.text << " @" << c.entry;
  const std::array<int, 4> digits{0, 3, 9, 2};
  EXPECT_EQ(WriteDigitString(digits), "0392");
}

// Only a '0' clears a flag, so "0000000" clears flags 0 to 6, while flags 7 and 8, past the end,
// read as set.
TEST(FlagString, AnythingButZeroIsSetAndMissingCountsAsSet) {
  const struct {
    const char* text;
    int flag;
    bool set;
  } cases[] = {{"10", 0, true}, {"10", 1, false}, {"10", 2, true},   {"", 0, true},
               {"x", 0, true},  {" ", 0, true},   {"0000000", 6, false}, {"0000000", 7, true},
               {"0000000", 8, true}};
  for (const auto& c : cases) EXPECT_EQ(FlagSet(c.text, c.flag), c.set) << c.text << " @" << c.flag;
  const std::array<bool, 3> flags{true, false, true};
  EXPECT_EQ(WriteFlagString(flags), "101");
}

// The saver counts index 10, which has no letter, as included, while the dialog shows it as not
// included.
TEST(LetterString, SaverAndDialogReadTheLettersDifferently) {
  const char* rand = "TFTTTTTTTT";  // N = 1: index 10 has no letter
  const struct {
    int index;
    bool saver, dialog;
  } cases[] = {{0, true, true}, {1, false, false}, {9, true, true}, {10, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IncludedInRandom(rand, c.index), c.saver) << c.index;
    EXPECT_EQ(ShownAsIncluded(rand, c.index), c.dialog) << c.index;
  }
  // Only the saver's default Rand string counts as the unsaved marker at index 0.
  EXPECT_TRUE(IsUnsavedMarker(defaults::RandForSaver, 0));
  EXPECT_FALSE(IsUnsavedMarker(defaults::RandForDialog, 0));
  EXPECT_TRUE(IncludedInRandom("f", 0)) << "only a capital F excludes";
}

// When nothing is included, every scene is. Ten F read with count 11 are checked only at index 10,
// which has no letter.
TEST(LetterString, PoolThatExcludesEverythingFallsBackToAllScenes) {
  EXPECT_EQ(RandomPoolOf("TFTTTTTTTT", 11),
            (std::vector<bool>{true, false, true, true, true, true, true, true, true, true, true}));
  EXPECT_EQ(RandomPoolOf("FFFFFFFFFF", 10), std::vector<bool>(10, true));
  EXPECT_EQ(RandomPoolOf("FFFFFFFFFFF", 11), std::vector<bool>(11, true));
  EXPECT_EQ(RandomPoolOf("FFFFFFFFFF", 11).at(10), true) << "a missing letter is included";
  const std::array<bool, 3> in{true, false, true};
  EXPECT_EQ(WriteLetterString(in), "TFT");
}

// Each entry past the last caret-ended name repeats that name, or is empty when no caret was
// found. Text after the last caret is not a name.
TEST(NameList, SplitsAtCaretsFittedToTheEntriesAndRoundTrips) {
  const struct {
    const char* text;
    int lastEntry;
    std::vector<std::string> names;
  } cases[] = {{"Make Your Own^", 0, {"Make Your Own"}},
               {"a^b^^", 2, {"a", "b", ""}},
               {"a^b^^", 0, {"a"}},
               {"", 1, {"", ""}},
               {"a^b^", 3, {"a", "b", "b", "b"}},
               {"a^cut sh", 1, {"a", "a"}},
               {"Alpine Birches Cabin", 2, {"", "", ""}},
               {"\xE9t\xE9^x^", 1, {"\xE9t\xE9", "x"}}};
  for (const auto& c : cases) EXPECT_EQ(ReadNameList(c.text, c.lastEntry), c.names) << c.text;
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(std::string(30, char('A' + i)));
  // Ten names of 30 characters, each followed by a caret, give 310 bytes.
  EXPECT_EQ(WriteNameList(ten).size(), 310u);
  EXPECT_EQ(ReadNameList(WriteNameList(ten), 9), ten);
  // A caret inside a name is dropped on writing, so the name reads back as one entry.
  EXPECT_EQ(ReadNameList(WriteNameList({"up^down", "b"}), 1), (std::vector<std::string>{"updown", "b"}));
}

}  // namespace
}  // namespace hm
