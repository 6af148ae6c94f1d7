/*
 * Lists the system's monitors with their bounds, primary flag and DPI, calling the monitor
 * functions through pointers looked up at run time. Monitors fills an Enumeration with those
 * pointers and the fallback DPI and hands it to EnumDisplayMonitors as callback data. AddMonitor
 * then appends one entry for each monitor it can describe.
 */
#include "platform/win32/monitors_win32.h"

#include <windows.h>

#include "platform/win32/dpi_win32.h"

namespace hm {
namespace {

using EnumDisplayMonitorsFn = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// Lives on Monitors' stack for the whole enumeration; when getDpi is null each monitor keeps
// fallbackDpi.
struct Enumeration {
  GetMonitorInfoFn getInfo;
  GetDpiForMonitorFn getDpi;
  int fallbackDpi;
  std::vector<MonitorInfo> list;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& e = *reinterpret_cast<Enumeration*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // A monitor whose info cannot be read is skipped; returning TRUE keeps the enumeration going.
  if (!e.getInfo(monitor, &info)) return TRUE;
  MonitorInfo m;
  m.bounds = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
  m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  m.dpi = e.fallbackDpi;
  UINT x = 0, y = 0;
  // Only the horizontal DPI is kept; a failed call or a zero value leaves the screen DPI.
  if (e.getDpi && SUCCEEDED(e.getDpi(monitor, kEffectiveDpi, &x, &y)) && x > 0) m.dpi = int(x);
  e.list.push_back(m);
  return TRUE;
}

}  // namespace

std::vector<MonitorInfo> Win32MonitorSource::Monitors() {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto enumerate = ModuleFunction<EnumDisplayMonitorsFn>(user32, "EnumDisplayMonitors");
  Enumeration e{ModuleFunction<GetMonitorInfoFn>(user32, "GetMonitorInfoA"), nullptr, ScreenDpi(), {}};
  if (enumerate && e.getInfo) {
    // From the system folder only, never from the program's or the current folder.
    HMODULE shcore = LoadLibraryExA("shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    e.getDpi = ModuleFunction<GetDpiForMonitorFn>(shcore, "GetDpiForMonitor");
    enumerate(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&e));
    // Freed only after the enumeration, since AddMonitor calls through getDpi.
    if (shcore) FreeLibrary(shcore);
  }
  // When the lookups fail or no monitor was added, the list holds the primary screen alone, at 0,0
  // with the screen's size and the fallback DPI.
  if (e.list.empty())
    e.list.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true,
                      e.fallbackDpi});
  return e.list;
}

}  // namespace hm
