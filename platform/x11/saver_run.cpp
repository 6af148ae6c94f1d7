/*
 * Runs one saver on one window: it reports the first scene failure on standard error, gives each
 * saver its own settings reader, and reloads the saver after each size change until it unloads.
 */
#include "platform/x11/saver_run.h"

#include <iostream>
#include <memory>

#include "host/runtime_error.h"
#include "platform/posix/posix_new_file.h"
#include "platform/x11/saver_window_x11.h"
#include "platform/x11/x11_host.h"
#include "settings/settings_keys.h"

namespace hm {

void StderrFailureLog::WriteFailureLog(std::int16_t errorNumber) {
  // exchange returns the old flag, so among savers on several threads only the first caller prints
  // and later failures are dropped.
  if (written_.exchange(true)) return;
  std::cerr << "hollowmere: a scene failed (error " << errorNumber << "); the saver ends\n";
}

// Without a file location file_ stays null and the overrides sit over no store; file_ is declared
// before profile_, so it exists when profile_ receives its pointer.
SaverSettings::SaverSettings(const std::optional<std::filesystem::path>& file, const SaverOptions& options)
    : file_(file ? std::make_unique<ProfileFileStore>(*file, kSettingsSection, CreateNewFilePosix) : nullptr),
      profile_(file_.get(), options) {}

int RunSaver(Display* display, SaverWindowX11& window, ProfileStore& profile, const SaverRunShared& shared,
             const ThreadNotice* stop, std::uint32_t ordinal) {
  X11Host host(display, shared.signals, stop);
  // Each pass builds a fresh Saver on the same host and window; RestartAtNewSize from Load or
  // RunTimer starts the next pass, and only UnloadRequested ends the loop.
  for (;;) {
    auto saver = std::make_unique<Saver>(host);
    saver->start.CommandLine = "/S";
    saver->start.SaverOrdinal = ordinal;
    saver->profile = &profile;
    saver->failureLog = &shared.failureLog;
    host.Attach(*saver, window);
    try {
      window.Load(*saver, host);
      host.RunTimer();
    } catch (const RestartAtNewSize&) {
      continue;
    } catch (const UnloadRequested&) {
      // host.Failed tells a failing scene apart from an ordinary unload.
      return host.Failed() ? kExitFailed : kExitOk;
    }
  }
}

}  // namespace hm
