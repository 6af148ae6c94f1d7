// The help calls: the help file beside the program, and the help page where it is missing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "help/help_topics.h"

namespace hm {
namespace {

// Stands in for the platform: FileExists answers from the files set, and every viewer call or page
// opening is appended to calls as text, so a test can compare the whole sequence at once.
class RecordingHelp : public HelpPlatform {
 public:
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  void CallHelpViewer(std::intptr_t owner, const std::string& file, Command command, unsigned long data) override {
    // Indexed by the command's numeric value, so the strings follow the order of Command.
    static const char* names[] = {"finder", "context", "quit"};
    calls.push_back("help " + std::to_string(owner) + " " + file + " " + names[int(command)] + " " +
                    std::to_string(data));
  }
  void OpenPage(const std::string& path, const std::string& section) override {
    calls.push_back("page " + path + "#" + section);
  }
  std::set<std::string> files;
  std::vector<std::string> calls;
};

TEST(HelpTopics, HelpFileIsBesideTheProgram) {
  const struct {
    const char* folder;
    const char* file;
  } cases[] = {{"C:\\Program Files\\Hollowmere", "C:\\Program Files\\Hollowmere\\hollowmr.HLP"},
               {"C:\\", "C:\\hollowmr.HLP"},
               {"\\\\server\\share\\", "\\\\server\\share\\hollowmr.HLP"}};
  for (const auto& c : cases) {
    RecordingHelp platform;
    Help help(platform);
    // The help file name is joined to the folder with exactly one backslash, whether or not the
    // folder already ends with one.
    help.SetUp(7, c.folder);
    EXPECT_EQ(help.HelpFile(), c.file);
    // The placement values do not depend on the folder.
    EXPECT_EQ(help.Placement().size, 26);
    EXPECT_EQ(help.Placement().width, 512);
  }
}

TEST(HelpTopics, CallsGoToTheViewerOrToThePageSection) {
  const struct {
    const char* label;
    bool helpFilePresent;
    std::vector<std::string> calls;
  } cases[] = {
      {"help file present", true,
       {"help 42 C:\\S\\hollowmr.HLP finder 0", "help 42 C:\\S\\hollowmr.HLP context 280",
        "help 42 C:\\S\\hollowmr.HLP quit 0"}},
      {"help file missing", false,
       {"page C:\\S\\hollowmere-help.html#contents", "page C:\\S\\hollowmere-help.html#more-screensavers"}},
  };
  for (const auto& c : cases) {
    RecordingHelp platform;
    if (c.helpFilePresent) platform.files.insert("C:\\S\\hollowmr.HLP");
    Help help(platform);
    help.SetUp(42, "C:\\S");
    help.ShowTopics();
    help.ShowContext(kMoreScreensaversTopic);
    help.Close();
    EXPECT_EQ(platform.calls, c.calls) << c.label;
  }
}

TEST(HelpTopics, ClosingWithoutHelpOpenCallsNothing) {
  RecordingHelp platform;
  platform.files.insert("C:\\S\\hollowmr.HLP");
  Help help(platform);
  help.SetUp(1, "C:\\S");
  // Close sends quit only after help was shown, even with the help file present.
  help.Close();
  EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
}  // namespace hm
