#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "host/password.h"

namespace hm {

// The registry value as text: empty when the root is not a predefined root key, when the
// key or the value cannot be read, or when the value does not fit in 255 bytes.
std::string ReadRegistryText(std::uint32_t root, const char* subkey, const char* value);

// The screen-saver password on Windows: the registry setting, GetVersionExA,
// SPI_SETSCREENSAVERRUNNING, the cursor and VerifyScreenSavePwd from password.cpl.
class Win32PasswordPlatform final : public PasswordPlatform {
 public:
  // The window the prompt belongs to.
  void SetWindow(HWND window) { window_ = window; }

  std::string ReadUsePasswordText() override;
  std::int32_t PlatformId() override;
  void SetSaverRunning(bool running) override;
  void ShowCursorForPrompt() override;
  void HideCursorAfterPrompt() override;
  PasswordAnswer VerifyPassword() override;

 private:
  HWND window_ = nullptr;
  // password.cpl, loaded at the first close request and kept until the process ends.
  HMODULE library_ = nullptr;
  bool libraryTried_ = false;
};

}  // namespace hm
