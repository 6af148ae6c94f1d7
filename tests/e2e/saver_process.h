#pragma once
// Starting the real Hollowmere.scr and watching it from the outside.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Generous limits: under Wine on a busy machine a first start can take seconds.
constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kEndTimeoutMs = 5000;
// How long a saver that should keep running is watched before that is believed.
constexpr DWORD kStaysAliveMs = 1500;

// Hollowmere.scr beside this test program.
std::string SaverPath();

// One started copy of the saver. The destructor ends it if it still runs, so a failing
// test never leaves a saver behind that would confuse the next one.
class SaverProcess {
 public:
  // Starts the saver with this command line after the quoted program path, unchanged:
  // " /S" gives "...\Hollowmere.scr" /S, "  /S" puts a blank before the switch.
  explicit SaverProcess(const std::string& afterProgram);
  // The same with a copy of the saver at another path.
  SaverProcess(const std::string& program, const std::string& afterProgram);
  ~SaverProcess();
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Pid() const { return pid_; }
  // Waits for the process to end, dispatching this thread's messages meanwhile.
  bool WaitForExit(DWORD timeoutMs);
  bool Running();
  DWORD ExitCode();
  // A visible top-level window of this process with exactly this title.
  HWND WaitForWindow(const char* title, DWORD timeoutMs);
  // Every top-level window of this process, visible or not.
  std::vector<HWND> TopLevelWindows() const;
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// Dispatches this thread's messages for the given time.
void PumpFor(DWORD ms);
std::string TitleOf(HWND hwnd);
DWORD ProcessOf(HWND hwnd);
// A window of the process among the children of `parent` (nullptr when it has none).
HWND ChildWindowOf(HWND parent, DWORD pid);

// Real input, as a user would give it.
void PressKey(WORD virtualKey);
// Puts the pointer at (x, y) in virtual-screen pixels (any monitor) and waits until the
// system reports it there.
bool MovePointerTo(int x, int y);
void ClickLeft();

// A plain window of this process filled with one colour. Used as the host's preview
// window and as a backdrop that the saver must cover.
class TestWindow {
 public:
  TestWindow(int x, int y, int width, int height, COLORREF colour, DWORD style);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND Handle() const { return hwnd_; }
  void Destroy();

 private:
  HWND hwnd_ = nullptr;
  HBRUSH brush_ = nullptr;
};

}  // namespace e2e
