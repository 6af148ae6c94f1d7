#pragma once
#include "help/help_topics.h"

namespace hm {

// The help calls through the system: WinHelpA for the help file, the shell for the page.
class Win32HelpPlatform final : public HelpPlatform {
 public:
  bool FileExists(const std::string& path) override;
  void CallHelpViewer(std::intptr_t owner, const std::string& file, Command command, unsigned long data) override;
  void OpenPage(const std::string& path, const std::string& section) override;
};

// A file path as a file URL with a fragment: file:///C:/folder/page.html#section.
std::string FileUrl(const std::string& path, const std::string& section);

}  // namespace hm
