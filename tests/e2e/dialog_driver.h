#pragma once
// Finding the dialogs of a running Hollowmere.scr and driving them the way a user's
// actions reach them: through each control's own messages.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A visible top-level window of the process with this title and class (any class when
// null) that holds a control with this id (any when 0).
HWND FindDialog(DWORD pid, const char* title, const char* className = nullptr, int controlId = 0);
HWND WaitForDialog(DWORD pid, const char* title, DWORD timeoutMs, const char* className = nullptr,
                   int controlId = 0);
// Waits until the condition holds, dispatching this thread's messages meanwhile; false
// when it still does not hold after the time. The dialog runs in another process, so a
// posted action takes effect some time later.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Waits until the window is gone.
bool WaitUntilGone(HWND hwnd, DWORD timeoutMs);

// A system message box of the process: its title, text, and pressing its OK.
struct MessageBoxSeen {
  HWND hwnd = nullptr;
  std::string title, text;
};
MessageBoxSeen WaitForMessageBox(DWORD pid, DWORD timeoutMs);
void PressOk(HWND messageBox);

class DialogDriver {
 public:
  explicit DialogDriver(HWND dialog);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  HWND Window() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  std::string Text(int id) const;
  bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  bool Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }

  // Drop-down list: CB_SETCURSEL, then the WM_COMMAND CBN_SELCHANGE a user's choice sends.
  void Select(int id, int index);
  int Selection(int id) const;
  std::vector<std::string> Items(int id) const;

  // Scroll bar: SBM_SETPOS, then WM_HSCROLL with the thumb position and the end of scroll.
  void MoveBar(int id, int position);
  // Scroll bar: one WM_HSCROLL of this kind (SB_PAGERIGHT, SB_LINELEFT, ...).
  void ScrollBar(int id, int code);
  int BarPosition(int id) const;
  void BarRange(int id, int& min, int& max) const;

  // List view with check boxes: LVM_SETITEMSTATE on the item's state image.
  void SetChecked(int id, int item, bool checked);
  bool Checked(int id, int item) const;
  int ItemCount(int id) const;
  std::string ItemText(int id, int item) const;

  // Posted, so a message box the action opens does not hold up the test.
  void Click(int id);
  void Menu(int id);
  void ClickAt(POINT client);
  void Key(WPARAM virtualKey);
  // The dialog's focused control (its thread's focus), and a key posted to it.
  HWND Focus() const;
  void KeyToFocus(WPARAM virtualKey);

 private:
  // Memory in the dialog's process for messages that carry a pointer.
  void* Remote(std::size_t size) const;
  HWND dialog_;
  HANDLE process_ = nullptr;
  mutable void* remote_ = nullptr;
};

// A picture of the whole screen as a 24-bit BMP named name.bmp, for the documentation.
// Written only when HOLLOWMERE_SHOTS names a folder.
void Screenshot(const char* name);

// The bytes of CONTROL.INI in the Windows directory ("" when there is none).
std::string ControlIniPath();
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Takes CONTROL.INI out of the way for one test (the test starts with none) and puts back
// what was there when it ends.
class ControlIniGuard {
 public:
  ControlIniGuard();
  ~ControlIniGuard();
  ControlIniGuard(const ControlIniGuard&) = delete;
  ControlIniGuard& operator=(const ControlIniGuard&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_, saved_;
  bool hadFile_ = false;
};
// The keys of one section in file order, with their values.
std::vector<std::pair<std::string, std::string>> SectionKeys(const std::string& fileBytes,
                                                             const std::string& section);

}  // namespace e2e
