/*
 * Drives another process's dialogs for end-to-end tests. The finders enumerate top-level windows
 * of a process and poll every 20 ms with PumpFor until a deadline. DialogDriver wraps one dialog
 * and works each control through its own messages. Messages that carry a pointer the system does
 * not carry between processes go through one page allocated in the dialog's process. The rest
 * saves screenshots, keeps CONTROL.INI out of a test's way and reads one section of INI text.
 */
#include "dialog_driver.h"

#include <commctrl.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "saver_process.h"

namespace e2e {
namespace {

std::string ClassOf(HWND hwnd) {
  // Zero-filled, so a failed call gives an empty name; longer class names are cut to fit the
  // buffer.
  char name[128] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

}  // namespace

HWND FindDialog(DWORD pid, const char* title, const char* className, int controlId) {
  struct Args {
    DWORD pid;
    const char* title;
    const char* className;
    int controlId;
    HWND found;
  } args{pid, title, className, controlId, nullptr};
  // The callback returns FALSE to stop the enumeration at the first match, so found stays null
  // when no window passes every test.
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* a = reinterpret_cast<Args*>(param);
        if (ProcessOf(hwnd) != a->pid || !IsWindowVisible(hwnd) || TitleOf(hwnd) != a->title) return TRUE;
        if (a->className && ClassOf(hwnd) != a->className) return TRUE;
        if (a->controlId && !GetDlgItem(hwnd, a->controlId)) return TRUE;
        a->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&args));
  return args.found;
}

HWND WaitForDialog(DWORD pid, const char* title, DWORD timeoutMs, const char* className, int controlId) {
  const DWORD start = GetTickCount();
  do {
    if (HWND hwnd = FindDialog(pid, title, className, controlId)) return hwnd;
    PumpFor(20);
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    // The condition is checked once more after the deadline, so one that became true during the
    // last pump still counts.
    if (GetTickCount() - start >= timeoutMs) return condition();
    PumpFor(20);
  }
  return true;
}

bool WaitUntilGone(HWND hwnd, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
    if (GetTickCount() - start >= timeoutMs) return false;
    PumpFor(20);
  }
  return true;
}

MessageBoxSeen WaitForMessageBox(DWORD pid, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    struct Args {
      DWORD pid;
      HWND found;
    } args{pid, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* a = reinterpret_cast<Args*>(param);
          // Any visible window of the system dialog class counts, so the first such window of the
          // process is taken as the box.
          if (ProcessOf(hwnd) == a->pid && IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") {
            a->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&args));
    if (args.found) {
      MessageBoxSeen seen{args.found, TitleOf(args.found), {}};
      // The message is the static text of the box (id 0xFFFF).
      if (HWND text = GetDlgItem(args.found, 0xFFFF)) seen.text = TitleOf(text);
      return seen;
    }
    PumpFor(20);
  } while (GetTickCount() - start < timeoutMs);
  return {};
}

void PressOk(HWND messageBox) {
  HWND ok = GetDlgItem(messageBox, IDOK);
  // Without an OK button, the box gets the WM_COMMAND IDOK that the button would have sent.
  if (ok)
    PostMessageA(ok, BM_CLICK, 0, 0);
  else
    PostMessageA(messageBox, WM_COMMAND, IDOK, 0);
}

DialogDriver::DialogDriver(HWND dialog) : dialog_(dialog) {
  // These rights are what VirtualAllocEx, WriteProcessMemory and ReadProcessMemory need. If
  // opening fails, process_ stays null and the pointer-carrying calls return early.
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessOf(dialog));
}

DialogDriver::~DialogDriver() {
  if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

void* DialogDriver::Remote(std::size_t size) const {
  // Allocated once, on first need, as one 4096-byte page reused by every later call; the
  // destructor frees it. Larger requests get null.
  if (!remote_ && process_)
    remote_ = VirtualAllocEx(process_, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  return size <= 4096 ? remote_ : nullptr;
}

std::string DialogDriver::Text(int id) const { return TitleOf(Control(id)); }

void DialogDriver::Select(int id, int index) {
  SendMessageA(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would send is
  // sent here explicitly.
  SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Control(id)));
}

int DialogDriver::Selection(int id) const { return static_cast<int>(SendMessageA(Control(id), CB_GETCURSEL, 0, 0)); }

std::vector<std::string> DialogDriver::Items(int id) const {
  // Read as wide text: the system converts it between the processes without loss.
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageW(Control(id), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[512] = {};
    // Only texts shorter than the 512-character buffer are fetched, leaving room for the
    // terminator; longer items come back empty.
    if (SendMessageW(Control(id), CB_GETLBTEXTLEN, i, 0) < LRESULT(512))
      SendMessageW(Control(id), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    std::string narrow;
    // Characters outside ASCII become '?', so each item keeps its length in characters.
    for (const wchar_t* c = text; *c; ++c) narrow += *c < 128 ? static_cast<char>(*c) : '?';
    items.push_back(narrow);
  }
  return items;
}

void DialogDriver::MoveBar(int id, int position) {
  HWND bar = Control(id);
  // The position goes to the bar first, so a dialog that reads SBM_GETPOS while handling the
  // scroll sees the new value.
  SendMessageA(bar, SBM_SETPOS, static_cast<WPARAM>(position), TRUE);
  SendMessageA(dialog_, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar));
  SendMessageA(dialog_, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
}

void DialogDriver::ScrollBar(int id, int code) {
  SendMessageA(dialog_, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(Control(id)));
}

int DialogDriver::BarPosition(int id) const { return static_cast<int>(SendMessageA(Control(id), SBM_GETPOS, 0, 0)); }

void DialogDriver::BarRange(int id, int& min, int& max) const {
  // A system message: the system carries the structure to the other process and back.
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE;
  // Both stay -1 when the bar does not answer.
  min = max = -1;
  if (SendMessageA(Control(id), SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info))) {
    min = info.nMin;
    max = info.nMax;
  }
}

void DialogDriver::SetChecked(int id, int item, bool checked) {
  LVITEMA state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  // State image 2 is the checked box and 1 the unchecked one; Checked compares against the same
  // index 2.
  state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  void* remote = Remote(sizeof(state));
  // The list view reads LVITEM from its own address space, so the structure is first copied into
  // the remote page.
  if (!remote || !WriteProcessMemory(process_, remote, &state, sizeof(state), nullptr)) return;
  SendMessageA(Control(id), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote));
}

bool DialogDriver::Checked(int id, int item) const {
  const auto state = SendMessageA(Control(id), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK);
  return (static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

int DialogDriver::ItemCount(int id) const { return static_cast<int>(SendMessageA(Control(id), LVM_GETITEMCOUNT, 0, 0)); }

std::string DialogDriver::ItemText(int id, int item) const {
  struct Block {
    LVITEMA item;
    char text[256];
  } block{};
  auto* remote = static_cast<Block*>(Remote(sizeof(Block)));
  if (!remote) return {};
  block.item.iSubItem = 0;
  // The LVITEM and its text buffer share one remote block, so pszText is the buffer's address
  // inside the other process, worked out from remote without dereferencing it.
  block.item.pszText = remote->text;
  block.item.cchTextMax = sizeof(block.text);
  if (!WriteProcessMemory(process_, remote, &block, sizeof(block), nullptr)) return {};
  SendMessageA(Control(id), LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote));
  if (!ReadProcessMemory(process_, remote, &block, sizeof(block), nullptr)) return {};
  // Forces a terminator in case the control filled all 256 bytes.
  block.text[sizeof(block.text) - 1] = '\0';
  return block.text;
}

void DialogDriver::Click(int id) { PostMessageA(Control(id), BM_CLICK, 0, 0); }

// A picture of the whole screen as a 24-bit BMP, for the documentation. Written only when
// HOLLOWMERE_SHOTS names a folder.
void Screenshot(const char* name) {
  char folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("HOLLOWMERE_SHOTS", folder, MAX_PATH)) return;
  PumpFor(400);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  // BMP rows are padded to a multiple of 4 bytes; for w = 1366, 4098 bytes become 4100.
  const DWORD rowBytes = static_cast<DWORD>((w * 3 + 3) & ~3);
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + rowBytes * h),
                        0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(BITMAPINFOHEADER));
  bytes.append(static_cast<const char*>(bits), rowBytes * h);
  WriteFileBytes(std::string(folder) + "\\" + name + ".bmp", bytes);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

void DialogDriver::Menu(int id) { PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void DialogDriver::ClickAt(POINT p) {
  // The point is in client coordinates and goes to the dialog window itself, not to the child
  // control under it.
  const LPARAM at = MAKELPARAM(p.x, p.y);
  PostMessageA(dialog_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(dialog_, WM_LBUTTONUP, 0, at);
}

void DialogDriver::Key(WPARAM virtualKey) {
  HWND focus = dialog_;
  PostMessageA(focus, WM_KEYDOWN, virtualKey, 1);
  // This lParam sets the previous-state and transition bits with a repeat count of 1, as a real
  // key release carries.
  PostMessageA(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

HWND DialogDriver::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // The focus belongs to the dialog's thread, not to the calling one, so it is read through that
  // thread's GUI information.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog_, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void DialogDriver::KeyToFocus(WPARAM virtualKey) {
  HWND focus = Focus();
  if (!focus) focus = dialog_;
  PostMessageA(focus, WM_KEYDOWN, virtualKey, 1);
  PostMessageA(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

std::string ControlIniPath() {
  char folder[MAX_PATH] = {};
  GetWindowsDirectoryA(folder, MAX_PATH);
  std::string path(folder);
  // Adds a backslash only when the directory lacks one, so no path gets a doubled separator.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + "CONTROL.INI";
}

ControlIniGuard::ControlIniGuard() : path_(ControlIniPath()) {
  hadFile_ = GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (hadFile_) {
    // Clears attributes such as read-only, so the read and the delete succeed.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    saved_ = ReadFileBytes(path_);
    DeleteFileA(path_.c_str());
  }
}

ControlIniGuard::~ControlIniGuard() {
  // Whatever the test wrote is deleted first; the saved bytes go back only if a file was there at
  // the start, so an absent file stays absent.
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path_.c_str());
  if (hadFile_) WriteFileBytes(path_, saved_);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::vector<std::pair<std::string, std::string>> SectionKeys(const std::string& bytes, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> keys;
  bool inSection = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    // Trimming also drops the '\r' of CRLF line ends.
    const std::string line = Trim(bytes.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      // Section names compare case-insensitively. Without a ']', find gives npos and the whole
      // rest of the line becomes the name.
      inSection = _stricmp(line.substr(1, line.find(']') - 1).c_str(), section.c_str()) == 0;
    } else if (inSection) {
      const std::size_t eq = line.find('=');
      // Lines before any section and lines without '=' are skipped; repeated keys are all kept in
      // file order. For example, " Speed = 3 " gives ("Speed", "3").
      if (eq != std::string::npos) keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
  }
  return keys;
}

}  // namespace e2e
