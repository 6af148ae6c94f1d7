// hollowmere: the saver as a native X11 program and XScreenSaver display mode.
#include <X11/Xlib.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "platform/posix/posix_new_file.h"
#include "platform/x11/saver_options.h"
#include "platform/x11/saver_window_x11.h"
#include "platform/x11/settings_overrides.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/x11_host.h"
#include "settings/profile_file_store.h"

namespace {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

std::optional<std::string_view> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// HOME, or the password database's home folder when HOME is not set.
std::optional<std::string_view> HomeFolder() {
  if (auto home = Env("HOME")) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string_view(pw->pw_dir);
  return std::nullopt;
}

// A failing scene reports on standard error, which XScreenSaver keeps in its log.
class StderrFailureLog final : public hm::FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override {
    std::cerr << "hollowmere: a scene failed (error " << errorNumber << "); the saver ends\n";
  }
};

// The window painted in. A request about it that fails because it no longer exists (a
// foreign window destroyed while a picture was on its way) is the window's end, which its
// DestroyNotify reports, not a fault.
Window g_saverWindow = 0;

// Any other X error is reported once and does not end the saver.
int ReportXError(Display* display, XErrorEvent* e) {
  if (g_saverWindow != 0 && e->resourceid == g_saverWindow &&
      (e->error_code == BadDrawable || e->error_code == BadWindow))
    return 0;
  static bool reported = false;
  if (!reported) {
    char text[160] = {};
    XGetErrorText(display, e->error_code, text, sizeof(text));
    std::cerr << "hollowmere: X error: " << text << " (request " << int(e->request_code) << ")\n";
    reported = true;
  }
  return 0;
}

// Loads a saver on the window and runs it until it unloads. A new window size loads a
// fresh saver at that size: every scene lays itself out from the drawing area when it
// starts, so a scene half painted at one size cannot go on at another, and a stretched
// picture would no longer match the screen copy the snow is erased from.
int RunNativeSaver(Display* display, hm::SaverWindowX11& window, hm::ProfileStore& profile) {
  hm::TerminationSignals signals;
  hm::X11Host host(display, signals);
  StderrFailureLog failureLog;
  for (;;) {
    auto saver = std::make_unique<hm::Saver>(host);
    saver->start.CommandLine = "/S";
    saver->profile = &profile;
    saver->failureLog = &failureLog;
    host.Attach(*saver, window);
    try {
      window.Load(*saver, host);
      host.RunTimer();
    } catch (const hm::RestartAtNewSize&) {
      continue;
    } catch (const hm::UnloadRequested&) {
      return host.Failed() ? kExitFailed : kExitOk;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const hm::SaverOptionsParse parse = hm::ParseSaverArguments(args, Env("XSCREENSAVER_WINDOW"));
  if (!parse.ok) {
    std::cerr << "hollowmere: " << parse.error << "\n" << hm::SaverUsage();
    return kExitUsage;
  }
  if (parse.options.help) {
    std::cout << hm::SaverUsage();
    return kExitOk;
  }

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "hollowmere: cannot open the display " << Env("DISPLAY").value_or("(DISPLAY is not set)") << "\n";
    return kExitFailed;
  }
  XSetErrorHandler(ReportXError);

  // The settings are only read here; the fsync-ing writer is what a writer would use.
  std::unique_ptr<hm::ProfileFileStore> file;
  if (auto path = hm::SettingsFileLocation(Env("XDG_CONFIG_HOME"), HomeFolder()))
    file = std::make_unique<hm::ProfileFileStore>(*path, hm::kSettingsSection, hm::CreateNewFilePosix);
  hm::OverriddenProfile profile(file.get(), parse.options);

  int status = kExitFailed;
  {
    hm::SaverWindowX11 window(display, parse.options);
    std::string error;
    if (window.Open(error)) {
      g_saverWindow = window.Id();
      status = RunNativeSaver(display, window, profile);
      g_saverWindow = 0;
    }
    else
      std::cerr << "hollowmere: " << error << "\n";
  }
  XCloseDisplay(display);
  return status;
}
