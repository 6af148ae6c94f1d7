/*
 * Supplies the Windows figures that the shared failure log writer records, and gives that writer a
 * way to open profile stores so the log is written key by key through the system's profile calls.
 * Win32FailureLog builds a Win32SystemFigures over its saver for each log. It then calls
 * hm::WriteFailureLog with the error number, those figures and a factory of Win32ProfileStore
 * objects. Most figures come from a single system call each, while the colour count prefers the
 * value the saver's window already holds.
 */
#include "platform/win32/failure_log_win32.h"

#include <memory>

#include "host/saver_window.h"
#include "platform/win32/profile_store_win32.h"
#include "platform/win32/program_folder.h"

namespace hm {

// Cuts at the last backslash or forward slash, then drops everything from the last dot of what is
// left: "C:\dir\tar.scr" gives "tar", "a.b.exe" gives "a.b", and a name without a dot stays whole.
std::string NameOfModulePath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string Win32SystemFigures::DateTimeText() {
  // The general date format: the short date, then the long time.
  char date[128] = {}, time[128] = {};
  // Null date and time pointers format the current local time; a failed call leaves its zeroed
  // buffer, so that part comes out empty around the space.
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, sizeof time);
  return std::string(date) + " " + time;
}

std::uint32_t Win32SystemFigures::VersionWord() { return GetVersion(); }

std::uint32_t Win32SystemFigures::ModeFlags() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  std::uint32_t flags = 0x20;  // a 32-bit system always runs in enhanced mode
  const WORD level = info.wProcessorLevel;
  const bool x86 = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL;
  const bool x64 = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
  // The branches exclude each other, so at most one processor class bit is set; x86-64 counts as
  // the latest class, and other architectures get none.
  if (x64 || (x86 && level >= 4))
    flags |= 0x08;
  else if (x86 && level == 3)
    flags |= 0x04;
  else if (x86 && level == 2)
    flags |= 0x02;
  // x86-64 gets the coprocessor bit without asking; other processors get it only when floating
  // point is not emulated.
  if (x64 || !IsProcessorFeaturePresent(PF_FLOATING_POINT_EMULATED)) flags |= 0x400;
  return flags;
}

std::uint64_t Win32SystemFigures::MemoryFigure() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  // dwLength must be set before the call; a failed query gives 0.
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullAvailPhys;
}

// Every kind of resource asked for gives the empty optional.
std::optional<int> Win32SystemFigures::FreeResources(int) { return std::nullopt; }

std::string Win32SystemFigures::DriverDescription(std::string_view key) {
  char buffer[256] = {};
  const std::string name(key);
  // The length returned counts the copied characters without the terminator and is at most 254
  // here, so a missing key gives an empty string.
  DWORD length =
      GetPrivateProfileStringA("boot.description", name.c_str(), "", buffer, 255, "System.ini");
  return std::string(buffer, length);
}

int Win32SystemFigures::ScreenWidthPixels() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32SystemFigures::ScreenHeightPixels() { return GetSystemMetrics(SM_CYSCREEN); }

std::int32_t Win32SystemFigures::ColorCount() {
  // The figure the window measured on its device context when it loaded.
  if (saver_.window.ColorCount != 0) return saver_.window.ColorCount;
  // Otherwise bits per pixel and planes are read from the screen's device context, which is
  // released after both reads; no DC gives 0.
  HDC dc = GetDC(nullptr);
  if (!dc) return 0;
  const std::int32_t count = ColorCountOf(GetDeviceCaps(dc, BITSPIXEL), GetDeviceCaps(dc, PLANES));
  ReleaseDC(nullptr, dc);
  return count;
}

bool Win32SystemFigures::MousePresent() { return GetSystemMetrics(SM_MOUSEPRESENT) != 0; }

std::string Win32SystemFigures::ProgramDirectory() { return ProgramFolder(); }

std::string Win32SystemFigures::ProgramName() { return NameOfModulePath(ModuleFilePath()); }

void Win32FailureLog::WriteFailureLog(std::int16_t errorNumber) {
  Win32SystemFigures figures(saver_);
  // The factory makes a new store for each file and section the writer asks for; the figures
  // object lives only for this call.
  hm::WriteFailureLog(errorNumber, figures, [](const std::string& file, const std::string& section) {
    return std::make_unique<Win32ProfileStore>(file, section);
  });
}

}  // namespace hm
