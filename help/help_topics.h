#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hm {

inline constexpr const char* kHelpFileName = "hollowmr.HLP";
// The same help as a web page, for systems without a viewer for the help file's format.
inline constexpr const char* kHelpPageName = "hollowmere-help.html";
// The help topic on further screen savers.
inline constexpr int kMoreScreensaversTopic = 280;

// A file in the program's folder: the folder, a backslash unless it ends with one, the name.
std::string FileBesideProgram(std::string_view programFolder, std::string_view name);

// The help-window placement record filled at set-up; no call uses it.
struct HelpWindowPlacement {
  int size = 26;
  int x = 256, y = 256, width = 512, height = 512;
  std::string windowName;
};

// What the help calls need from the system. The owner is a window number.
class HelpPlatform {
 public:
  enum class Command { Finder, Context, Quit };
  virtual ~HelpPlatform() = default;
  virtual bool FileExists(const std::string& path) = 0;
  // The system's help viewer on the help file; its answer is ignored.
  virtual void CallHelpViewer(std::intptr_t owner, const std::string& file, Command command, unsigned long data) = 0;
  // Opens a document with the shell, at a section (a URL fragment, without "#").
  virtual void OpenPage(const std::string& path, const std::string& section) = 0;
};

// The help calls made on behalf of one owner window. Where the help file is beside the
// program it is opened with the system's help viewer; otherwise the help page beside the
// program is opened at the matching section.
class Help {
 public:
  explicit Help(HelpPlatform& platform) : platform_(platform) {}
  // Remembers the owner and the program's folder, where the help file is looked for.
  void SetUp(std::intptr_t owner, std::string_view programFolder);
  void ShowTopics();
  void ShowContext(int context);
  // Closes a help window this owner opened; nothing to do when none was opened.
  void Close();

  const std::string& HelpFile() const { return helpFile_; }
  const std::string& HelpPage() const { return helpPage_; }
  const HelpWindowPlacement& Placement() const { return placement_; }
  // The section of the help page that stands for a help context.
  static std::string SectionFor(int context);

 private:
  HelpPlatform& platform_;
  std::intptr_t owner_ = 0;
  std::string helpFile_, helpPage_;
  HelpWindowPlacement placement_;
  bool viewerUsed_ = false;
};

}  // namespace hm
