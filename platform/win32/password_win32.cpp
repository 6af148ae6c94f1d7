#include "platform/win32/password_win32.h"

#include <string>

#include "help/help_topics.h"
#include "platform/win32/dpi_win32.h"
#include "platform/win32/program_folder.h"

namespace hm {
namespace {

// The cursor loops end even if the display count never reaches its target.
constexpr int kCursorLoopLimit = 1000;
constexpr int kPromptShownCount = 6;
constexpr int kPromptHiddenCount = -6;

using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);

std::string SystemFolder() {
  char path[MAX_PATH * 2] = {};
  UINT n = GetSystemDirectoryA(path, UINT(sizeof(path)));
  if (n == 0 || n >= sizeof(path)) return {};
  std::string folder(path, n);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

// password.cpl by its full path: the program's folder first, as the system's own search
// order has it, then the system folder. The current folder and PATH are never searched,
// so no file planted there is loaded into the saver.
HMODULE LoadPasswordLibrary() {
  for (const std::string& folder : {ProgramFolder(), SystemFolder()}) {
    if (folder.empty()) continue;
    const std::string path = FileBesideProgram(folder, "password.cpl");
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (HMODULE library = LoadLibraryA(path.c_str())) return library;
  }
  return nullptr;
}

}  // namespace

std::string ReadRegistryText(std::uint32_t root, const char* subkey, const char* value) {
  if (!IsPredefinedRootKey(root)) return {};
  // The predefined handles are 32-bit values, sign-extended on 64-bit Windows.
  HKEY rootKey = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(root)));
  HKEY key = nullptr;
  if (RegOpenKeyExA(rootKey, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  unsigned char buffer[255] = {};
  DWORD size = sizeof(buffer);
  DWORD type = 0;
  LONG result = RegQueryValueExA(key, value, nullptr, &type, buffer, &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return {};
  return RegistryValueText(type, buffer, size);
}

std::string Win32PasswordPlatform::ReadUsePasswordText() {
  return ReadRegistryText(0x80000001u /* HKEY_CURRENT_USER */, "Control Panel\\Desktop",
                          "ScreenSaveUsePassword");
}

std::int32_t Win32PasswordPlatform::PlatformId() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = 148;
  static_assert(sizeof(OSVERSIONINFOA) == 148);
  if (!GetVersionExA(&info)) return 0;
  return std::int32_t(info.dwPlatformId);
}

void Win32PasswordPlatform::SetSaverRunning(bool running) {
  BOOL previous = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

void Win32PasswordPlatform::ShowCursorForPrompt() {
  for (int i = 0; i < kCursorLoopLimit && ShowCursor(TRUE) < kPromptShownCount; ++i) {
  }
}

void Win32PasswordPlatform::HideCursorAfterPrompt() {
  for (int i = 0; i < kCursorLoopLimit && ShowCursor(FALSE) > kPromptHiddenCount; ++i) {
  }
}

PasswordAnswer Win32PasswordPlatform::VerifyPassword() {
  if (!libraryTried_) {
    libraryTried_ = true;
    library_ = LoadPasswordLibrary();
  }
  if (!library_) return PasswordAnswer::Unavailable;
  auto verify = ModuleFunction<VerifyScreenSavePwdFn>(library_, "VerifyScreenSavePwd");
  if (!verify) return PasswordAnswer::Unavailable;
  return AnswerFromVerifyResult(std::uint32_t(verify(window_)));
}

}  // namespace hm
