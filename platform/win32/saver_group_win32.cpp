#include "platform/win32/saver_group_win32.h"

namespace hm {

void SaverGroupWin32::NotifySaverRunning(bool running, HWND window) {
  std::lock_guard<std::recursive_mutex> lock(passwordMutex_);
  if (running) {
    if (loaded_) return;
    loaded_ = true;
    passwordPlatform_.SetWindow(window);
    password_.Load();
  } else if (loaded_) {
    loaded_ = false;
    password_.Unload();
  }
}

bool SaverGroupWin32::AllowClose(HWND window, bool preview) {
  // Input that arrives while a prompt is up (on this saver's thread or another's) belongs
  // to the prompt.
  if (asking_) return false;
  std::unique_lock<std::recursive_mutex> lock(passwordMutex_, std::try_to_lock);
  if (!lock.owns_lock() || asking_) return false;
  asking_ = true;
  passwordPlatform_.SetWindow(window);
  const bool allowed = password_.AllowClose(preview);
  asking_ = false;
  return allowed;
}

}  // namespace hm
