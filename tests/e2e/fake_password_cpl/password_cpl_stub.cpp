// A stand-in for the system's password.cpl, for the end-to-end tests. It answers
// VerifyScreenSavePwd as the file "answer.txt" beside it says ("right"; anything else is a
// refusal) and appends what it saw to "password_log.txt" beside it, one line per event:
//   attach running=<SPI_GETSCREENSAVERRUNNING>
//   verify title=<window title> running=<n> cursor=<display count> scene=<still|moved> answer=<a>
//   detach running=<n>
// Built without VerifyScreenSavePwd (HOLLOWMERE_STUB_WITHOUT_VERIFY) it only logs.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HMODULE self = nullptr;

void PathBeside(const char* name, char* out, DWORD size) {
  out[0] = 0;
  DWORD n = GetModuleFileNameA(self, out, size);
  if (n == 0 || n >= size) return;
  char* slash = std::strrchr(out, '\\');
  if (!slash) slash = std::strrchr(out, '/');
  if (!slash || DWORD(slash - out) + 1 + std::strlen(name) >= size) return;
  std::strcpy(slash + 1, name);
}

void Log(const char* line) {
  char path[MAX_PATH * 2];
  PathBeside("password_log.txt", path, sizeof(path));
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, DWORD(std::strlen(line)), &written, nullptr);
  WriteFile(file, "\r\n", 2, &written, nullptr);
  CloseHandle(file);
}

int SaverRunning() {
  BOOL running = FALSE;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0)) return -1;
  return running ? 1 : 0;
}

}  // namespace

#ifndef HOLLOWMERE_STUB_WITHOUT_VERIFY

namespace {

void ReadAnswer(char* out, DWORD size) {
  std::strcpy(out, "wrong");
  char path[MAX_PATH * 2];
  PathBeside("answer.txt", path, sizeof(path));
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  if (ReadFile(file, out, size - 1, &n, nullptr)) {
    out[n] = 0;
    while (n > 0 && (out[n - 1] == '\r' || out[n - 1] == '\n' || out[n - 1] == ' ')) out[--n] = 0;
  }
  CloseHandle(file);
}

// A sum over a grid of the window's pixels: it changes when the scene paints.
unsigned long long PictureSum(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  if (!dc) return 0;
  unsigned long long sum = 0;
  for (int y = 0; y < r.bottom; y += 8)
    for (int x = 0; x < r.right; x += 8) sum = sum * 31 + GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return sum;
}

// Stands in for the prompt's modal loop: messages of the thread, the saver's included,
// are dispatched for a while.
void ModalPause(DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  char title[128] = {};
  GetWindowTextA(window, title, sizeof(title));
  int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  unsigned long long before = PictureSum(window);
  ModalPause(800);
  unsigned long long after = PictureSum(window);
  char answer[32];
  ReadAnswer(answer, sizeof(answer));
  char line[256];
  std::snprintf(line, sizeof(line), "verify title=%s running=%d cursor=%d scene=%s answer=%s",
                title, SaverRunning(), count, before == after ? "still" : "moved", answer);
  Log(line);
  return std::strcmp(answer, "right") == 0 ? TRUE : FALSE;
}

#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  char line[64];
  if (reason == DLL_PROCESS_ATTACH) {
    self = instance;
    std::snprintf(line, sizeof(line), "attach running=%d", SaverRunning());
    Log(line);
  } else if (reason == DLL_PROCESS_DETACH) {
    std::snprintf(line, sizeof(line), "detach running=%d", SaverRunning());
    Log(line);
  }
  return TRUE;
}
