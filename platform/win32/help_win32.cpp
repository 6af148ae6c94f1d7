/*
 * Carries out the help platform's calls on Windows. It checks that a help file exists, calls
 * WinHelpA with a finder, context or quit command, and opens an HTML page through the shell at a
 * section, trying the file URL built by FileUrl before the plain path.
 */
#include "platform/win32/help_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cctype>
#include <cstdio>
#include <string_view>

namespace hm {

bool Win32HelpPlatform::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // Missing paths and folders both count as absent.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32HelpPlatform::CallHelpViewer(std::intptr_t owner, const std::string& file, Command command,
                                unsigned long data) {
  // The call starts as HELP_QUIT, so it has a value even for a command outside the three cases.
  UINT call = HELP_QUIT;
  switch (command) {
    case Command::Finder: call = HELP_FINDER; break;
    case Command::Context: call = HELP_CONTEXT; break;
    case Command::Quit: call = HELP_QUIT; break;
  }
  WinHelpA(reinterpret_cast<HWND>(owner), file.c_str(), call, data);
}

std::string FileUrl(const std::string& path, const std::string& section) {
  std::string url = "file:///";
  for (unsigned char c : path) {
    if (c == '\\') {
      url += '/';
    } else if (std::isalnum(c) || std::string_view("-._~/:").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
      url += escaped;
    }
  }
  // The section is appended as given, without escaping.
  if (!section.empty()) url += "#" + section;
  return url;
}

void Win32HelpPlatform::OpenPage(const std::string& path, const std::string& section) {
  // The page's own address with the section; where no program takes that, the plain file.
  const std::string url = FileUrl(path, section);
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA succeeds above 32; at 32 or below the path itself is opened and the section is
  // lost.
  if (result <= 32) ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace hm
