// Runs Hollowmere.scr with the given switch for a given time and samples, every few
// seconds, what the saver process holds: its GDI and USER objects as GetGuiResources
// counts them, its GDI objects counted in its handle table where GetGuiResources gives 0
// (Wine), its windows, its kernel handles, and its memory (private bytes and working set).
// Wine answers 0 for the USER count, the handle count and the private bytes; the windows
// stand in for the USER objects, and bench/wine-long-run.sh reads the memory from /proc.
// Prints one row per sample and, at the end, whether the counts stayed flat between the
// first and the last quarter of the run.
//
//   gui_probe.exe <seconds> <interval-seconds> [switch]     (switch defaults to /S)
//
// Exit status: 0 flat, 1 grew, 2 the saver could not be started or ended early.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/process_objects.h"

namespace {

// A copy of this program that makes `brushes` brushes and waits to be ended: a process
// whose GDI count is known.
PROCESS_INFORMATION StartHolder(int brushes) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine = '"' + std::string(self) + "\" --hold " + std::to_string(brushes);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    return {};
  return pi;
}

// The GDI count of a holder once it has settled (the same figure twice, half a second apart).
long SettledGdiCount(const PROCESS_INFORMATION& pi) {
  long last = -2;
  for (int i = 0; i < 20; ++i) {
    Sleep(500);
    long now = e2e::GdiObjectsOf(pi.hProcess, pi.dwProcessId);
    if (now == last) return now;
    last = now;
  }
  return last;
}

// Checks the GDI count on two other processes: one holding 40 brushes more than the
// other must count 40 more.
bool GdiCountWorksAcrossProcesses() {
  PROCESS_INFORMATION none = StartHolder(0), forty = StartHolder(40);
  bool works = false;
  if (none.hProcess && forty.hProcess) {
    long a = SettledGdiCount(none), b = SettledGdiCount(forty);
    std::printf("GDI count check: a process holding no brush counts %ld, one holding 40 counts %ld\n", a, b);
    works = a >= 0 && b == a + 40;
  }
  for (const PROCESS_INFORMATION& pi : {none, forty}) {
    if (!pi.hProcess) continue;
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  return works;
}

struct Sample {
  double seconds;
  long guiGdi, guiUser, gdiTable, windows, handles;
  SIZE_T privateBytes, workingSet;
};

Sample Take(HANDLE process, DWORD pid, DWORD startTick) {
  Sample s{};
  s.seconds = (GetTickCount() - startTick) / 1000.0;
  s.guiGdi = long(GetGuiResources(process, GR_GDIOBJECTS));
  s.guiUser = e2e::UserObjectsOf(process);
  s.gdiTable = e2e::GdiObjectsOf(process, pid);
  s.windows = e2e::WindowsOf(pid);
  DWORD handles = 0;
  s.handles = GetProcessHandleCount(process, &handles) ? long(handles) : -1;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    s.privateBytes = memory.PrivateUsage;
    s.workingSet = memory.WorkingSetSize;
  }
  return s;
}

void PrintRow(const Sample& s) {
  std::printf("%8.0f %7ld %7ld %8ld %7ld %7ld %12zu %12zu\n", s.seconds, s.guiGdi, s.guiUser,
              s.gdiTable, s.windows, s.handles, s.privateBytes, s.workingSet);
  std::fflush(stdout);
}

// The largest value of one figure over a range of samples.
template <typename Field>
double MaxOf(const std::vector<Sample>& samples, size_t from, size_t to, Field field) {
  double best = 0;
  for (size_t i = from; i < to; ++i) best = std::max(best, double(field(samples[i])));
  return best;
}

std::string SaverPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  dir.erase(dir.find_last_of("\\/") + 1);
  return dir + "Hollowmere.scr";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) CreateSolidBrush(RGB(i, 0, 0));
    Sleep(INFINITE);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: gui_probe <seconds> <interval-seconds> [switch]\n");
    return 2;
  }
  const DWORD runMs = DWORD(std::atol(argv[1])) * 1000;
  const DWORD intervalMs = std::max(1L, std::atol(argv[2])) * 1000;
  const std::string saverSwitch = argc > 3 ? argv[3] : "/S";

  const bool gdiWorks = GdiCountWorksAcrossProcesses();
  std::printf("GDI count (column gdi-obj): %s\n",
              gdiWorks ? "counts another process's objects exactly" : "DOES NOT COUNT; no GDI verdict");

  std::string commandLine = '"' + SaverPath() + "\" " + saverSwitch;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", commandLine.c_str(), GetLastError());
    return 2;
  }
  CloseHandle(pi.hThread);
  WaitForInputIdle(pi.hProcess, 20000);
  std::printf("saver pid %lu, %s, %lu s, a sample every %lu s\n", pi.dwProcessId,
              commandLine.c_str(), runMs / 1000, intervalMs / 1000);
  std::printf("%8s %7s %7s %8s %7s %7s %12s %12s\n", "seconds", "gdi", "user", "gdi-obj",
              "windows", "handles", "private", "working-set");

  std::vector<Sample> samples;
  const DWORD start = GetTickCount();
  bool endedEarly = false;
  for (;;) {
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      endedEarly = true;
      break;
    }
    samples.push_back(Take(pi.hProcess, pi.dwProcessId, start));
    PrintRow(samples.back());
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= runMs) break;
    WaitForSingleObject(pi.hProcess, std::min(intervalMs, runMs - elapsed));
  }
  if (!endedEarly) {
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  CloseHandle(pi.hProcess);
  if (endedEarly || samples.size() < 4) {
    std::printf("verdict: the saver ended after %zu samples; no verdict\n", samples.size());
    return 2;
  }

  // Flat: the largest count of the last quarter is no larger than that of the first quarter
  // (a count may rise while the first scenes load, so the first quarter's peak is the bar).
  const size_t quarter = samples.size() / 4;
  const size_t lastFrom = samples.size() - quarter;
  struct Figure {
    const char* name;
    double (*get)(const Sample&);
  };
  const Figure counts[] = {
      {"gdi", [](const Sample& s) { return double(s.guiGdi); }},
      {"user", [](const Sample& s) { return double(s.guiUser); }},
      {"gdi-obj", [](const Sample& s) { return double(s.gdiTable); }},
      {"windows", [](const Sample& s) { return double(s.windows); }},
      {"handles", [](const Sample& s) { return double(s.handles); }},
  };
  bool flat = true;
  for (const Figure& f : counts) {
    double first = MaxOf(samples, 0, quarter, f.get);
    double last = MaxOf(samples, lastFrom, samples.size(), f.get);
    std::printf("%-8s first quarter max %.0f, last quarter max %.0f, start %.0f, end %.0f\n",
                f.name, first, last, f.get(samples.front()), f.get(samples.back()));
    flat = flat && last <= first;
  }
  auto privateBytes = [](const Sample& s) { return double(s.privateBytes); };
  double firstPrivate = MaxOf(samples, 0, quarter, privateBytes);
  double lastPrivate = MaxOf(samples, lastFrom, samples.size(), privateBytes);
  std::printf("private  first quarter max %.0f, last quarter max %.0f, start %.0f, end %.0f\n",
              firstPrivate, lastPrivate, privateBytes(samples.front()),
              privateBytes(samples.back()));
  // Memory may move by an allocator's page or two; growth beyond 1 MiB counts as growth.
  bool memoryFlat = lastPrivate <= firstPrivate + 1024.0 * 1024.0;
  std::printf("verdict: object counts %s, private bytes %s\n", flat ? "flat" : "GREW",
              memoryFlat ? "flat" : "GREW");
  return flat && memoryFlat ? 0 : 1;
}
