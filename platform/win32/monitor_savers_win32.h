#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "host/monitor_layout.h"
#include "host/saver.h"
#include "host/startup_state.h"
#include "platform/win32/saver_group_win32.h"
#include "platform/win32/windowed_saver_win32.h"
#include "settings/display_settings.h"

namespace hm {

class SaverWindowWin32;

// The full-screen saver: one saver per monitor (or one over every monitor, with the scene
// on the primary), each on a thread of its own with its own window, message queue, host and
// Saver, so that their painters, which block inside their waits, never interleave. They
// share only their group (password, end) and the settings file, which each reads through
// its own store. This thread keeps the layout: on a display change it stops the savers
// whose monitor went away and starts one on every monitor that appeared.
class MonitorSaversWin32 {
 public:
  MonitorSaversWin32(HINSTANCE instance, const StartupState& state, const char* captionAfterLoad,
                     const DisplaySettings& settings, PrepareSaver prepare, MonitorSource& monitors);
  ~MonitorSaversWin32();
  MonitorSaversWin32(const MonitorSaversWin32&) = delete;
  MonitorSaversWin32& operator=(const MonitorSaversWin32&) = delete;

  // Starts the savers of the current layout; false when the layout keeper's window could
  // not be made.
  bool Start();
  // Keeps the layout until the process ends (the savers end it).
  void Run();
  // A display change: the savers whose monitor is gone stop, the others cover theirs
  // again, and every monitor without a saver gets one.
  void Relayout();
  // Stops every saver and waits for its thread (the destructor does this too).
  void StopAll();
  // Before Start: asked before any saver unloads on input; false keeps them running (tests).
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  // The loaded savers' windows, in the order they started.
  std::vector<HWND> Windows();
  // The monitors of the running savers.
  std::vector<Rect> RunningMonitors();
  SaverGroupWin32& Group() { return group_; }

  static constexpr const char* kKeeperClassName = "HollowmereLayoutKeeper";

 private:
  struct Running {
    MonitorInfo monitor;
    bool coversAll = false;
    std::uint32_t ordinal = 0;
    HANDLE thread = nullptr;
    HANDLE done = nullptr;  // set once the saver is over (its thread then only idles)
    std::mutex windowMutex;  // guards window: the thread clears it before the window goes
    SaverWindowWin32* window = nullptr;
    HWND hwnd = nullptr;
    bool stopAsked = false;      // under windowMutex
    std::atomic<bool> ended{false};
    MonitorSaversWin32* owner = nullptr;
  };

  static DWORD WINAPI SaverThread(void* running);
  static LRESULT CALLBACK KeeperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void RunSaver(Running& r);
  bool StartSaver(const MonitorInfo& monitor, bool coversAll);
  void StopSaver(Running& r);
  // Forgets the savers whose thread has ended.
  void Reap();

  HINSTANCE instance_;
  StartupState state_;
  const char* caption_;
  DisplaySettings settings_;
  PrepareSaver prepare_;
  MonitorSource& monitors_;
  SaverGroupWin32 group_;
  HWND keeper_ = nullptr;
  std::uint32_t nextOrdinal_ = 0;
  std::function<bool()> closeQuery_;
  std::list<std::unique_ptr<Running>> savers_;  // touched by this thread only
};

// To the layout keeper: a saver's thread has ended.
inline constexpr UINT kSaverEndedMessage = WM_APP + 13;

}  // namespace hm
