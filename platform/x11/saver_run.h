#pragma once
#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/failure_log.h"
#include "platform/x11/saver_options.h"
#include "platform/x11/settings_overrides.h"
#include "settings/profile_file_store.h"

namespace hm {

class SaverWindowX11;
class TerminationSignals;
class ThreadNotice;

inline constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

// A failing scene reports on standard error, which XScreenSaver keeps in its log; of the
// savers on several monitors only the first failure reports (all of them end with it).
class StderrFailureLog final : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override;

 private:
  std::atomic<bool> written_{false};
};

// One saver's reader of the settings file, with the run's overrides. Every saver has its
// own, so savers on several threads share nothing but the file, which they only read.
class SaverSettings {
 public:
  SaverSettings(const std::optional<std::filesystem::path>& file, const SaverOptions& options);
  ProfileStore& Store() { return profile_; }

 private:
  std::unique_ptr<ProfileFileStore> file_;
  OverriddenProfile profile_;
};

// What a saver needs besides its window and its X connection; the same for every monitor.
struct SaverRunShared {
  const SaverOptions& options;
  const std::optional<std::filesystem::path>& settingsFile;
  TerminationSignals& signals;
  FailureLogSink& failureLog;
};

// Loads a saver on the window and runs it until it unloads (input, a signal, `stop`, a
// failing scene, the window gone); the exit status: kExitFailed after a failing scene.
// A new window size loads a fresh saver at that size: every scene lays itself out from
// the drawing area when it starts, so a scene half painted at one size cannot go on at
// another, and a stretched picture would no longer match the screen copy the snow is
// erased from. `ordinal` tells savers started together apart (their random seeds).
int RunSaver(Display* display, SaverWindowX11& window, ProfileStore& profile, const SaverRunShared& shared,
             const ThreadNotice* stop = nullptr, std::uint32_t ordinal = 0);

}  // namespace hm
