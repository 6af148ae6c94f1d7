/*
 * Tests the saver's password handling against a scripted platform. The first tests cover the plain
 * helpers, which turn a registry root, stored registry bytes, a setting's text and a verify result
 * into decisions. The later tests drive SaverPassword through whole runs. Each run calls Load only
 * in full screen, calls AllowClose once per expected close request, then calls Unload. The
 * platform calls it records must match the expected sequence exactly. The nested-prompt test calls
 * AllowClose again from inside VerifyPassword, which is how input that arrives while a prompt is
 * up is checked.
 */
#include "host/password.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hm {
namespace {

// Answers from the case's table and records the calls, in order.
class ScriptedPasswordPlatform : public PasswordPlatform {
 public:
  std::string usePasswordText;
  std::int32_t platformId = 1;
  std::vector<PasswordAnswer> answers;  // one per prompt, in order
  // Each platform hook appends one short word here, so a test can compare the whole sequence of
  // calls with one EXPECT_EQ.
  std::vector<std::string> calls;

  std::string ReadUsePasswordText() override { return usePasswordText; }
  std::int32_t PlatformId() override { return platformId; }
  void SetSaverRunning(bool on) override { calls.push_back(on ? "running" : "stopped"); }
  void ShowCursorForPrompt() override { calls.push_back("show cursor"); }
  void HideCursorAfterPrompt() override { calls.push_back("hide cursor"); }
  // Pops the next scripted answer from the front. Once the script runs out it returns Unavailable,
  // so a run that prompts more often than scripted still gets a defined answer.
  PasswordAnswer VerifyPassword() override {
    calls.push_back("prompt");
    if (answers.empty()) return PasswordAnswer::Unavailable;
    PasswordAnswer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

TEST(RegistryRootKey, OnlyThePredefinedRootsAreAccepted) {
  struct Case {
    std::uint32_t root;
    bool accepted;
  };
  // The accepted roots run from 0x80000000 to 0x80000006. The rows probe both ends and one past
  // each end, plus zero and all bits set.
  const Case cases[] = {{0x80000000u, true},  {0x80000001u, true}, {0x80000006u, true},
                        {0x80000007u, false}, {0x7FFFFFFFu, false}, {0u, false},
                        {0xFFFFFFFFu, false}};
  for (const Case& c : cases) EXPECT_EQ(IsPredefinedRootKey(c.root), c.accepted) << std::hex << c.root;
}

TEST(RegistryValueText, DwordsKeepThreeDigitsAndTextLosesItsTerminator) {
  constexpr std::uint32_t kRegSz = 1, kRegBinary = 3;
  struct Case {
    const char* name;
    std::uint32_t type;
    std::vector<unsigned char> data;
    std::string text;
  };
  // DWORD data is read little-endian and cut to three characters. {0xD2, 0x04, 0, 0} is 1234,
  // giving "123". All bytes 0xFF is 4294967295, giving "429". Text and binary data stop at the
  // first zero byte, or at the end of the data if there is none.
  const Case cases[] = {
      {"dword 1", kRegDword, {1, 0, 0, 0}, "001"},
      {"dword 0", kRegDword, {0, 0, 0, 0}, "000"},
      {"dword 42", kRegDword, {42, 0, 0, 0}, "042"},
      {"dword over three digits keeps the first three", kRegDword, {0xD2, 0x04, 0, 0}, "123"},
      {"dword with the top byte set is unsigned", kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, "429"},
      {"text 1", kRegSz, {'1', 0}, "1"},
      {"text 0", kRegSz, {'0', 0}, "0"},
      {"empty text", kRegSz, {0}, ""},
      {"text without terminator", kRegSz, {'1', '2'}, "12"},
      {"binary is text too", kRegBinary, {'1', 0}, "1"},
      {"nothing stored", kRegSz, {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegistryValueText(c.type, c.data.data(), c.data.size()), c.text) << c.name;
}

TEST(UsePasswordFromText, NumbersCountAndEverythingElseIsZero) {
  struct Case {
    const char* text;
    std::int16_t value;
  };
  // The rows pin the rounding: "2.5" gives 2 and "3.5" gives 4, which rounds halves to even.
  // "32768" lies past the int16 range and gives 0 rather than wrapping. Any trailing non-digit, as
  // in "1abc", makes the whole text 0.
  const Case cases[] = {{"001", 1},  {"1", 1},      {" 1 ", 1},   {"000", 0},     {"", 0},
                        {"abc", 0},  {"1abc", 0},   {"-", 0},     {".", 0},       {"2.5", 2},
                        {"3.5", 4},  {"-1", -1},    {"32767", 32767}, {"32768", 0}, {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(UsePasswordFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(VerifyResult, OnlyTheLow16BitsCount) {
  struct Case {
    std::uint32_t result;
    PasswordAnswer answer;
  };
  // Only the low 16 bits decide. 0x10000 and 0xABCD0000 have a zero low half and are refused. Any
  // nonzero low half, such as 0xFFFF or 0xFFFFFFFF, counts as right.
  const Case cases[] = {{0, PasswordAnswer::Refused},        {1, PasswordAnswer::Right},
                        {0xFFFF, PasswordAnswer::Right},     {0x10000, PasswordAnswer::Refused},
                        {0xFFFFFFFF, PasswordAnswer::Right}, {0xABCD0000, PasswordAnswer::Refused}};
  for (const Case& c : cases)
    EXPECT_EQ(AnswerFromVerifyResult(c.result), c.answer) << std::hex << c.result;
}

// One saver run: the stored setting and platform, then closing asked until the window goes.
struct CloseCase {
  const char* name;
  std::string usePasswordText;
  std::int32_t platformId;
  bool preview;
  std::vector<PasswordAnswer> answers;
  std::vector<bool> allowed;  // the close requests' answers, in order
  // The exact platform calls the run must make, in order. It is empty where the password must not
  // apply, so no prompt happens at all.
  std::vector<std::string> calls;
};
// Gives the case name in gtest failure output instead of a byte dump of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SaverPasswordRun : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SaverPasswordRun, AsksOnlyWhereThePasswordAppliesAndNeverLocksOut) {
  const CloseCase& c = GetParam();
  ScriptedPasswordPlatform platform;
  platform.usePasswordText = c.usePasswordText;
  platform.platformId = c.platformId;
  platform.answers = c.answers;
  SaverPassword password(platform);
  // The window loads the password only in full screen.
  if (!c.preview) password.Load();
  std::vector<bool> allowed;
  for (std::size_t i = 0; i < c.allowed.size(); ++i) {
    allowed.push_back(password.AllowClose(c.preview));
    // Asking must be false again after every AllowClose returns, so the prompt state never carries
    // over from one close request to the next.
    EXPECT_FALSE(password.Asking());
  }
  if (!c.preview) password.Unload();
  EXPECT_EQ(allowed, c.allowed);
  EXPECT_EQ(platform.calls, c.calls);
}

using A = PasswordAnswer;
// A run accepted at its first prompt: the saver is marked running, the cursor is shown, one prompt
// is made, then the saver is marked stopped. "hide cursor" appears only after a refused prompt,
// before the next attempt.
const std::vector<std::string> kRightAtOnce = {"running", "show cursor", "prompt", "stopped"};

INSTANTIATE_TEST_SUITE_P(
    Password, SaverPasswordRun,
    ::testing::Values(
        CloseCase{"NtFamilyClosesAtOnce", "1", kPlatformNt, false, {A::Refused}, {true}, {}},
        CloseCase{"Win98Right", "1", 1, false, {A::Right}, {true}, kRightAtOnce},
        CloseCase{"Win98WrongThenRight", "1", 1, false, {A::Refused, A::Right}, {false, true},
                  {"running", "show cursor", "prompt", "hide cursor", "show cursor", "prompt",
                   "stopped"}},
        CloseCase{"Win98CancelTwiceThenRight", "1", 1, false, {A::Refused, A::Refused, A::Right},
                  {false, false, true},
                  {"running", "show cursor", "prompt", "hide cursor", "show cursor", "prompt",
                   "hide cursor", "show cursor", "prompt", "stopped"}},
        CloseCase{"Win98StoredAsDword", "001", 1, false, {A::Right}, {true}, kRightAtOnce},
        CloseCase{"Win95", "1", 1, false, {A::Right}, {true}, kRightAtOnce},
        CloseCase{"Win32s", "1", 0, false, {A::Right}, {true}, kRightAtOnce},
        CloseCase{"Win98WithoutPassword", "000", 1, false, {A::Refused}, {true}, {}},
        CloseCase{"Win98SettingAbsent", "", 1, false, {A::Refused}, {true}, {}},
        CloseCase{"Win98SettingNotNumeric", "yes", 1, false, {A::Refused}, {true}, {}},
        CloseCase{"Win98PromptLibraryMissing", "1", 1, false, {A::Unavailable}, {true},
                  kRightAtOnce},
        CloseCase{"PreviewNeverAsks", "1", 1, true, {A::Refused}, {true, true}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Input that arrives while the prompt is up is the prompt's: it neither closes nor asks again.
class NestedPromptPlatform : public ScriptedPasswordPlatform {
 public:
  SaverPassword* password = nullptr;
  std::vector<bool> nestedAnswers;
  PasswordAnswer VerifyPassword() override {
    EXPECT_TRUE(password->Asking());
    // The nested request must be refused without opening a second prompt. The final call list
    // holds exactly one "prompt" per scripted answer.
    nestedAnswers.push_back(password->AllowClose(false));
    return ScriptedPasswordPlatform::VerifyPassword();
  }
};

TEST(SaverPassword, InputDuringThePromptNeitherClosesNorAsksAgain) {
  NestedPromptPlatform platform;
  platform.usePasswordText = "1";
  platform.answers = {A::Refused, A::Right};
  SaverPassword password(platform);
  platform.password = &password;
  password.Load();
  // The first prompt is refused, so this close request fails. A second AllowClose then prompts
  // again and is answered right.
  EXPECT_FALSE(password.AllowClose(false));
  EXPECT_FALSE(password.Asking());
  EXPECT_TRUE(password.AllowClose(false));
  // One nested answer per prompt, and both are false, even the one made during the prompt that
  // ends up right.
  EXPECT_EQ(platform.nestedAnswers, (std::vector<bool>{false, false}));
  const std::vector<std::string> expected = {"running", "show cursor", "prompt", "hide cursor",
                                             "show cursor", "prompt"};
  EXPECT_EQ(platform.calls, expected);
}

TEST(SaverPassword, UnloadWithoutALoadTellsTheSystemNothing) {
  ScriptedPasswordPlatform platform;
  platform.usePasswordText = "1";
  SaverPassword password(platform);
  // No Load ran, so the stored "1" is never applied. Unload then makes no platform calls, and
  // AllowClose closes without prompting.
  password.Unload();
  EXPECT_TRUE(password.AllowClose(false));
  EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
}  // namespace hm
