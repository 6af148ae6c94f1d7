#pragma once
#include <windows.h>

#include <string>

#include "host/failure_log.h"
#include "host/saver.h"

namespace hm {

// The machine figures as Windows reports them to a 32/64-bit program.
//
// The mode flags word of 16-bit Windows has no 32-bit call; it is made from
// GetSystemInfo: enhanced mode (0x20) always, the processor class from the processor
// level (0x02 286, 0x04 386, 0x08 486 or later), and the coprocessor (0x400) on every
// x86-64 processor and on any other whose floating point is not emulated. The memory
// figure is the available physical memory in bytes from GlobalMemoryStatusEx
// (GlobalMemoryStatus cannot count past 4 GiB in a 32-bit figure). Free resources exist
// only on 16-bit Windows, so there are none here and the log writes "0%".
class Win32SystemFigures final : public SystemFigures {
 public:
  explicit Win32SystemFigures(const Saver& saver) : saver_(saver) {}

  std::string DateTimeText() override;
  std::uint32_t VersionWord() override;
  std::uint32_t ModeFlags() override;
  std::uint64_t MemoryFigure() override;
  std::optional<int> FreeResources(int which) override;
  std::string DriverDescription(std::string_view key) override;
  int ScreenWidthPixels() override;
  int ScreenHeightPixels() override;
  std::int32_t ColorCount() override;
  bool MousePresent() override;
  std::string ProgramDirectory() override;
  std::string ProgramName() override;

 private:
  const Saver& saver_;
};

// The failure log on Windows: "tarscrn.log" beside the program, written key by key with
// the system's profile calls. Wire it to the saver with
//   Win32FailureLog failureLog(saver); saver.failureLog = &failureLog;
class Win32FailureLog final : public FailureLogSink {
 public:
  explicit Win32FailureLog(const Saver& saver) : saver_(saver) {}
  void WriteFailureLog(std::int16_t errorNumber) override;

 private:
  const Saver& saver_;
};

// The file name of a module path without its extension.
std::string NameOfModulePath(const std::string& modulePath);

}  // namespace hm
