/*
 * Counts what another process holds of GDI objects, USER objects and windows, from outside it.
 * GdiObjectsOf asks GetGuiResources first and reads the GDI handle table only when that answer is
 * zero; the table read goes through the target's process environment block, so the handle needs
 * query and memory-read access. WindowsOf walks the top-level windows and, for each one the pid
 * owns, all of its descendants, adding into one WindowCount passed through the enumeration
 * parameter.
 */
#include "process_objects.h"

#include <winternl.h>

#include <vector>

namespace e2e {
namespace {

// One entry of the GDI handle table; a used entry has a non-zero type.
struct GdiHandleEntry {
  UINT64 object;
  USHORT ownerPid;
  USHORT count;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  UINT64 userPointer;
};
// The read buffer's stride must equal the table's 24-byte entries; any padding change would shift
// every entry after the first.
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr SIZE_T kGdiTableEntries = 0x10000;
// Offset of GdiSharedHandleTable in a 64-bit process environment block.
constexpr SIZE_T kPebGdiTableOffset = 0xF8;

using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

long CountGdiTable(HANDLE process, DWORD pid) {
  // Resolved at run time from ntdll, once per program through the static; if it cannot be found,
  // every call returns -1.
  static const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return -1;
  PROCESS_BASIC_INFORMATION info{};
  if (query(process, ProcessBasicInformation, &info, sizeof info, nullptr) != 0) return -1;
  UINT64 table = 0;
  SIZE_T got = 0;
  const auto* field = reinterpret_cast<const char*>(info.PebBaseAddress) + kPebGdiTableOffset;
  // A failed read and a null table pointer both mean there is no table to count.
  if (!ReadProcessMemory(process, field, &table, sizeof table, &got) || !table) return -1;
  std::vector<GdiHandleEntry> entries(kGdiTableEntries);
  // Reads all 0x10000 entries in one call; a read that fails outright gives -1.
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &got))
    return -1;
  long used = 0;
  // Only the entries actually copied, as reported in got, are looked at.
  for (SIZE_T i = 0; i < got / sizeof(GdiHandleEntry); ++i) {
    const GdiHandleEntry& e = entries[i];
    // The owner field holds 16 bits, so the pid is cut to 16 bits to compare; entries with owner 0
    // count as well.
    if (e.type != 0 && (e.ownerPid == 0 || e.ownerPid == USHORT(pid))) ++used;
  }
  return used;
}

struct WindowCount {
  DWORD pid;
  long windows;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
  reinterpret_cast<WindowCount*>(param)->windows++;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
  auto* count = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != count->pid) return TRUE;
  count->windows++;
  // EnumChildWindows also visits the children of children, so each nested window is counted once.
  EnumChildWindows(hwnd, &CountChild, param);
  return TRUE;
}

}  // namespace

long GdiObjectsOf(HANDLE process, DWORD pid) {
  const DWORD counted = GetGuiResources(process, GR_GDIOBJECTS);
  // A zero answer is taken as no figure rather than as an empty process, so it falls through to
  // the table count.
  return counted != 0 ? long(counted) : CountGdiTable(process, pid);
}

long UserObjectsOf(HANDLE process) { return long(GetGuiResources(process, GR_USEROBJECTS)); }

long WindowsOf(DWORD pid) {
  WindowCount count{pid, 0};
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
  return count.windows;
}

}  // namespace e2e
