/*
 * Starts the saver executable as a child process and watches it from outside: its lifetime, its
 * top-level windows and its reaction to input given as a user would. SaverProcess owns the process
 * handle; Kill, WaitForExit, Running and ExitCode each treat a null handle, left by a failed
 * start, as nothing to wait for. WaitForExit, PumpFor, WaitForWindow and MovePointerTo dispatch
 * this thread's messages while they wait, so windows this test process owns, such as TestWindow,
 * keep painting. TestWindow registers its class once and keeps its brush in the window's user
 * data, where the window procedure finds it.
 */
#include "saver_process.h"

#include <cstdlib>

namespace e2e {
namespace {

// GetTickCount wraps, but the unsigned differences Now() - start used below stay correct across a
// wrap.
DWORD Now() { return GetTickCount(); }

struct FindArgs {
  DWORD pid;
  std::vector<HWND>* out;
};

BOOL CALLBACK CollectWindowsOf(HWND hwnd, LPARAM param) {
  auto* args = reinterpret_cast<FindArgs*>(param);
  // Keeps each top-level window whose thread belongs to the pid; returning TRUE lets the
  // enumeration reach every window.
  if (ProcessOf(hwnd) == args->pid) args->out->push_back(hwnd);
  return TRUE;
}

// Each test window paints itself in its own colour, kept in its user data.
LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) {
    // Null until the constructor stores the brush after CreateWindowExA returns, so an erase
    // before that goes to DefWindowProcA.
    auto brush = reinterpret_cast<HBRUSH>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (brush) {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      // Non-zero tells the system the background has been erased.
      return 1;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

std::string SaverPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  // Keeps everything up to and including the last separator; with none found, npos + 1 wraps to 0
  // and the whole string is erased, leaving the bare file name.
  dir.erase(dir.find_last_of("\\/") + 1);
  return dir + HOLLOWMERE_SCR_NAME;
}

SaverProcess::SaverProcess(const std::string& afterProgram)
    : SaverProcess(SaverPath(), afterProgram) {}

SaverProcess::SaverProcess(const std::string& program, const std::string& afterProgram) {
  // The quotes keep a path with blanks as one argument; afterProgram follows unchanged so tests
  // can vary the spacing the saver must parse.
  std::string commandLine = '"' + program;
  commandLine += '"';
  commandLine += afterProgram;
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // On failure process_ stays null, so Started() is false and the waits return at once.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    return;
  // Only the process handle is kept; the thread handle is closed at once.
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  pid_ = pi.dwProcessId;
}

SaverProcess::~SaverProcess() {
  Kill();
  if (process_) CloseHandle(process_);
}

void SaverProcess::Kill() {
  if (process_ && Running()) {
    // Ends the process with exit code 99, which ExitCode then reports; the wait lets it finish
    // ending before the destructor closes the handle.
    TerminateProcess(process_, 99);
    WaitForExit(kEndTimeoutMs);
  }
}

bool SaverProcess::WaitForExit(DWORD timeoutMs) {
  if (!process_) return true;
  DWORD start = Now();
  for (;;) {
    DWORD waited = Now() - start;
    // When time is up, a last zero-length check decides, so an exit at the very end still counts
    // as ended.
    if (waited >= timeoutMs) return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
    // Wakes when the process ends or a message arrives for this thread; messages are dispatched
    // and the wait goes on with the time left.
    DWORD r = MsgWaitForMultipleObjects(1, &process_, FALSE, timeoutMs - waited, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) return true;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

bool SaverProcess::Running() {
  // A zero wait that times out means the handle is not yet signalled, so the process still runs; a
  // failed wait counts as not running.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

DWORD SaverProcess::ExitCode() {
  // 0xFFFFFFFF is returned as it stands when there is no process handle.
  DWORD code = 0xFFFFFFFF;
  if (process_) GetExitCodeProcess(process_, &code);
  return code;
}

std::vector<HWND> SaverProcess::TopLevelWindows() const {
  std::vector<HWND> windows;
  FindArgs args{pid_, &windows};
  EnumWindows(&CollectWindowsOf, reinterpret_cast<LPARAM>(&args));
  return windows;
}

HWND SaverProcess::WaitForWindow(const char* title, DWORD timeoutMs) {
  DWORD start = Now();
  do {
    // Looks before waiting, so a window already shown is returned at once, even with a timeout of
    // 0.
    for (HWND hwnd : TopLevelWindows())
      if (IsWindowVisible(hwnd) && TitleOf(hwnd) == title) return hwnd;
    // An ended saver cannot show the window any more, so the wait stops early.
    if (!Running()) return nullptr;
    PumpFor(20);
  } while (Now() - start < timeoutMs);
  return nullptr;
}

void PumpFor(DWORD ms) {
  DWORD start = Now();
  for (;;) {
    DWORD waited = Now() - start;
    if (waited >= ms) break;
    // Waiting on no objects with QS_ALLINPUT sleeps until a message arrives or the time left runs
    // out; the queue is then drained.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

std::string TitleOf(HWND hwnd) {
  char title[256] = {};
  GetWindowTextA(hwnd, title, sizeof(title));
  // A title longer than 255 characters comes back cut short.
  return title;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

HWND ChildWindowOf(HWND parent, DWORD pid) {
  struct Search {
    DWORD pid;
    HWND found;
  } search{pid, nullptr};
  // The lambda captures nothing, so it converts to the plain callback EnumChildWindows needs;
  // returning FALSE stops at the first window of the pid in enumeration order.
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (ProcessOf(hwnd) != s->pid) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PressKey(WORD virtualKey) {
  INPUT in[2]{};
  in[0].type = INPUT_KEYBOARD;
  in[0].ki.wVk = virtualKey;
  // The scan code is filled in beside the virtual key for receivers that read it.
  in[0].ki.wScan = WORD(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  in[1] = in[0];
  // The key-up is a copy of the key-down with only KEYEVENTF_KEYUP added, so both carry the same
  // key.
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

bool MovePointerTo(int x, int y) {
  // An absolute move in the normalised coordinates (0 to 65535) of the virtual screen, so
  // any monitor can be reached. The system turns them back into pixels by truncating, so
  // round up: the pointer then lands on (x, y) exactly.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // For a 1920-pixel-wide virtual screen starting at 0, x = 400 gives (400 * 65536 + 1919) / 1920
  // = 13654, which maps back to pixel 400; the 64-bit product keeps large coordinates from
  // overflowing int.
  in.mi.dx = LONG(((x - left) * 65536LL + width - 1) / width);
  in.mi.dy = LONG(((y - top) * 65536LL + height - 1) / height);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &in, sizeof(INPUT));
  // SendInput returns before the pointer has moved, so its position is polled for up to 2 seconds.
  DWORD start = Now();
  do {
    POINT p{};
    if (GetCursorPos(&p) && p.x == x && p.y == y) return true;
    PumpFor(10);
  } while (Now() - start < 2000);
  return false;
}

void ClickLeft() {
  INPUT in[2]{};
  // The events carry no position, so the click lands wherever the pointer is.
  in[0].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

TestWindow::TestWindow(int x, int y, int width, int height, COLORREF colour, DWORD style) {
  brush_ = CreateSolidBrush(colour);
  // The function-local static registers the class once per program; later TestWindows reuse it,
  // and a failed registration shows up as CreateWindowExA failing.
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HollowmereE2eTestWindow";
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    return RegisterClassA(&wc);
  }();
  (void)atom;
  hwnd_ = CreateWindowExA(0, "HollowmereE2eTestWindow", "e2e test window", style, x, y, width,
                          height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hwnd_) return;
  // From here on TestWindowProc paints with this brush; the brush stays owned by this object.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(brush_));
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  // Lets the first paint messages be handled before the test looks at the screen.
  PumpFor(50);
}

void TestWindow::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  // Clearing the handle makes a second Destroy, and the destructor after an explicit Destroy, do
  // nothing.
  hwnd_ = nullptr;
}

TestWindow::~TestWindow() {
  Destroy();
  // The window is destroyed first, so it can no longer paint with the brush being deleted.
  if (brush_) DeleteObject(brush_);
}

}  // namespace e2e
