// hollowmere: the saver as a native X11 program and XScreenSaver display mode.
#include <X11/Xlib.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/x11/monitor_savers.h"
#include "platform/x11/saver_options.h"
#include "platform/x11/saver_run.h"
#include "platform/x11/saver_window_x11.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/x11_monitors.h"

namespace {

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

// The window painted in with --window-id (or XScreenSaver's). A request about it that fails
// because it no longer exists (a foreign window destroyed while a picture was on its way) is
// the window's end, which its DestroyNotify reports, not a fault.
std::atomic<Window> g_saverWindow{0};

// Any other X error is reported once and does not end the saver. Xlib calls this on
// whichever thread's connection the error arrives.
int ReportXError(Display* display, XErrorEvent* e) {
  const Window saverWindow = g_saverWindow;
  if (saverWindow != 0 && e->resourceid == saverWindow &&
      (e->error_code == BadDrawable || e->error_code == BadWindow))
    return 0;
  static std::atomic<bool> reported{false};
  if (!reported.exchange(true)) {
    char text[160] = {};
    XGetErrorText(display, e->error_code, text, sizeof(text));
    std::cerr << "hollowmere: X error: " << text << " (request " << int(e->request_code) << ")\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const hm::SaverOptionsParse parse = hm::ParseSaverArguments(args, Env("XSCREENSAVER_WINDOW"));
  if (!parse.ok) {
    std::cerr << "hollowmere: " << parse.error << "\n" << hm::SaverUsage();
    return hm::kExitUsage;
  }
  if (parse.options.help) {
    std::cout << hm::SaverUsage();
    return hm::kExitOk;
  }

  // With several monitors each saver has a thread and a connection of its own; Xlib's
  // process-wide state (the error handler, extension and resource tables) is only guarded
  // once this has run, and it must run before any other Xlib call.
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "hollowmere: cannot open the display " << Env("DISPLAY").value_or("(DISPLAY is not set)") << "\n";
    return hm::kExitFailed;
  }
  XSetErrorHandler(ReportXError);

  // The settings are only read; each saver has its own reader of the file.
  const std::optional<std::filesystem::path> settingsFile =
      hm::SettingsFileLocation(Env("XDG_CONFIG_HOME"), HomeFolder());
  hm::TerminationSignals signals;
  hm::StderrFailureLog failureLog;
  const hm::SaverRunShared shared{parse.options, settingsFile, signals, failureLog};

  int status = hm::kExitFailed;
  if (parse.options.target == hm::DrawTarget::Root) {
    status = hm::RunRootSavers(display, shared);
  } else {
    // A window of its own or XScreenSaver's (one per monitor already): one saver, here.
    hm::SaverSettings settings(settingsFile, parse.options);
    hm::SaverWindowX11 window(display, parse.options,
                              hm::WindowArea{std::nullopt, false, hm::ScreenDpi(display, hm::ServerXftDpi(display))});
    std::string error;
    if (window.Open(error)) {
      g_saverWindow = window.Id();
      status = hm::RunSaver(display, window, settings.Store(), shared);
      g_saverWindow = 0;
    }
    else
      std::cerr << "hollowmere: " << error << "\n";
  }
  XCloseDisplay(display);
  return status;
}
