// Hollowmere.scr: the screen saver's entry point on Windows.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "host/startup.h"
#include "platform/win32/failure_log_win32.h"
#include "platform/win32/profile_store_win32.h"
#include "platform/win32/settings_dialog_win32.h"
#include "platform/win32/startup_win32.h"
#include "settings/display_settings.h"
#include "settings/profile_store.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Timer1 and the painters' short waits need millisecond sleeps, not the default
  // scheduler quantum of about 16 ms.
  timeBeginPeriod(1);

  hm::Win32StartupPlatform platform(instance);

  // Each saver (one per monitor) reads its settings from CONTROL.INI (not in preview)
  // through a store of its own, and reports a failing scene in the log, which only the
  // first failure of the process writes.
  struct SaverFiles {
    std::unique_ptr<hm::Win32ProfileStore> profile;
    std::unique_ptr<hm::Win32FailureLog> log;
    std::unique_ptr<hm::FailureLogOnce> logOnce;
  };
  static std::atomic<bool> failureLogWritten{false};
  platform.prepareSaver = [](hm::Saver& saver) -> std::shared_ptr<void> {
    auto files = std::make_shared<SaverFiles>();
    if (!saver.start.PreviewMode) {
      files->profile = std::make_unique<hm::Win32ProfileStore>(hm::kSettingsFile, hm::kSettingsSection);
      saver.profile = files->profile.get();
    }
    files->log = std::make_unique<hm::Win32FailureLog>(saver);
    files->logOnce = std::make_unique<hm::FailureLogOnce>(*files->log, failureLogWritten);
    saver.failureLog = files->logOnce.get();
    return files;
  };
  platform.displaySettings = [] {
    hm::Win32ProfileStore store(hm::kSettingsFile, hm::kSettingsSection);
    return hm::ReadDisplaySettings(store);
  };

  // "/C" and no switch: the settings dialog, until OK, Cancel or its close box ends it.
  platform.settingsDialog = [instance](const hm::StartupState&) { hm::RunSettingsDialog(instance); };

  hm::StartupState state;
  // The command line as the program receives it: the switch may be preceded by a
  // blank, and that must reach start-up unchanged, so the C runtime's copy (which
  // drops every blank after the program name) is not used.
  std::string arguments = hm::ArgumentsOf(GetCommandLineA());
  hm::Main(arguments, platform, state);

  timeEndPeriod(1);
  return 0;
}
