#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/input.h"
#include "host/monitor_layout.h"
#include "host/password.h"
#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/win32/monitors_win32.h"
#include "platform/win32/saver_group_win32.h"

namespace hm {

class Win32Host;

// frmScrSave on Windows: a borderless black window over every monitor, or over one monitor
// when every monitor runs a saver of its own (or a child of the preview host's window), on
// which the saver's canvas is presented, enlarged by the picture scale. It turns window
// messages into the portable input rules and Timer1 ticks, and answers the portable load
// and unload steps with Windows calls.
class SaverWindowWin32 final : public SaverWindowPlatform {
 public:
  SaverWindowWin32(Saver& saver, Win32Host& host, HINSTANCE instance);
  SaverWindowWin32(const SaverWindowWin32&) = delete;
  SaverWindowWin32& operator=(const SaverWindowWin32&) = delete;

  // Creates the window, still hidden, with its design caption "Hollowmere ".
  bool Create();
  // Registers the window class; savers that start on several threads at once need it
  // registered before (under Wine a class registered on one thread while another creates
  // a window of it can be missing for that window).
  static bool RegisterWindowClass(HINSTANCE instance);
  // The load step: embedding, settings, buffers, showing, the timer.
  void Load();
  void SetTitle(const char* title);
  // Runs the message loop. It returns only when the saver was stopped (Stop); the unload
  // ends the process.
  int Run();
  // Asks the saver to stop while the process goes on (its monitor went away); may be called
  // from any thread. Its painting unwinds, its window goes and Run returns.
  void Stop();
  // The unload step, then the end of the process, whatever was running.
  [[noreturn]] void Unload();
  // A scene failed: the unload asks the close request like input does. While it is
  // refused the saver stands still and the next input asks again.
  [[noreturn]] void UnloadAfterFailure();
  // Asked before an unload that input requests; false keeps the saver running.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  HWND Handle() const { return hwnd_; }
  // Where the canvas shows on the window; the rest of the window is black.
  const ScreenCover& Cover() const { return cover_; }
  // The monitor list the full-screen window covers (the system's unless replaced).
  void SetMonitorSource(MonitorSource& source) { monitors_ = &source; }
  // Before Create: the window covers this monitor alone (every monitor runs a saver).
  void SetOwnMonitor(const MonitorInfo& monitor);
  // Before Create: the PixelScale setting (0 automatic, 1 to 4); actual pixels unless set.
  void SetPixelScale(int setting) { pixelScale_ = setting; }
  // Before Create: the savers this one ends with and shares the password with.
  void SetGroup(SaverGroupWin32& group) { group_ = &group; }
  // True once a stop was asked: the host unwinds the painting at its next look.
  bool StopAsked() const { return stopAsked_; }
  // True once the stopped saver's window is going: its loop ends at the quit message.
  bool Stopping() const { return stopping_; }

  // SaverWindowPlatform
  double TimeOfDay() override;
  void EmbedInPreviewParent(std::int32_t parent) override;
  void SetCaption(const std::string& caption) override;
  int ClientWidth() override;
  int ClientHeight() override;
  int BitsPerPixel() override;
  int Planes() override;
  void NotifySaverRunning(bool running) override;
  void Show() override;
  void HideCursor() override;
  void ShowCursorOnce() override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  void SetTopmost(bool topmost) override;
  void SetScreenSaveActive(bool active) override;

  static constexpr const char* kClassName = "HollowmereSaverWindow";
  static constexpr UINT_PTR kTimer1 = 1;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnTimer1();
  void RequestUnload();
  void PauseLoop();
  void OnPaint();
  // A display change: cover the new layout, keeping the running scene's canvas.
  void OnDisplayChange();
  // The monitors the window covers: its own, or every monitor.
  std::vector<MonitorInfo> CoveredMonitors();
  // The stop, once the painting has unwound: the window goes, and Run returns.
  void FinishStop();
  // Another saver is ending the process: handle messages without painting until it has.
  [[noreturn]] void AwaitTheEnd();
  // The pointer's last position no longer means the same place on the window.
  void ForgetPointer();

  Saver& saver_;
  Win32Host& host_;
  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND previewParent_ = nullptr;
  Win32MonitorSource systemMonitors_;
  MonitorSource* monitors_ = &systemMonitors_;
  ScreenCover cover_;
  SaverInput input_;
  bool unloading_ = false;
  bool stopped_ = false;  // after a failure no tick runs
  std::function<bool()> closeQuery_;
  std::optional<MonitorInfo> ownMonitor_;
  int pixelScale_ = 1;
  int canvasWidth_ = 0, canvasHeight_ = 0;  // full screen: the scaled primary's canvas
  SaverGroupWin32 soloGroup_;
  SaverGroupWin32* group_ = &soloGroup_;
  std::atomic<bool> stopAsked_{false};
  bool stopping_ = false;
};

// Messages between the savers of one process and the window that keeps their layout.
inline constexpr UINT kSaverStopMessage = WM_APP + 10;     // to a saver: stop
inline constexpr UINT kSaverRecoverMessage = WM_APP + 11;  // to a saver: cover your monitor again
inline constexpr UINT kLayoutChangedMessage = WM_APP + 12;  // to the layout keeper

// True when the number names an existing window (handles are 32-bit values, sign-extended).
bool IsExistingWindow(std::int32_t handle);
HWND WindowFromNumber(std::int32_t handle);

}  // namespace hm
