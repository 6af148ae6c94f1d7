// A scene step that fails writes "tarscrn.log" beside the program and ends the saver.
// The failure is asked for through the test-only environment variable that makes every
// scene step fail with the error number it holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "saver_process.h"

namespace {

constexpr const char* kFailVariable = "HOLLOWMERE_TEST_FAIL_ERROR";
// If the saver has not ended within this time, it is killed and the run counts as not having
// ended.
constexpr DWORD kFailTimeoutMs = 30000;

// These are the keys expected in [General], in the order the first test requires them to appear in
// the file.
const char* const kGeneralKeys[] = {"Time",  "Win",     "Dos",  "CPU",      "Memory", "System",
                                    "GDI",   "User",    "Vid Driver", "Rez", "Colors", "Network",
                                    "Lang",  "Keyboard", "Mouse", "Path"};

// With no slash or backslash, find_last_of returns npos and the whole path comes back unchanged.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

// This process's environment with the failure variable set to `value`, as a block for
// CreateProcess.
std::vector<char> EnvironmentWith(const std::string& value) {
  // The result is a block such as "A=1\0HOLLOWMERE_TEST_FAIL_ERROR=9\0\0": each entry ends in a
  // NUL, and one more NUL ends the block.
  std::vector<char> block;
  const std::string prefix = std::string(kFailVariable) + "=";
  if (char* strings = GetEnvironmentStringsA()) {
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
      // An inherited entry for the variable is dropped, compared case-insensitively as Windows
      // names are, so the child sees only the value given here.
      if (_strnicmp(entry, prefix.c_str(), prefix.size()) == 0) continue;
      block.insert(block.end(), entry, entry + std::strlen(entry) + 1);
    }
    FreeEnvironmentStringsA(strings);
  }
  const std::string ours = prefix + value;
  block.insert(block.end(), ours.begin(), ours.end());
  block.push_back('\0');
  block.push_back('\0');
  return block;
}

class FailureLogE2e : public ::testing::Test {
 protected:
  void SetUp() override { DeleteFileA(log.c_str()); }
  void TearDown() override { DeleteFileA(log.c_str()); }

  // Starts the saver full screen with every scene step failing with `error`; true when it
  // ended on its own.
  bool RunFailingSaver(int error) {
    // The path is quoted so that a space in the folder does not split the command line.
    // CreateProcessA needs a writable buffer, hence data() on a local string.
    std::string commandLine = "\"" + e2e::SaverPath() + "\" /S";
    std::vector<char> environment = EnvironmentWith(std::to_string(error));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                        environment.data(), nullptr, &si, &pi))
      return false;
    CloseHandle(pi.hThread);
    const bool ended = WaitForSingleObject(pi.hProcess, kFailTimeoutMs) == WAIT_OBJECT_0;
    if (!ended) {
      // A hung saver is killed so it does not outlive the test, and `ended` stays false so the
      // caller's assertion fails.
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, e2e::kEndTimeoutMs);
    }
    CloseHandle(pi.hProcess);
    return ended;
  }

  std::string Read(const char* section, const char* key) const {
    char buffer[1024] = {};
    // "<missing>" tells an absent key apart from a key whose value is empty.
    GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer, log.c_str());
    return buffer;
  }
  // The names in a list that the profile calls return as NUL-separated strings.
  static std::set<std::string> Names(const char* list) {
    std::set<std::string> names;
    for (const char* p = list; *p; p += std::strlen(p) + 1) names.insert(p);
    return names;
  }
  std::set<std::string> KeysOf(const char* section) const {
    char buffer[4096] = {};
    // A null key makes the call return every key name of the section, NUL-separated and ended by
    // an empty string, which Names walks.
    GetPrivateProfileStringA(section, nullptr, "", buffer, sizeof buffer, log.c_str());
    return Names(buffer);
  }
  std::string FileText() const {
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // folder is declared before log, so it is initialised first, which log's initialiser needs.
  const std::string folder = FolderOf(e2e::SaverPath());
  const std::string log = folder + "\\tarscrn.log";
};

TEST_F(FailureLogE2e, AFailingSceneWritesTheLogBesideTheProgramAndEnds) {
  ASSERT_TRUE(RunFailingSaver(9)) << "the saver did not end after its scene failed";
  ASSERT_NE(GetFileAttributesA(log.c_str()), INVALID_FILE_ATTRIBUTES) << log;

  for (const char* key : kGeneralKeys) EXPECT_NE(Read("General", key), "<missing>") << key;
  EXPECT_EQ(Read("General", "Path"), folder);
  // The expected value has the form "1280 x 1024", built from the primary screen's metrics.
  EXPECT_EQ(Read("General", "Rez"), std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
                                        std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(Read("General", "System"), "0%");
  EXPECT_EQ(Read("General", "GDI"), "0%");
  EXPECT_EQ(Read("General", "User"), "0%");
  const std::string win = Read("General", "Win");
  EXPECT_NE(win.find("(Enhanced Mode)"), std::string::npos) << win;
  EXPECT_FALSE(Read("General", "Time").empty());
  // The error's key in the Hollowmere section holds the same time that General records.
  EXPECT_EQ(Read("Hollowmere", "9"), Read("General", "Time"));
  EXPECT_EQ(KeysOf("Hollowmere"), (std::set<std::string>{"9"}));

  // The General keys come in their order in the file.
  const std::string text = FileText();
  std::size_t at = text.find("[General]");
  ASSERT_NE(at, std::string::npos) << text;
  for (const char* key : kGeneralKeys) {
    // Each search starts at the previous key's match, so a key written before its predecessor is
    // not found. The leading "\n" keeps a key from matching inside another key's name or value.
    std::size_t next = text.find(std::string("\n") + key + "=", at);
    EXPECT_NE(next, std::string::npos) << key << " out of order in\n" << text;
    if (next != std::string::npos) at = next;
  }
}

// The second run adds key 11 and rewrites General, whose Time then matches key 11, while key 9
// keeps its first value.
TEST_F(FailureLogE2e, TwoFailuresLeaveOneGeneralSectionAndTwoErrorKeys) {
  ASSERT_TRUE(RunFailingSaver(9));
  const std::string firstTime = Read("Hollowmere", "9");
  ASSERT_TRUE(RunFailingSaver(11));

  char sections[1024] = {};
  GetPrivateProfileSectionNamesA(sections, sizeof sections, log.c_str());
  EXPECT_EQ(Names(sections), (std::set<std::string>{"General", "Hollowmere"}));
  const std::string text = FileText();
  // When the first and last occurrence of "[General]" are at the same place, the section header
  // appears exactly once.
  EXPECT_EQ(text.find("[General]"), text.rfind("[General]")) << text;

  EXPECT_EQ(KeysOf("Hollowmere"), (std::set<std::string>{"9", "11"}));
  EXPECT_EQ(Read("Hollowmere", "9"), firstTime);
  EXPECT_EQ(Read("Hollowmere", "11"), Read("General", "Time"));
  for (const char* key : kGeneralKeys) EXPECT_NE(Read("General", key), "<missing>") << key;
}

}  // namespace
