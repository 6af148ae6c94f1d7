/*
 * Runs Main on command-line strings against FakeStartup, which records the one platform action it
 * is asked for, and then checks that action and the fields Main writes into StartupState. The
 * table test covers switch letters in either case, separators, malformed prefixes and numeric
 * window handles, including rounding and overflow. Further tests cover how CommandLine is
 * normalised, how an existing previous instance and existing window titles decide whether a second
 * copy acts, and ParseTrailingNumber on its own.
 */
#include "host/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hm {
namespace {

// Records what start-up asked the platform to do.
class FakeStartup : public StartupPlatform {
 public:
  // previous and existingTitles are inputs each test sets; action and caption are outputs, and
  // action stays "none" when Main calls none of the four actions.
  bool previous = false;
  std::vector<std::string> existingTitles;
  std::string action = "none";
  std::string caption;

  bool PreviousInstance() override { return previous; }
  bool TopLevelWindowExists(const char* title) override {
    for (auto& t : existingTitles)
      if (t == title) return true;
    return false;
  }
  void ShowSettingsDialog(const StartupState&) override { action = "settings"; }
  void RunSaver(const StartupState&, const char* c) override {
    action = "saver";
    // A null caption is stored as empty, which the second-copy test reads as the saver keeping its
    // default title.
    caption = c ? c : "";
  }
  void RunPreview(const StartupState&) override { action = "preview"; }
  void ChangePassword(const StartupState&) override { action = "password"; }
};

struct SwitchCase {
  const char* commandLine;
  const char* action;
  std::int32_t previewParent;
  std::int32_t passwordParent;
};

TEST(StartupSwitch, EachCommandLineDoesExactlyOneThing) {
  // Worked numbers: "/A 12.5" gives 12 and "/A 13.5" gives 14, so halves round to even;
  // 99999999999 is too large for the parent and gives 0; a leading space, '-' or a bare letter
  // gives no action at all.
  const SwitchCase cases[] = {
      {"", "settings", 0, 0},
      {"/C", "settings", 0, 0},
      {"/c", "settings", 0, 0},
      {"/c:1234", "settings", 0, 0},
      {"/S", "saver", 0, 0},
      {"/s", "saver", 0, 0},
      {"-S", "none", 0, 0},
      {" /S", "none", 0, 0},
      {"/X", "none", 0, 0},
      {"S", "none", 0, 0},
      {"/P 1234", "preview", 1234, 0},
      {"/p:1234", "preview", 1234, 0},
      {"/P 1234  ", "preview", 1234, 0},
      {"/P", "preview", 0, 0},
      {"/P 99999999999", "preview", 0, 0},
      {"/A 567", "password", 0, 567},
      {"/a", "password", 0, 0},
      {"/A   12.5", "password", 0, 12},
      {"/A 13.5", "password", 0, 14},
      {"/A x9", "password", 0, 0},
      {"/A 99999999999", "password", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("command line \"") + c.commandLine + "\"");
    // A fresh platform and state per case, so no case sees another's recorded action or parsed
    // parents.
    FakeStartup platform;
    StartupState state;
    Main(c.commandLine, platform, state);
    EXPECT_EQ(platform.action, c.action);
    // PreviewMode must be set only when the preview action is taken.
    EXPECT_EQ(state.PreviewMode, std::string(c.action) == "preview");
    EXPECT_EQ(state.PreviewParent, c.previewParent);
    EXPECT_EQ(state.PasswordParent, c.passwordParent);
  }
}

TEST(StartupSwitch, CommandLineIsTrimmedAndUpperCased) {
  FakeStartup platform;
  StartupState state;
  Main("/p:42 ", platform, state);
  EXPECT_EQ(state.CommandLine, "/P:42");
}

TEST(StartupSecondCopy, SettingsDialogOpensOnlyOnce) {
  FakeStartup platform;
  platform.previous = true;
  // With a previous instance and a window of that title present, Main does nothing; once the title
  // is gone the same /C opens settings, so the title lookup decides and not the previous-instance
  // flag alone.
  platform.existingTitles = {"Hollowmere Screensaver"};
  StartupState state;
  Main("/C", platform, state);
  EXPECT_EQ(platform.action, "none");

  platform.existingTitles.clear();  // the other copy shows no dialog
  Main("/C", platform, state);
  EXPECT_EQ(platform.action, "settings");
}

TEST(StartupSecondCopy, SecondSaverTakesTheOtherTitleAndAThirdEnds) {
  FakeStartup first;
  StartupState state;
  Main("/S", first, state);
  EXPECT_EQ(first.action, "saver");
  EXPECT_EQ(first.caption, "");  // keeps the load step's "Hollowmere"

  FakeStartup second;
  second.previous = true;
  // The second copy finds the first title taken and runs with the second; the third finds both
  // titles taken and does nothing.
  second.existingTitles = {"Hollowmere"};
  Main("/S", second, state);
  EXPECT_EQ(second.action, "saver");
  EXPECT_EQ(second.caption, "Hollowmere.scr");

  FakeStartup third;
  third.previous = true;
  third.existingTitles = {"Hollowmere", "Hollowmere.scr"};
  Main("/S", third, state);
  EXPECT_EQ(third.action, "none");
}

TEST(ParseTrailingNumber, TakesTheDigitsAtTheEnd) {
  EXPECT_EQ(ParseTrailingNumber("/P 1234"), 1234);
  EXPECT_EQ(ParseTrailingNumber("/P:1234"), 1234);
  EXPECT_EQ(ParseTrailingNumber("  /P 77  "), 77);
  EXPECT_EQ(ParseTrailingNumber("12AB"), 0);
  EXPECT_EQ(ParseTrailingNumber(""), 0);
  EXPECT_EQ(ParseTrailingNumber("2147483647"), 2147483647);
  // One past the largest int32 gives 0 rather than wrapping to a negative value.
  EXPECT_EQ(ParseTrailingNumber("2147483648"), 0);
}

}  // namespace
}  // namespace hm
