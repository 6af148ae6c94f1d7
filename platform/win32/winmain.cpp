// Hollowmere.scr: the screen saver's entry point on Windows.
#include <windows.h>

#include <memory>
#include <string>

#include "host/startup.h"
#include "platform/win32/failure_log_win32.h"
#include "platform/win32/profile_store_win32.h"
#include "platform/win32/settings_dialog_win32.h"
#include "platform/win32/startup_win32.h"
#include "settings/profile_store.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Timer1 and the painters' short waits need millisecond sleeps, not the default
  // scheduler quantum of about 16 ms.
  timeBeginPeriod(1);

  hm::Win32StartupPlatform platform(instance);

  // The saver reads its settings from CONTROL.INI (not in preview) and reports a failing
  // scene in its log. Both live as long as the saver window, i.e. until the process ends.
  std::unique_ptr<hm::Win32ProfileStore> profile;
  std::unique_ptr<hm::Win32FailureLog> failureLog;
  platform.prepareSaver = [&](hm::Saver& saver) {
    if (!saver.start.PreviewMode) {
      profile = std::make_unique<hm::Win32ProfileStore>(hm::kSettingsFile, hm::kSettingsSection);
      saver.profile = profile.get();
    }
    failureLog = std::make_unique<hm::Win32FailureLog>(saver);
    saver.failureLog = failureLog.get();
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
