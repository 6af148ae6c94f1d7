// Runs Hollowmere.scr with the given switch for a given time and samples, every few
// seconds, what the saver process holds: its GDI and USER objects as the system counts
// them (GetGuiResources), its GDI objects counted in its own handle table, its windows,
// its kernel handles, and its memory (private bytes and working set). Prints one row per
// sample and, at the end, whether the counts stayed flat between the first and the last
// quarter of the run.
//
//   gui_probe.exe <seconds> <interval-seconds> [switch]     (switch defaults to /S)
//
// Exit status: 0 flat, 1 grew, 2 the saver could not be started or ended early.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One entry of the GDI handle table that the system maps into each process and names in
// its process environment block; a used entry has a non-zero type.
struct GdiHandleEntry {
  UINT64 object;
  ULONG owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  UINT64 userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr SIZE_T kGdiTableEntries = 0x10000;
// Offset of GdiSharedHandleTable in a 64-bit process environment block.
constexpr SIZE_T kPebGdiTableOffset = 0xF8;

using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// The used entries of a process's GDI handle table, or -1 when it cannot be read.
long CountGdiTableEntries(HANDLE process) {
  static auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return -1;
  PROCESS_BASIC_INFORMATION info{};
  if (query(process, ProcessBasicInformation, &info, sizeof info, nullptr) != 0) return -1;
  UINT64 table = 0;
  SIZE_T got = 0;
  auto* tableField = reinterpret_cast<char*>(info.PebBaseAddress) + kPebGdiTableOffset;
  if (!ReadProcessMemory(process, tableField, &table, sizeof table, &got) || !table) return -1;
  static std::vector<GdiHandleEntry> entries(kGdiTableEntries);
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &got))
    return -1;
  long used = 0;
  for (SIZE_T i = 0; i < got / sizeof(GdiHandleEntry); ++i) used += entries[i].type != 0;
  return used;
}

// Checks the table count on this very process: ten new brushes must add ten entries.
bool GdiTableCountWorks() {
  HANDLE self = GetCurrentProcess();
  long before = CountGdiTableEntries(self);
  if (before < 0) return false;
  HBRUSH brushes[10];
  for (int i = 0; i < 10; ++i) brushes[i] = CreateSolidBrush(RGB(i, 2 * i, 3 * i));
  long during = CountGdiTableEntries(self);
  for (HBRUSH b : brushes) DeleteObject(b);
  long after = CountGdiTableEntries(self);
  return during == before + 10 && after == before;
}

struct WindowCount {
  DWORD pid;
  long windows;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM param) {
  reinterpret_cast<WindowCount*>(param)->windows++;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
  auto* count = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != count->pid) return TRUE;
  count->windows++;
  EnumChildWindows(hwnd, &CountChild, param);
  return TRUE;
}

// The windows of a process, top-level and children: the USER objects that can be counted
// from outside when the system gives no USER count.
long CountWindows(DWORD pid) {
  WindowCount count{pid, 0};
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
  return count.windows;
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
  s.guiUser = long(GetGuiResources(process, GR_USEROBJECTS));
  s.gdiTable = CountGdiTableEntries(process);
  s.windows = CountWindows(pid);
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
  if (argc < 3) {
    std::fprintf(stderr, "usage: gui_probe <seconds> <interval-seconds> [switch]\n");
    return 2;
  }
  const DWORD runMs = DWORD(std::atol(argv[1])) * 1000;
  const DWORD intervalMs = std::max(1L, std::atol(argv[2])) * 1000;
  const std::string saverSwitch = argc > 3 ? argv[3] : "/S";

  const bool tableWorks = GdiTableCountWorks();
  std::printf("GDI table count checked on the probe itself: %s\n",
              tableWorks ? "ten brushes counted as ten" : "does not count (column shows -1)");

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
  std::printf("%8s %7s %7s %8s %7s %7s %12s %12s\n", "seconds", "gdi", "user", "gdi-tbl",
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
      {"gdi-tbl", [](const Sample& s) { return double(s.gdiTable); }},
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
