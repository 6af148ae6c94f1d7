/*
 * Tests WriteFailureLog, which reads figures from a SystemFigures source and writes them through a
 * profile store that a callback opens for each file and section. The log goes beside the program:
 * sixteen General keys in a fixed order, then a key named by the error number in the program's
 * section, holding the time. RecordingStore logs each write in order and throws for chosen keys.
 * FakeFigures serves plain values, throws for named figures and records which driver descriptions
 * were asked for. The version, memory and path text helpers are tested on their own, and a last
 * test runs twice through the file-backed store.
 */
#include "host/failure_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/profile_file_store.h"
#include "settings/profile_store.h"

namespace hm {
namespace {

// One write as the profile calls saw it.
struct Write {
  std::string file, section, key, value;
  // The defaulted comparison lets whole write lists be compared with EXPECT_EQ, and the stream
  // operator below prints any entry that differs.
  bool operator==(const Write&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Write& w) {
  return os << "[" << w.file << "|" << w.section << "] " << w.key << "=" << w.value;
}

class RecordingStore : public ProfileStore {
 public:
  RecordingStore(std::vector<Write>& log, std::string file, std::string section,
                 const std::set<std::string>& failingKeys)
      : log_(log), file_(std::move(file)), section_(std::move(section)), failing_(failingKeys) {}
  std::int32_t ReadInt(std::string_view, std::int32_t d) override { return d; }
  std::string ReadString(std::string_view, std::string_view d) override { return std::string(d); }
  std::string ReadWholeString(std::string_view, std::string_view d) override { return std::string(d); }
  // A failing key throws instead of returning false and is not logged, so the tests see whether
  // WriteFailureLog carries on past an exception.
  bool WriteString(std::string_view key, std::string_view value) override {
    if (failing_.count(std::string(key))) throw std::runtime_error("write failed");
    log_.push_back({file_, section_, std::string(key), std::string(value)});
    return true;
  }

 private:
  std::vector<Write>& log_;
  std::string file_, section_;
  // Refers to the fixture's set, which has to outlive every store the callback makes.
  const std::set<std::string>& failing_;
};

// A machine described by plain values; any figure can be made to fail.
class FakeFigures : public SystemFigures {
 public:
  std::string time = "24/12/2024 23:59:58";
  std::uint32_t version = 0x23F00206;  // 6.02, second version 9200
  std::uint32_t modeFlags = 0x428;
  std::uint64_t memory = 2147483648ull;
  // All three resource figures are absent by default, and the log shows that as "0%".
  std::optional<int> resources[3] = {std::nullopt, std::nullopt, std::nullopt};
  std::map<std::string, std::string, std::less<>> descriptions = {
      {"display.drv", "VGA"}, {"mouse.drv", "PS/2 mouse"}, {"network.drv", "No network"},
      {"language.dll", "English"}, {"keyboard.typ", "Enhanced 101 or 102 key"}};
  int width = 1024, height = 768;
  std::int32_t colours = 16777216;
  bool mouse = true;
  std::string directory = "C:\\Saver";
  std::string program = "Hollowmere";

  std::set<std::string> failing;       // figures that throw
  std::vector<std::string> readOrder;  // descriptions asked for, in order

  std::string DateTimeText() override { return Get("time", time); }
  std::uint32_t VersionWord() override { return Get("version", version); }
  std::uint32_t ModeFlags() override { return Get("flags", modeFlags); }
  std::uint64_t MemoryFigure() override { return Get("memory", memory); }
  std::optional<int> FreeResources(int which) override {
    // The figure's name carries its index, so "resources0" is the one a test makes fail.
    return Get("resources" + std::to_string(which), resources[which]);
  }
  std::string DriverDescription(std::string_view key) override {
    // The key is recorded before the lookup or any throw, so a failing description still counts as
    // asked for.
    readOrder.emplace_back(key);
    auto it = descriptions.find(key);
    // An unknown key gives an empty description, which the log writes as "unknown".
    return Get(std::string(key), it == descriptions.end() ? std::string() : it->second);
  }
  int ScreenWidthPixels() override { return Get("width", width); }
  int ScreenHeightPixels() override { return Get("height", height); }
  std::int32_t ColorCount() override { return Get("colours", colours); }
  bool MousePresent() override { return Get("mouse", mouse); }
  std::string ProgramDirectory() override { return Get("directory", directory); }
  std::string ProgramName() override { return Get("program", program); }

 private:
  template <typename T>
  T Get(const std::string& name, T value) {
    if (failing.count(name)) throw std::runtime_error(name + " unavailable");
    return value;
  }
};

class FailureLogTest : public ::testing::Test {
 protected:
  // Each store the callback opens appends to writes. The list is cleared first, so each call of
  // Run sees only its own writes.
  std::vector<Write> Run(std::int16_t error) {
    writes.clear();
    WriteFailureLog(error, figures, [&](const std::string& file, const std::string& section) {
      return std::make_unique<RecordingStore>(writes, file, section, failingWrites);
    });
    return writes;
  }
  // The value written for a General key, or "<missing>".
  std::string General(const std::string& key) const {
    // Returns the first General write of the key; "<missing>" tells a key never written from one
    // written empty.
    for (const Write& w : writes)
      if (w.section == "General" && w.key == key) return w.value;
    return "<missing>";
  }

  FakeFigures figures;
  std::set<std::string> failingWrites;
  std::vector<Write> writes;
};

// The sixteen General keys, in the order the log writes them.
const char* const kGeneralKeys[] = {"Time",   "Win",        "Dos", "CPU",    "Memory",  "System",
                                    "GDI",    "User",       "Vid Driver", "Rez", "Colors",
                                    "Network", "Lang",      "Keyboard",   "Mouse", "Path"};

TEST_F(FailureLogTest, WritesEveryKeyInOrderBesideTheProgram) {
  // The path is the program directory plus "\tarscrn.log", and error 9 becomes key "9" in the
  // section named by the program name, holding the same time text. Memory gets thousands
  // separators, and the absent resources read "0%".
  const std::string file = "C:\\Saver\\tarscrn.log";
  const std::vector<Write> expected = {
      {file, "General", "Time", "24/12/2024 23:59:58"},
      {file, "General", "Win", "6.02(Enhanced Mode)"},
      {file, "General", "Dos", "37.40"},
      {file, "General", "CPU", "486 or above (with Math coprocessor)"},
      {file, "General", "Memory", "2,147,483,648"},
      {file, "General", "System", "0%"},
      {file, "General", "GDI", "0%"},
      {file, "General", "User", "0%"},
      {file, "General", "Vid Driver", "VGA"},
      {file, "General", "Rez", "1024 x 768"},
      {file, "General", "Colors", "16777216"},
      {file, "General", "Network", "No network"},
      {file, "General", "Lang", "English"},
      {file, "General", "Keyboard", "Enhanced 101 or 102 key"},
      {file, "General", "Mouse", "PS/2 mouse"},
      {file, "General", "Path", "C:\\Saver"},
      {file, "Hollowmere", "9", "24/12/2024 23:59:58"},
  };
  EXPECT_EQ(Run(9), expected);
}

TEST_F(FailureLogTest, DescriptionsAreReadDisplayMouseNetworkLanguageKeyboard) {
  Run(5);
  EXPECT_EQ(figures.readOrder, (std::vector<std::string>{"display.drv", "mouse.drv", "network.drv",
                                                         "language.dll", "keyboard.typ"}));
}

TEST_F(FailureLogTest, MissingDescriptionsReadUnknownAndNoMouseSkipsItsDriver) {
  figures.descriptions.clear();  // System.ini without a boot.description section
  figures.mouse = false;
  Run(5);
  for (const char* key : {"Vid Driver", "Network", "Lang", "Keyboard"})
    EXPECT_EQ(General(key), "unknown") << key;
  // Without a mouse the key reads "No mouse" and mouse.drv is never asked for. With a mouse but no
  // description it reads "unknown", like the other keys.
  EXPECT_EQ(General("Mouse"), "No mouse");
  EXPECT_EQ(figures.readOrder,
            (std::vector<std::string>{"display.drv", "network.drv", "language.dll", "keyboard.typ"}));

  figures.mouse = true;
  Run(5);
  EXPECT_EQ(General("Mouse"), "unknown");
}

TEST_F(FailureLogTest, ModeFlagsNameTheModeAndProcessor) {
  // Each flag word is paired with its mode and processor texts. 0x000 gives an empty processor
  // text and 0x400 gives only the coprocessor suffix, so the processor name and the suffix come
  // out separately and are joined.
  struct Case {
    std::uint32_t flags;
    const char* win;
    const char* cpu;
  } cases[] = {
      {0x000, "6.02(Standard Mode)", ""},
      {0x002, "6.02(Standard Mode)", "286"},
      {0x024, "6.02(Enhanced Mode)", "386"},
      {0x00E, "6.02(Standard Mode)", "486"},
      {0x400, "6.02(Standard Mode)", " or above (with Math coprocessor)"},
      {0x428, "6.02(Enhanced Mode)", "486 or above (with Math coprocessor)"},
      {0x406, "6.02(Standard Mode)", "386 or above (with Math coprocessor)"},
  };
  for (const Case& c : cases) {
    figures.modeFlags = c.flags;
    Run(5);
    EXPECT_EQ(General("Win"), c.win) << std::hex << c.flags;
    EXPECT_EQ(General("CPU"), c.cpu) << std::hex << c.flags;
  }
}

// VersionText takes the low byte as the whole number and adds the next byte as hundredths: 0x0105
// gives 5 + 1/100 = "5.01", and 0xFFFF gives 255 + 2.55 = "257.55". DosVersionText reads the high
// word, high byte first, so 0x070A gives "7.10".
TEST(FailureLogText, VersionTextsHaveTwoDecimals) {
  struct Case {
    std::uint32_t word;
    const char* version;
    const char* second;
  } cases[] = {
      {0x00000A04, "4.10", "0.00"},
      {0x00000105, "5.01", "0.00"},
      {0x070A0003, "3.00", "7.10"},
      {0x4A61000A, "10.00", "74.97"},   // build 19041 read as a version
      {0xC0000A04, "4.10", "-65.55"},   // high bit set: the high word is negative
      {0x0000FFFF, "257.55", "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionText(c.word), c.version) << std::hex << c.word;
    EXPECT_EQ(DosVersionText(c.word), c.second) << std::hex << c.word;
  }
}

TEST(FailureLogText, MemoryFigureHasThousandsSeparators) {
  struct Case {
    std::uint64_t value;
    const char* text;
  } cases[] = {{0, ""}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {65536, "65,536"},
               {1234567, "1,234,567"}, {4294967296ull, "4,294,967,296"}};
  // Zero gives an empty text rather than "0". Otherwise a comma goes before each group of three
  // digits counted from the right.
  for (const Case& c : cases) EXPECT_EQ(ThousandsText(c.value), c.text) << c.value;
}

TEST(FailureLogText, PathAddsABackslashOnlyWhenMissing) {
  EXPECT_EQ(FailureLogPath("C:\\Program Files\\Hollowmere"),
            "C:\\Program Files\\Hollowmere\\tarscrn.log");
  // A directory already ending in a backslash gets no second one.
  EXPECT_EQ(FailureLogPath("D:\\"), "D:\\tarscrn.log");
}

TEST_F(FailureLogTest, MissingResourceFiguresRepeatThePreviousOne) {
  // A missing figure repeats the one before it, in System, GDI, User order, and a missing first
  // one reads 0%.
  struct Case {
    std::optional<int> system, gdi, user;
    const char* expected[3];
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, {"0%", "0%", "0%"}},
      {55, std::nullopt, 40, {"55%", "55%", "40%"}},
      {std::nullopt, 20, std::nullopt, {"0%", "20%", "20%"}},
      {80, 70, 60, {"80%", "70%", "60%"}},
  };
  for (const Case& c : cases) {
    figures.resources[0] = c.system;
    figures.resources[1] = c.gdi;
    figures.resources[2] = c.user;
    Run(5);
    EXPECT_EQ(General("System"), c.expected[0]);
    EXPECT_EQ(General("GDI"), c.expected[1]);
    EXPECT_EQ(General("User"), c.expected[2]);
  }
}

TEST_F(FailureLogTest, AFailingFigureLeavesItsKeyEmptyAndTheRestGoesOn) {
  struct Case {
    const char* figure;
    const char* key;
    const char* value;
  } cases[] = {
      {"time", "Time", ""},          {"version", "Win", ""},       {"version", "Dos", ""},
      {"flags", "CPU", ""},          {"flags", "Win", "6.02(Standard Mode)"},
      {"memory", "Memory", ""},      {"resources0", "System", "0%"},
      {"display.drv", "Vid Driver", ""}, {"width", "Rez", ""},  {"colours", "Colors", ""},
      {"mouse", "Mouse", ""},        {"mouse.drv", "Mouse", ""},   {"keyboard.typ", "Keyboard", ""},
  };
  for (const Case& c : cases) {
    // One figure fails per case and its key is written empty; when flags fail, the mode falls back
    // to Standard Mode instead. Every other General key and the error key are still written.
    figures.failing = {c.figure};
    Run(6);
    EXPECT_EQ(General(c.key), c.value) << c.figure;
    for (const char* key : kGeneralKeys)
      EXPECT_NE(General(key), "<missing>") << c.figure << " lost " << key;
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().section, "Hollowmere") << c.figure;
    EXPECT_EQ(writes.back().key, "6") << c.figure;
  }
}

TEST_F(FailureLogTest, AFailingWriteDoesNotStopTheLaterKeys) {
  // Refused writes are skipped: the sixteen General keys minus the two refused ones, plus the
  // error key, make fifteen writes.
  failingWrites = {"Win", "Rez"};
  Run(7);
  EXPECT_EQ(writes.size(), std::size(kGeneralKeys) - 2 + 1);
  EXPECT_EQ(General("Path"), "C:\\Saver");
  EXPECT_EQ(writes.back(), (Write{"C:\\Saver\\tarscrn.log", "Hollowmere", "7", figures.time}));
}

TEST_F(FailureLogTest, NothingIsWrittenWithoutTheProgramFolder) {
  // Without the program directory there is no log path, and nothing is written.
  figures.failing = {"directory"};
  EXPECT_TRUE(Run(5).empty());
}

// Two failures in two runs, through the project's own profile writer: one "General"
// section with the later values, and both error keys in the program's section.
TEST_F(FailureLogTest, ALaterFailureUpdatesTheSameFile) {
  // The test writes a real file under the test temp directory and removes any earlier one, so the
  // first run starts from no file.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hm_failure_log";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "tarscrn.log";
  std::filesystem::remove(file);
  std::vector<std::string> opened;
  auto open = [&](const std::string& path, const std::string& section) {
    opened.push_back(path);
    // The callback ignores the path it is asked for and opens the temp file, and the requested
    // paths are checked afterwards.
    return std::make_unique<ProfileFileStore>(file, section);
  };

  figures.time = "01/02/2025 10:00:00";
  figures.width = 800;
  WriteFailureLog(9, figures, open);
  figures.time = "01/02/2025 11:30:00";
  figures.width = 1920;
  WriteFailureLog(11, figures, open);

  for (const std::string& path : opened) EXPECT_EQ(path, "C:\\Saver\\tarscrn.log");
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  const std::string content = text.str();
  std::size_t generalSections = 0;
  // Counts the "[General]" headers, because the second run must update the one section rather than
  // add another.
  for (std::size_t at = content.find("[General]"); at != std::string::npos;
       at = content.find("[General]", at + 1))
    ++generalSections;
  EXPECT_EQ(generalSections, 1u) << content;

  ProfileFileStore general(file, "General"), program(file, "Hollowmere");
  EXPECT_EQ(general.ReadString("Time", "?"), "01/02/2025 11:30:00");
  // Rez takes the second run's width, with the unchanged height of 768.
  EXPECT_EQ(general.ReadString("Rez", "?"), "1920 x 768");
  for (const char* key : kGeneralKeys) EXPECT_NE(general.ReadString(key, "<missing>"), "<missing>") << key;
  // Both error keys are kept, each with the time of its own run.
  EXPECT_EQ(program.ReadString("9", "?"), "01/02/2025 10:00:00");
  EXPECT_EQ(program.ReadString("11", "?"), "01/02/2025 11:30:00");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm
