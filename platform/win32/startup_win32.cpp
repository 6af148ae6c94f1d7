#include "platform/win32/startup_win32.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/win32/monitor_savers_win32.h"
#include "platform/win32/monitors_win32.h"
#include "platform/win32/dpi_win32.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/windowed_saver_win32.h"

namespace hm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The full path of this executable in its long form: a host may start the saver by its
// short (8.3) name, and both forms must find the same running copies.
std::string ExecutablePath() {
  const std::string path = ModuleFilePath();
  if (path.empty()) return {};
  char longPath[MAX_PATH * 2] = {};
  DWORD m = GetLongPathNameA(path.c_str(), longPath, DWORD(sizeof(longPath)));
  if (m > 0 && m < sizeof(longPath)) return longPath;
  return path;
}

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);

}  // namespace

std::string ArgumentsOf(std::string_view line) {
  std::size_t i = 0;
  if (!line.empty() && line[0] == '"') {
    std::size_t close = line.find('"', 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  if (i < line.size() && IsBlank(line[i])) ++i;
  return std::string(line.substr(i));
}

std::string InstanceMutexName(std::string_view executablePath) {
  // A hash keeps the name short and free of backslashes, which object names may not hold.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : executablePath) {
    hash ^= std::uint8_t(std::toupper(static_cast<unsigned char>(c)));
    hash *= 0x100000001b3ull;
  }
  char name[64];
  std::snprintf(name, sizeof(name), "Local\\Hollowmere.Instance.%016llx",
                static_cast<unsigned long long>(hash));
  return name;
}

Win32StartupPlatform::Win32StartupPlatform(HINSTANCE instance) : instance_(instance) {
  std::string path = ExecutablePath();
  if (path.empty()) return;
  instanceMutex_ = CreateMutexA(nullptr, FALSE, InstanceMutexName(path).c_str());
  previousInstance_ = instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

Win32StartupPlatform::~Win32StartupPlatform() {
  if (instanceMutex_) CloseHandle(instanceMutex_);
}

bool Win32StartupPlatform::TopLevelWindowExists(const char* title) {
  return FindWindowA(nullptr, title) != nullptr;
}

void Win32StartupPlatform::ShowSettingsDialog(const StartupState& state) {
  if (settingsDialog) settingsDialog(state);
}

void Win32StartupPlatform::RunSaver(const StartupState& state, const char* captionAfterLoad) {
  // The savers end the process; until then this thread keeps their layout.
  Win32MonitorSource monitors;
  const DisplaySettings settings = displaySettings ? displaySettings() : DisplaySettings{};
  MonitorSaversWin32 savers(instance_, state, captionAfterLoad, settings, prepareSaver, monitors);
  if (!savers.Start()) return;
  savers.Run();
}

void Win32StartupPlatform::RunPreview(const StartupState& state) {
  // The host never sends a preview switch without a window; if that happens anyway, or
  // the window is already gone, there is nothing to show the preview in.
  if (!IsExistingWindow(state.PreviewParent)) return;
  RunPreviewWindow(state);
}

void Win32StartupPlatform::RunPreviewWindow(const StartupState& state) {
  // The window ends the process itself; the saver lives until then.
  auto preview = std::make_unique<WindowedSaver>(state, instance_, prepareSaver);
  if (!preview->window.Create()) return;
  preview->window.Load();
  preview->window.Run();
}

void Win32StartupPlatform::ChangePassword(const StartupState& state) {
  // Only the 95/98 family has this dialog; elsewhere the library or the function is
  // missing and the program simply ends.
  // From the system folder only, never from the program's or the current folder.
  HMODULE mpr = LoadLibraryExA("mpr.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!mpr) return;
  auto change = ModuleFunction<PwdChangePasswordFn>(mpr, "PwdChangePasswordA");
  if (change) change("SCRSAVE", WindowFromNumber(state.PasswordParent), 0, 0);
  FreeLibrary(mpr);
}

}  // namespace hm
