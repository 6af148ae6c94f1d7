#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/saver.h"
#include "host/startup.h"
#include "platform/win32/windowed_saver_win32.h"
#include "settings/display_settings.h"

namespace hm {

// Start-up on Windows: the previous-instance test, finding windows by title, the savers on
// the monitors or the saver window in the preview host's window, and the password-change
// dialog.
class Win32StartupPlatform final : public StartupPlatform {
 public:
  // Registers this copy of the program, so that later copies of the same executable
  // find it (and this copy finds earlier ones).
  explicit Win32StartupPlatform(HINSTANCE instance);
  ~Win32StartupPlatform() override;
  Win32StartupPlatform(const Win32StartupPlatform&) = delete;
  Win32StartupPlatform& operator=(const Win32StartupPlatform&) = delete;

  bool PreviousInstance() override { return previousInstance_; }
  bool TopLevelWindowExists(const char* title) override;
  void ShowSettingsDialog(const StartupState& state) override;
  void RunSaver(const StartupState& state, const char* captionAfterLoad) override;
  void RunPreview(const StartupState& state) override;
  void ChangePassword(const StartupState& state) override;

  // Gives a saver its settings file and failure log before its window loads; what it
  // returns lives as long as that saver (one per monitor, each on its own thread).
  PrepareSaver prepareSaver;
  // The picture scale and monitor settings, read before the full-screen savers start.
  std::function<DisplaySettings()> displaySettings;
  // Shows the settings dialog and returns when it has ended.
  std::function<void(const StartupState&)> settingsDialog;

 private:
  void RunPreviewWindow(const StartupState& state);

  HINSTANCE instance_;
  HANDLE instanceMutex_ = nullptr;
  bool previousInstance_ = false;
};

// The arguments of a full command line: what follows the program name and the one blank
// that separates them, exactly as passed (a second blank stays in front of the switch).
std::string ArgumentsOf(std::string_view commandLine);

// The name of the object by which copies of the executable at this path find each other.
// Paths that differ only in the case of their letters name the same program.
std::string InstanceMutexName(std::string_view executablePath);

}  // namespace hm
