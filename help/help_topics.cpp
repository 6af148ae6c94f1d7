/*
 * Builds the help paths beside the program and routes help requests. When the help file is there,
 * requests go to the system's help viewer, and Close later sends it Quit. Otherwise the help page
 * opens at a section. SetUp must run first, since it sets the owner and both paths.
 */
#include "help/help_topics.h"

namespace hm {

std::string FileBesideProgram(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Example: folder "C:\App" and name "a.HLP" give "C:\App\a.HLP"; an empty folder gives "\a.HLP".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path.append(name);
}

void Help::SetUp(std::intptr_t owner, std::string_view programFolder) {
  owner_ = owner;
  helpFile_ = FileBesideProgram(programFolder, kHelpFileName);
  helpPage_ = FileBesideProgram(programFolder, kHelpPageName);
  placement_ = HelpWindowPlacement{};
}

std::string Help::SectionFor(int context) {
  // Example: 280 gives "more-screensavers", 5 gives "topic-5".
  return context == kMoreScreensaversTopic ? "more-screensavers" : "topic-" + std::to_string(context);
}

void Help::ShowTopics() {
  if (platform_.FileExists(helpFile_)) {
    // Marks that a viewer window may be open, so Close sends Quit; the page branch never sets
    // this.
    viewerUsed_ = true;
    platform_.CallHelpViewer(owner_, helpFile_, HelpPlatform::Command::Finder, 0);
  } else {
    platform_.OpenPage(helpPage_, "contents");
  }
}

void Help::ShowContext(int context) {
  if (platform_.FileExists(helpFile_)) {
    viewerUsed_ = true;
    platform_.CallHelpViewer(owner_, helpFile_, HelpPlatform::Command::Context, static_cast<unsigned long>(context));
  } else {
    platform_.OpenPage(helpPage_, SectionFor(context));
  }
}

void Help::Close() {
  if (viewerUsed_) platform_.CallHelpViewer(owner_, helpFile_, HelpPlatform::Command::Quit, 0);
  viewerUsed_ = false;
}

}  // namespace hm
