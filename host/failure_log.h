#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

class ProfileStore;

// Where a failing scene step reports itself before the saver unloads. The Win32 host
// writes "tarscrn.log" beside the program; tests record the call.
class FailureLogSink {
 public:
  virtual ~FailureLogSink() = default;
  virtual void WriteFailureLog(std::int16_t errorNumber) = 0;
};

// Several savers in one process (one per monitor) share one log: the first failure writes
// it, later ones write nothing. `written` is shared by the savers' sinks.
class FailureLogOnce final : public FailureLogSink {
 public:
  FailureLogOnce(FailureLogSink& log, std::atomic<bool>& written) : log_(log), written_(written) {}
  void WriteFailureLog(std::int16_t errorNumber) override {
    if (!written_.exchange(true)) log_.WriteFailureLog(errorNumber);
  }

 private:
  FailureLogSink& log_;
  std::atomic<bool>& written_;
};

// The machine figures the failure log records, as the system reports them. Any call may
// throw; the log then writes what it holds for that value (empty or 0) and goes on.
class SystemFigures {
 public:
  virtual ~SystemFigures() = default;
  // The current date and time in the system's general date format.
  virtual std::string DateTimeText() = 0;
  // The packed version word: low byte major, next byte minor, high word the second version.
  virtual std::uint32_t VersionWord() = 0;
  // Processor and mode flags: 0x02 286, 0x04 386, 0x08 486, 0x20 enhanced mode,
  // 0x400 maths coprocessor.
  virtual std::uint32_t ModeFlags() = 0;
  virtual std::uint64_t MemoryFigure() = 0;
  // Free resources in percent: 0 system, 1 GDI, 2 user; nothing when the system has no
  // such figure.
  virtual std::optional<int> FreeResources(int which) = 0;
  // The description of a driver from "System.ini", section "boot.description" (at most
  // 255 characters, empty when absent).
  virtual std::string DriverDescription(std::string_view key) = 0;
  virtual int ScreenWidthPixels() = 0;
  virtual int ScreenHeightPixels() = 0;
  virtual std::int32_t ColorCount() = 0;
  virtual bool MousePresent() = 0;
  // The folder the program was started from, and its file name without extension.
  virtual std::string ProgramDirectory() = 0;
  virtual std::string ProgramName() = 0;
};

// Opens one section of a profile file for writing.
using ProfileSectionOpener =
    std::function<std::unique_ptr<ProfileStore>(const std::string& file, const std::string& section)>;

inline constexpr const char* kFailureLogName = "tarscrn.log";
inline constexpr const char* kFailureLogGeneral = "General";

// Writes the failure report: the "General" keys about the machine, then the error number
// under the program's own section, each key through the profile calls so a later failure
// updates the same file. Nothing that fails here is reported.
void WriteFailureLog(std::int16_t errorNumber, SystemFigures& figures,
                     const ProfileSectionOpener& open);

// The log file beside the program: the directory, a backslash unless it already ends
// with one, then "tarscrn.log".
std::string FailureLogPath(std::string_view programDirectory);
// Version texts with two decimals: "major.minor" of the version word, and of its high word.
std::string VersionText(std::uint32_t versionWord);
std::string DosVersionText(std::uint32_t versionWord);
// "486", "386", "286" or empty, then " or above (with Math coprocessor)" for a coprocessor.
std::string CpuText(std::uint32_t modeFlags);
// A whole number with thousands separators, as the pattern "#,#" formats it (0 gives "").
std::string ThousandsText(std::uint64_t value);

}  // namespace hm
