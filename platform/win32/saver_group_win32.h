#pragma once
#include <windows.h>

#include <atomic>
#include <mutex>

#include "host/password.h"
#include "platform/win32/password_win32.h"

namespace hm {

// What the full-screen savers of one process share when every monitor runs one, each on a
// thread of its own: the password (read once, asked once, by whichever saver's input asks
// first), the end (the first saver to end runs the unload steps and ends the process; the
// others stand still until it has), and the window that keeps the monitor layout. A saver
// on its own (the preview, a test) has a group of one.
class SaverGroupWin32 {
 public:
  SaverGroupWin32() = default;
  SaverGroupWin32(const SaverGroupWin32&) = delete;
  SaverGroupWin32& operator=(const SaverGroupWin32&) = delete;

  // The load step's "a saver runs" (the first saver reads the password setting and tells
  // the system) and the unload step's "it stopped" (once, by the saver that ends).
  void NotifySaverRunning(bool running, HWND window);
  // A close request from input on one saver's window: true lets every saver close. While
  // one saver's prompt is up, a request from any other is refused at once.
  bool AllowClose(HWND window, bool preview);
  // True while the password prompt is up: no saver paints a tick.
  bool Asking() const { return asking_; }

  // True for the first saver that ends: it runs the unload steps and ends the process.
  // Every later call is false: that saver must stand still, for the process ends under it.
  bool BeginEnd() { return !ending_.exchange(true); }
  bool Ending() const { return ending_; }

  // The window that keeps the layout when every monitor runs a saver; the savers forward
  // display changes to it. None for a saver that covers every monitor itself.
  void SetLayoutKeeper(HWND window) { keeper_ = window; }
  HWND LayoutKeeper() const { return keeper_; }

 private:
  // Held while the password is read or asked; recursive, since the prompt's modal loop can
  // run this saver's own unload.
  std::recursive_mutex passwordMutex_;
  Win32PasswordPlatform passwordPlatform_;
  SaverPassword password_{passwordPlatform_};
  bool loaded_ = false;
  std::atomic<bool> asking_{false};
  std::atomic<bool> ending_{false};
  std::atomic<HWND> keeper_{nullptr};
};

}  // namespace hm
