// The command-line switches and running copies, seen from outside.
#include <gtest/gtest.h>

#include <ostream>

#include "saver_process.h"

namespace e2e {
namespace {

// Command lines on which the saver opens nothing and ends by itself, quietly.
struct QuietCase {
  // Used both as the test-name suffix and by PrintTo in failure output.
  const char* name;
  // The blanks are part of the case: "  /S" has two blanks before the slash, and the full-screen
  // "/S" case further down has none.
  const char* afterProgram;  // exactly what follows the quoted program path
};
// PrintTo makes gtest print only the case name instead of the struct's raw bytes.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }


class SaverEndsQuietly : public ::testing::TestWithParam<QuietCase> {};

// The loop samples the saver's top-level windows every 10 ms until it ends or kStartTimeoutMs
// passes. Because shown only ever turns true, a window that is visible for one sample still fails
// the test.
TEST_P(SaverEndsQuietly, WithoutAWindowAndWithExitCodeZero) {
  SaverProcess saver(GetParam().afterProgram);
  ASSERT_TRUE(saver.Started());
  // Watch its windows until it ends: none may ever become visible.
  bool shown = false;
  // The start tick is a DWORD, so the unsigned subtraction on the next line stays correct across a
  // tick-count wraparound.
  DWORD start = GetTickCount();
  while (saver.Running() && GetTickCount() - start < kStartTimeoutMs) {
    for (HWND hwnd : saver.TopLevelWindows())
      if (IsWindowVisible(hwnd)) shown = true;
    PumpFor(10);
  }
  // The zero timeout only checks the state: the loop above has already spent the waiting time.
  ASSERT_TRUE(saver.WaitForExit(0)) << "still running";
  EXPECT_FALSE(shown) << "a window appeared";
  EXPECT_EQ(saver.ExitCode(), 0u) << "a crash or an odd ending";
}

// The lambda's result becomes the test name, so each case name must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Switches, SaverEndsQuietly,
    ::testing::Values(QuietCase{"DashInsteadOfSlash", " -S"},
                      QuietCase{"BlankBeforeSlash", "  /S"},
                      QuietCase{"UnknownSwitch", " /X"},
                      QuietCase{"PreviewOfAWindowThatDoesNotExist", " /P 999999"},
                      QuietCase{"PreviewWithoutAWindow", " /P"},
                      QuietCase{"PreviewWithANumberBeyond32Bits", " /P 99999999999"},
                      QuietCase{"ChangePasswordWhereTheSystemHasNoSuchDialog", " /A 0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaseOfSwitch {
  const char* name;
  const char* afterProgram;
};
void PrintTo(const CaseOfSwitch& c, std::ostream* os) { *os << c.name; }


class SaverRunsFullScreen : public ::testing::TestWithParam<CaseOfSwitch> {};

TEST_P(SaverRunsFullScreen, WhateverTheCaseAndTail) {
  // Without this precondition, a window found by title could belong to another saver instead of
  // the one started here.
  ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
  SaverProcess saver(GetParam().afterProgram);
  EXPECT_NE(saver.WaitForWindow("Hollowmere", kStartTimeoutMs), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Switches, SaverRunsFullScreen,
                         ::testing::Values(CaseOfSwitch{"Upper", " /S"},
                                           CaseOfSwitch{"Lower", " /s"},
                                           CaseOfSwitch{"WithColonAndNumber", " /s:1234"},
                                           CaseOfSwitch{"NoBlankAfterProgram", "/S"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first copy gets the title "Hollowmere" and the second "Hollowmere.scr". A third must end by
// itself with exit code 0, while the first two keep running.
TEST(SaverCopies, SecondCopyTakesTheOtherTitleAndAThirdEnds) {
  ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
  SaverProcess first(" /S");
  ASSERT_NE(first.WaitForWindow("Hollowmere", kStartTimeoutMs), nullptr);

  SaverProcess second(" /S");
  ASSERT_NE(second.WaitForWindow("Hollowmere.scr", kStartTimeoutMs), nullptr);
  // Looks the first copy's window up again with no wait, after the second has started, to check
  // that its title is unchanged.
  EXPECT_EQ(TitleOf(first.WaitForWindow("Hollowmere", 0)), "Hollowmere")
      << "the first copy lost its title";

  SaverProcess third(" /S");
  ASSERT_TRUE(third.WaitForExit(kStartTimeoutMs)) << "a third copy keeps running";
  EXPECT_EQ(third.ExitCode(), 0u);
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(second.Running());
}

}  // namespace
}  // namespace e2e
