#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "host/saver.h"
#include "host/startup_state.h"
#include "platform/win32/saver_window_win32.h"
#include "platform/win32/win32_host.h"

namespace hm {

// Makes one saver ready before its window loads (its settings file and failure log); what
// it returns lives as long as that saver.
using PrepareSaver = std::function<std::shared_ptr<void>(Saver&)>;

// One saver with what it runs on, made in the order they need each other: its host, its
// state (started as `state` says), what `prepare` made for it, and its window, still to be
// created. The full-screen savers and the preview both start from this.
struct WindowedSaver {
  WindowedSaver(const StartupState& state, HINSTANCE instance, const PrepareSaver& prepare)
      : saver(host), resources(Prepared(saver, state, prepare)), window(saver, host, instance) {
    host.Attach(saver, window);
  }
  WindowedSaver(const WindowedSaver&) = delete;
  WindowedSaver& operator=(const WindowedSaver&) = delete;

  Win32Host host;
  Saver saver;
  std::shared_ptr<void> resources;
  SaverWindowWin32 window;

 private:
  static std::shared_ptr<void> Prepared(Saver& saver, const StartupState& state,
                                        const PrepareSaver& prepare) {
    saver.start = state;
    return prepare ? prepare(saver) : nullptr;
  }
};

}  // namespace hm
