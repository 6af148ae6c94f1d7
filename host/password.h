#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hm {

// The platform id of the NT family: there the system asks for the password itself.
inline constexpr std::int32_t kPlatformNt = 2;

// What the system's password prompt answered.
enum class PasswordAnswer {
  Right,        // the right password was given
  Refused,      // a wrong password, or Cancel
  Unavailable,  // password.cpl or its VerifyScreenSavePwd is missing
};

// The system calls behind the screen-saver password. Windows answers with the registry,
// GetVersionExA, SystemParametersInfoA, ShowCursor and password.cpl; tests answer from a
// table.
class PasswordPlatform {
 public:
  virtual ~PasswordPlatform() = default;
  // "ScreenSaveUsePassword" under HKEY_CURRENT_USER\Control Panel\Desktop, as
  // ReadRegistryText gives it (empty when it cannot be read).
  virtual std::string ReadUsePasswordText() = 0;
  // dwPlatformId as GetVersionExA reports it.
  virtual std::int32_t PlatformId() = 0;
  // SPI_SETSCREENSAVERRUNNING: task switching is blocked while a saver runs.
  virtual void SetSaverRunning(bool running) = 0;
  // ShowCursor(True) until the display count is 6 or more (bounded).
  virtual void ShowCursorForPrompt() = 0;
  // ShowCursor(False) until the display count is -6 or below (bounded).
  virtual void HideCursorAfterPrompt() = 0;
  // The system's password prompt for the saver window; modal.
  virtual PasswordAnswer VerifyPassword() = 0;
};

// Registry value types that ReadRegistryText tells apart.
inline constexpr std::uint32_t kRegDword = 4;

// True for the predefined root keys, 0x80000000 to 0x80000006 as 32-bit values.
bool IsPredefinedRootKey(std::uint32_t root);

// The text of a registry value as read into the buffer: a REG_DWORD is its value written
// with at least three digits, of which the first size - 1 are kept ("001" for 1); any
// other type is the stored text without its terminating zero.
std::string RegistryValueText(std::uint32_t type, const unsigned char* data, std::size_t size);

// "ScreenSaveUsePassword" as a number: the whole text must be a decimal number (blanks
// around it allowed), rounded half to even; empty, not numeric or beyond 16 bits gives 0.
std::int16_t UsePasswordFromText(std::string_view text);

// VerifyScreenSavePwd's result: the right password when its low 16 bits are not zero.
PasswordAnswer AnswerFromVerifyResult(std::uint32_t result);

// The screen-saver password of the 95/98 family around one saver window.
class SaverPassword {
 public:
  explicit SaverPassword(PasswordPlatform& platform) : platform_(platform) {}

  // The window's load step, full screen only: reads the setting and the platform once and
  // tells the system a saver runs when the password applies.
  void Load();
  // The window's unload step, full screen only: tells the system the saver stopped.
  void Unload();
  // The close request: true lets the window close. Asks the system's prompt when the
  // password applies; a missing prompt library lets the window close, so that the user
  // is never locked out.
  bool AllowClose(bool preview);
  // True while the prompt is up: no scene step runs and input does not ask again.
  bool Asking() const { return asking_; }

  bool Applies() const { return PlatformId != kPlatformNt && UsePassword != 0; }

  std::int16_t UsePassword = 0;
  std::int32_t PlatformId = 0;

 private:
  PasswordPlatform& platform_;
  bool loaded_ = false;
  bool asking_ = false;
};

}  // namespace hm
