// The portable profile reader and writer: reading rules and byte-exact writes.
#include <gtest/gtest.h>

#include <string>

#include "settings/ini_file.h"
#include "settings/text_encoding.h"

namespace hm {
namespace {

// This one file holds the awkward shapes the reader meets. It has a ';' line, a section before the
// target, the target named with blanks, and quoted and half-quoted values. It also has a line
// without '=', a duplicate key in another case, a key starting with ';', values framed by Ctrl-Z
// and by non-breaking spaces, bytes above 127, and two later sections whose names match the
// target.
const std::string kAwkward =
    "; comment\r\n"
    "[Other]\r\nx=1\r\n\r\n"
    "[ Sec ]\r\n"
    "  Key  =  Value  \r\n"
    "q=\"quoted\"\r\n"
    "q2='single\"\r\n"
    "q3=\"\r\n"
    "q4=\"\"\r\n"
    "noeq\r\n"
    "KEY=dup\r\n"
    ";c=5\r\n"
    "empty=\r\n"
    "ctrlz=\x1A" "a\x1A\r\n"
    "nbsp=\xA0" "a\xA0\r\n"
    "hi=\xE9\xC9\x80\x81\xFF\r\n"
    "\xE9t\xE9=lower\r\n"
    "\r\n"
    "[sec]\r\nother=2\r\n"
    "[Sec]\r\nKey=second\r\n";

// buffer is the size handed to GetString. A plain value comes back with at most buffer - 1
// characters, so a buffer of 3 gives "Va".
struct ReadCase {
  const char* label;
  std::string file;
  const char* section;
  const char* key;
  const char* def;
  std::size_t buffer;
  std::string expected;
};

// A quoted six-character value needs a buffer of 8 to come back whole; 7 gives five characters and
// 5 gives four. A section name runs from the first '[' to the last ']' with blanks trimmed, so "
// [S]  junk ] more" names "S]  junk". The string holding a NUL is built with its length, 17, so
// the NUL and what follows it stay in the file.
TEST(IniFileRead, TextReadsFollowTheProfileRules) {
  const ReadCase cases[] = {
      {"blanks around names and value", kAwkward, "Sec", "Key", "def", 256, "Value"},
      {"names compare blank- and case-insensitively", kAwkward, " sEC ", " kEY ", "def", 256, "Value"},
      {"first of duplicate keys", kAwkward, "Sec", "key", "def", 256, "Value"},
      {"only the first of duplicate sections", kAwkward, "Sec", "other", "def", 256, "def"},
      {"double quotes dropped", kAwkward, "Sec", "q", "def", 256, "quoted"},
      {"unmatched quotes kept", kAwkward, "Sec", "q2", "def", 256, "'single\""},
      {"a lone quote kept", kAwkward, "Sec", "q3", "def", 256, "\""},
      {"empty quotes", kAwkward, "Sec", "q4", "def", 256, ""},
      {"line without = reads as absent", kAwkward, "Sec", "noeq", "def", 256, "def"},
      {"a ; line is a key like any other", kAwkward, "Sec", ";c", "def", 256, "5"},
      {"empty value is not absent", kAwkward, "Sec", "empty", "def", 256, ""},
      {"Ctrl-Z counts as a blank", kAwkward, "Sec", "ctrlz", "def", 256, "a"},
      {"non-breaking space does not", kAwkward, "Sec", "nbsp", "def", 256, "\xA0" "a\xA0"},
      {"bytes above 127 kept", kAwkward, "Sec", "hi", "def", 256, "\xE9\xC9\x80\x81\xFF"},
      {"case folding is ASCII only", kAwkward, "Sec", "\xC9T\xC9", "def", 256, "def"},
      {"same accented name", kAwkward, "Sec", "\xE9T\xE9", "def", 256, "lower"},
      {"absent section", kAwkward, "Nope", "Key", "def", 256, "def"},
      {"default loses trailing spaces only", kAwkward, "Sec", "missing", "  def  ", 256, "  def"},
      {"default loses its quotes", kAwkward, "Sec", "missing", "\"qd\"", 256, "qd"},
      {"all-blank default keeps one blank", kAwkward, "Sec", "missing", "   ", 256, " "},
      {"truncated to the buffer", kAwkward, "Sec", "Key", "def", 3, "Va"},
      {"quoted value one short of the buffer", kAwkward, "Sec", "q", "def", 7, "quote"},
      {"quoted value that fits", kAwkward, "Sec", "q", "def", 8, "quoted"},
      {"quoted value cut", kAwkward, "Sec", "q", "def", 5, "quot"},
      {"LF only", "[S]\na=1\nb=2", "S", "b", "d", 256, "2"},
      {"CR only", "[S]\ra=1\rb=2\r", "S", "b", "d", 256, "2"},
      {"a lone CR ends a line", "[S]\r\na=x\ry\r\nb=2\r\n", "S", "a", "d", 256, "x"},
      {"no final newline", "[S]\r\na=1", "S", "a", "d", 256, "1"},
      {"empty file", "", "S", "a", "d", 256, "d"},
      {"section name runs to the last ]", "  [S]  junk ] more\r\na=1\r\n", "S]  junk", "a", "d", 256, "1"},
      {"[ without ] is a key line", "[S]\r\n[T\r\nb=2\r\n", "S", "b", "d", 256, "2"},
      {"keys before any section are not in a named one", "a=1\r\n[S]\r\n", "S", "a", "d", 256, "d"},
      {"NUL ends the value", std::string("[S]\r\na=1\0z\r\nb=2\r\n", 17), "S", "a", "d", 256, "1"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ini::GetString(c.file, c.section, c.key, c.def, c.buffer), c.expected) << c.label;
  }
}

// kStringBuffer limits a value to 255 characters, quoted or not, while kWholeValue returns all of
// it, even at 100000 characters. A buffer of 301 gives only 299 of the 300 quoted x's.
TEST(IniFileRead, LongValuesAreCutAt255UnlessReadWhole) {
  const std::string x300(300, 'x');
  const std::string file = "[S]\r\nlong=" + x300 + "\r\nqlong=\"" + x300 + "\"\r\n";
  EXPECT_EQ(ini::GetString(file, "S", "long", "", ini::kStringBuffer), std::string(255, 'x'));
  EXPECT_EQ(ini::GetString(file, "S", "long", "", ini::kWholeValue), x300);
  EXPECT_EQ(ini::GetString(file, "S", "qlong", "", ini::kStringBuffer), std::string(255, 'x'));
  EXPECT_EQ(ini::GetString(file, "S", "qlong", "", ini::kWholeValue), x300);
  EXPECT_EQ(ini::GetString(file, "S", "qlong", "", 301), std::string(299, 'x'));
  const std::string huge(100000, 'n');
  EXPECT_EQ(ini::GetString("[S]\nk=" + huge + "\n", "S", "k", "", ini::kWholeValue), huge);
}

// GetInt reads digits up to the first one that does not fit, and gives 0 when none does. Only
// lowercase 0x, 0b and 0o switch the base, so "0X1F" and "0B1" give 0 and "0b12" gives 1. Overflow
// wraps modulo 2^32: 99999999999 - 23 × 4294967296 = 1215752191, 4294967295 gives -1, and
// -2147483649 gives 2147483647. Quotes and a blank just inside them are dropped. Leading control
// bytes are skipped, but a non-breaking space is not.
TEST(IniFileRead, IntegersFollowTheProfileRules) {
  struct IntCase {
    const char* stored;  // nullptr: key absent
    std::int32_t expected;
  };
  const IntCase cases[] = {
      {nullptr, 77},     {"", 77},          {"12", 12},         {"-42abc", -42},
      {"+7", 7},         {"abc", 0},        {"  -", 0},         {"+ 5", 0},
      {"--5", 0},        {"12 34", 12},     {"1e3", 1},         {"010", 10},
      {"0x10", 16},      {"-0x10", -16},    {"0X1F", 0},        {"0x", 0},
      {"0xg", 0},        {"0b101", 5},      {"0b12", 1},        {"0o17", 15},
      {"0o9", 0},        {"0B1", 0},        {"\"12\"", 12},     {"\" 12\"", 12},
      {"\x01\x02" "12", 12},                {"99999999999", 1215752191},
      {"4294967295", -1}, {"0xFFFFFFFF", -1}, {"-2147483649", 2147483647},
      {"00000000000000000000000000012", 12},  // 29 characters: all seen
      {"000000000000000000000000000012", 1},  // 30: the last digit is cut off
      {"\xA0" "7", 0},
  };
  for (const IntCase& c : cases) {
    // A null stored value leaves the section without the key, which must give the default 77, as
    // must an empty value.
    const std::string file = c.stored ? std::string("[S]\r\nk=") + c.stored + "\r\n" : std::string("[S]\r\n");
    EXPECT_EQ(ini::GetInt(file, "S", "k", 77), c.expected) << (c.stored ? c.stored : "(absent)");
  }
}

struct WriteCase {
  const char* label;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;  // empty: the file does not change
};

// PutString returns the whole new text, or nullopt when the stored value, read without its blanks,
// already equals the new one. A replaced value keeps the blanks around it, and a key without '='
// gets '=' and the value right after its name. A new key goes after the section's last non-blank
// line, and a new section goes at the end. An LF file gets LF lines, a CR-only file gets CR lines,
// and a byte-order mark stays first with no empty line after it.
TEST(IniFileWrite, OneKeyChangesAndEveryOtherByteStays) {
  const WriteCase cases[] = {
      {"value replaced in place, blanks kept", "; c\r\n[ Sec ]\r\n  Key  =  Value  \r\n\r\n[T]\r\nKey=1\r\n", "sec",
       "key", "New", "; c\r\n[ Sec ]\r\n  Key  =  New  \r\n\r\n[T]\r\nKey=1\r\n"},
      {"same value: no write", "[S]\r\na =  7 \r\n", "S", "a", "7", ""},
      {"leading blanks of the value are not written", "[S]\r\na=1\r\n", "S", "a", "  2 x", "[S]\r\na=2 x\r\n"},
      {"first duplicate key", "[S]\r\na=1\r\nA=2\r\n", "S", "a", "9", "[S]\r\na=9\r\nA=2\r\n"},
      {"first duplicate section", "[S]\r\na=1\r\n[s]\r\nb=2\r\n", "S", "b", "3",
       "[S]\r\na=1\r\nb=3\r\n[s]\r\nb=2\r\n"},
      {"new key after the last line, before blank lines", "[S]\r\na=1\r\n\r\n\r\n[T]\r\nb=2\r\n", "S", "c", "3",
       "[S]\r\na=1\r\nc=3\r\n\r\n\r\n[T]\r\nb=2\r\n"},
      {"new key in an empty section", "[S]\r\n[T]\r\n", "S", "c", "3", "[S]\r\nc=3\r\n[T]\r\n"},
      {"new key at the end without final newline", "[S]\r\na=1\r\n[T]\r\nb=2", "T", "c", "3",
       "[S]\r\na=1\r\n[T]\r\nb=2\r\nc=3\r\n"},
      {"new section at the end", "[S]\r\na=1\r\n", "U", "c", "3", "[S]\r\na=1\r\n[U]\r\nc=3\r\n"},
      {"new section after a last line without newline", "[S]\r\na=1", "U", "c", "3",
       "[S]\r\na=1\r\n[U]\r\nc=3\r\n"},
      {"new section in an empty file", "", "U", "c", "3", "[U]\r\nc=3\r\n"},
      {"LF file stays LF", "[S]\na=1\n", "S", "b", "2", "[S]\na=1\nb=2\n"},
      {"LF file, new section", "[S]\na=1\n", "T", "b", "2", "[S]\na=1\n[T]\nb=2\n"},
      {"key without = gets its value", "[S]\r\n  noeq  \r\n", "S", "noeq", "5", "[S]\r\n  noeq=5  \r\n"},
      {"empty value filled", "[S]\r\na=\r\n", "S", "a", "5", "[S]\r\na=5\r\n"},
      {"quoted value replaced whole", "[S]\r\nq=\"x\"\r\n", "S", "q", "x", "[S]\r\nq=x\r\n"},
      {"bytes above 127 elsewhere kept", "[S]\r\nhi=\xE9\xFF\r\na=1\r\n", "S", "a", "2",
       "[S]\r\nhi=\xE9\xFF\r\na=2\r\n"},
      {"lone CR file: a new key before a blank LF line keeps that line",
       "[Screen Saver.Hollowmere]\rA=1\n\n", "Screen Saver.Hollowmere", "Pause", "5",
       "[Screen Saver.Hollowmere]\rA=1\nPause=5\r\n\n"},
      {"lone CR file: a new key before a section on an LF line", "[S]\ra=1\n[T]\r", "S", "b", "2",
       "[S]\ra=1\nb=2\r[T]\r"},
      {"lone CR file: new section at the end", "[S]\ra=1\r", "U", "c", "3", "[S]\ra=1\r[U]\rc=3\r"},
      {"byte-order mark alone: no empty line before the new section", "\xEF\xBB\xBF", "U", "c", "3",
       "\xEF\xBB\xBF[U]\r\nc=3\r\n"},
      {"byte-order mark and a last line without newline", "\xEF\xBB\xBF[S]\na=1", "U", "c", "3",
       "\xEF\xBB\xBF[S]\na=1\n[U]\nc=3\n"},
      {"section names compared as the reader does", "[S]  junk ] more\r\na=1\r\n", "S]  junk", "a", "2",
       "[S]  junk ] more\r\na=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    std::optional<std::string> after = ini::PutString(c.before, c.section, c.key, c.value);
    // An empty expected text stands for no write at all.
    if (c.after.empty()) {
      EXPECT_FALSE(after.has_value()) << c.label;
    } else {
      ASSERT_TRUE(after.has_value()) << c.label;
      EXPECT_EQ(*after, c.after) << c.label;
      // Reading back must give the value without its leading blanks, which PutString does not
      // write, as "  2 x" shows.
      EXPECT_EQ(ini::GetString(*after, c.section, c.key, "", ini::kWholeValue),
                std::string(c.value).substr(std::string(c.value).find_first_not_of(' ')))
          << c.label << ": reads back";
    }
  }
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// Windows-1252 text as UTF-16 of the given byte order, mark first.
std::string Utf16File(std::string_view ansi, Utf16Order order) {
  return (order == Utf16Order::LittleEndian ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) +
         Utf8ToUtf16(AnsiToUtf8(ansi), order);
}

// In both byte orders the reader matches names without regard to case, returns text as
// Windows-1252 bytes and still cuts text reads at 255. PutString changes only the Names line and
// keeps the file's own byte order and mark. Writing the same value again changes nothing.
TEST(IniFileUtf16, ReadsAndWritesUtf16FilesInTheirOwnByteOrder) {
  for (Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
    SCOPED_TRACE(order == Utf16Order::LittleEndian ? "little-endian" : "big-endian");
    const std::string file = Utf16File(
        "[Screen Saver.Hollowmere]\r\nListCount=2\r\nNames=Alpine^\xC9t\xE9^\x80uro^\r\n\xE9t\xE9=k\r\n"
        "long=" + std::string(300, 'x') + "\r\n", order);
    // The name is written in lowercase, yet it must match the file's mixed-case section.
    const char* section = "screen saver.hollowmere";
    EXPECT_EQ(ini::GetInt(file, section, "ListCount", 0), 2);
    EXPECT_EQ(ini::GetString(file, section, "Names", "", ini::kStringBuffer), "Alpine^\xC9t\xE9^\x80uro^");
    EXPECT_EQ(ini::GetString(file, section, "\xE9t\xE9", "", ini::kStringBuffer), "k");
    EXPECT_EQ(ini::GetString(file, section, "long", "", ini::kStringBuffer).size(), 255u);
    EXPECT_EQ(ini::GetString(file, section, "missing", "d", ini::kStringBuffer), "d");

    const std::optional<std::string> written = ini::PutString(file, section, "Names", "B\xE4r^");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, Utf16File("[Screen Saver.Hollowmere]\r\nListCount=2\r\nNames=B\xE4r^\r\n\xE9t\xE9=k\r\n"
                                  "long=" + std::string(300, 'x') + "\r\n", order));
    EXPECT_EQ(ini::PutString(*written, section, "Names", "B\xE4r^"), std::nullopt) << "the same value again";
  }
}

TEST(IniFileUtf16, CharactersOutsideWindows1252ReadAsQuestionMarksAndSurviveAWrite) {
  // U+0416 and a character beyond the 16-bit plane (a surrogate pair), then a lone surrogate.
  const std::string file = std::string("\xFF\xFE") + Utf8ToUtf16("[S]\r\na=\xD0\x96\xF0\x9F\x8C\xB2!\r\n", Utf16Order::LittleEndian) +
                           std::string("b\0=\0\x00\xD8\r\0\n\0", 10);
  EXPECT_EQ(ini::GetString(file, "S", "a", "", ini::kStringBuffer), "?" "?!");
  const std::optional<std::string> written = ini::PutString(file, "S", "c", "1");
  ASSERT_TRUE(written.has_value());
  // The old bytes stay at the start of the new file, so the unconvertible characters and the lone
  // surrogate are not rewritten as '?'.
  EXPECT_EQ(written->substr(0, file.size()), file) << "every other code unit stays";
  EXPECT_EQ(ini::GetString(*written, "S", "c", "", ini::kStringBuffer), "1");
}

// Every byte but 0 goes to UTF-8 and back unchanged. Utf16OrderOf recognizes either UTF-16 mark,
// and a UTF-8 byte-order mark gives None.
TEST(TextEncoding, Windows1252RoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  EXPECT_EQ(Utf16OrderOf("\xFF\xFE[S]"), Utf16Order::LittleEndian);
  EXPECT_EQ(Utf16OrderOf("\xFE\xFF"), Utf16Order::BigEndian);
  EXPECT_EQ(Utf16OrderOf("\xEF\xBB\xBF[S]"), Utf16Order::None);
}

}  // namespace
}  // namespace hm
