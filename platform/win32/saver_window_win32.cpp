#include "platform/win32/saver_window_win32.h"

#include <windowsx.h>

#include <vector>

#include "cycle/scene_cycle.h"
#include "host/picture_scale.h"
#include "host/runtime_error.h"
#include "host/startup.h"
#include "platform/win32/win32_host.h"

namespace hm {
namespace {

// The design caption; the load step replaces it with "Hollowmere".
constexpr const char* kDesignCaption = "Hollowmere ";

bool RegisterSaverClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(instance, SaverWindowWin32::kClassName, &wc)) return true;
  wc = {};
  wc.cbSize = sizeof(wc);
  // No CS_DBLCLKS: a double click arrives as two button-down messages.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = SaverWindowWin32::kClassName;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace

HWND WindowFromNumber(std::int32_t handle) {
  // Window handles are 32-bit values; on 64-bit Windows they are sign-extended.
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
}

bool IsExistingWindow(std::int32_t handle) {
  return handle != 0 && IsWindow(WindowFromNumber(handle));
}

SaverWindowWin32::SaverWindowWin32(Saver& saver, Win32Host& host, HINSTANCE instance)
    : saver_(saver), host_(host), instance_(instance), input_(saver.start.PreviewMode) {}

bool SaverWindowWin32::RegisterWindowClass(HINSTANCE instance) {
  return RegisterSaverClass(instance, &WindowProc);
}

bool SaverWindowWin32::Create() {
  if (!RegisterSaverClass(instance_, &WindowProc)) return false;
  // Full screen: a borderless popup over the bounding box of the monitors it covers (its
  // own, or every one), kept out of the task bar; the scene takes the primary's size
  // divided by the picture scale and shows there. In preview the same window becomes a
  // child of the host's window while loading.
  if (saver_.start.PreviewMode) {
    cover_ = CoverMonitors({}, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  } else {
    std::vector<MonitorInfo> monitors = CoveredMonitors();
    const MonitorInfo primary = PrimaryMonitor(monitors);
    const int width = primary.bounds.Width(), height = primary.bounds.Height();
    const ScaledArea area = ScaleArea(width, height, PictureScale(pixelScale_, primary.dpi, height));
    canvasWidth_ = area.canvasWidth;
    canvasHeight_ = area.canvasHeight;
    cover_ = CoverMonitors(monitors, area.canvasWidth, area.canvasHeight, area.scale);
  }
  const Rect& area = cover_.window;
  DWORD exStyle = saver_.start.PreviewMode ? 0 : WS_EX_TOOLWINDOW;
  hwnd_ = CreateWindowExA(exStyle, kClassName, kDesignCaption, WS_POPUP | WS_CLIPCHILDREN,
                          area.left, area.top, area.Width(), area.Height(), nullptr, nullptr,
                          instance_, nullptr);
  if (!hwnd_) return false;
  // Messages reach this object from here on; those of the creation itself go to the
  // default procedure.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

void SaverWindowWin32::SetOwnMonitor(const MonitorInfo& monitor) {
  ownMonitor_ = monitor;
  ownMonitor_->primary = true;  // the scene's monitor, whatever the system calls primary
}

std::vector<MonitorInfo> SaverWindowWin32::CoveredMonitors() {
  if (ownMonitor_) return {*ownMonitor_};
  return monitors_->Monitors();
}

void SaverWindowWin32::Load() { LoadSaverWindow(saver_, *this); }

void SaverWindowWin32::SetTitle(const char* title) {
  if (hwnd_) SetWindowTextA(hwnd_, title);
}

int SaverWindowWin32::Run() {
  MSG msg;
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 && stopping_) return 0;
    if (got == 0 || got == -1) Unload();
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void SaverWindowWin32::Unload() {
  // Ends the process from wherever the request came, even in the middle of a stroke;
  // a second request on the way out (the unload step's own messages) just ends. Of the
  // savers of one process the first to end runs the unload steps for all.
  if (!unloading_) {
    unloading_ = true;
    if (!group_->BeginEnd()) AwaitTheEnd();
    UnloadSaverWindow(saver_, *this);
  }
  ExitProcess(0);
}

void SaverWindowWin32::AwaitTheEnd() {
  // Ticks are skipped and input ignored while the group ends.
  for (;;) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    host_.PumpPending();
  }
}

void SaverWindowWin32::RequestUnload() {
  if (unloading_ || group_->Ending()) return;
  if (!group_->AllowClose(hwnd_, saver_.start.PreviewMode)) return;
  if (closeQuery_ && !closeQuery_()) return;
  Unload();
}

void SaverWindowWin32::Stop() {
  stopAsked_ = true;
  if (hwnd_) PostMessageA(hwnd_, kSaverStopMessage, 0, 0);
}

void SaverWindowWin32::FinishStop() {
  // The window goes without the unload steps (the other savers run on), and the loop ends.
  stopping_ = stopped_ = true;
  KillTimer(hwnd_, kTimer1);
  DestroyWindow(hwnd_);
  PostQuitMessage(0);
}

void SaverWindowWin32::UnloadAfterFailure() {
  if (unloading_) Unload();
  stopped_ = true;
  RequestUnload();
  // Refused: the picture stands still and input asks again.
  for (;;) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    host_.PumpPending();
  }
}

// ---- load and unload steps -------------------------------------------------------------

double SaverWindowWin32::TimeOfDay() { return host_.Timer(); }

void SaverWindowWin32::EmbedInPreviewParent(std::int32_t parent) {
  HWND p = WindowFromNumber(parent);
  previewParent_ = p;
  LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
  // A child may not also be a popup.
  SetWindowLongA(hwnd_, GWL_STYLE, (style | WS_CHILD) & ~LONG(WS_POPUP));
  SetParent(hwnd_, p);
  SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(p));
  // Shown without being activated, filling the host's preview area.
  RECT area{};
  GetClientRect(p, &area);
  SetWindowPos(hwnd_, nullptr, 0, 0, area.right - area.left, area.bottom - area.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  cover_ = CoverMonitors({}, area.right - area.left, area.bottom - area.top);
}

void SaverWindowWin32::SetCaption(const std::string& caption) { SetTitle(caption.c_str()); }

int SaverWindowWin32::ClientWidth() {
  // Full screen, the scene's area is the primary monitor at the picture scale.
  if (!saver_.start.PreviewMode) return canvasWidth_;
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.right - r.left;
}

int SaverWindowWin32::ClientHeight() {
  if (!saver_.start.PreviewMode) return canvasHeight_;
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.bottom - r.top;
}

int SaverWindowWin32::BitsPerPixel() {
  HDC dc = GetDC(hwnd_);
  int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(hwnd_, dc);
  return bits;
}

int SaverWindowWin32::Planes() {
  HDC dc = GetDC(hwnd_);
  int planes = GetDeviceCaps(dc, PLANES);
  ReleaseDC(hwnd_, dc);
  return planes;
}

void SaverWindowWin32::NotifySaverRunning(bool running) {
  // The password of the 95/98 family (the NT family asks for it itself), once for the group.
  group_->NotifySaverRunning(running, hwnd_);
}

void SaverWindowWin32::Show() {
  if (saver_.start.PreviewMode) {
    ShowWindow(hwnd_, SW_SHOWNA);
  } else {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    BringWindowToTop(hwnd_);
    SetFocus(hwnd_);
  }
  UpdateWindow(hwnd_);
}

void SaverWindowWin32::HideCursor() {
  // The display count may have been raised by others; a bound keeps this from spinning.
  for (int i = 0; i < 1000 && ShowCursor(FALSE) >= 0; ++i) {
  }
}

void SaverWindowWin32::ShowCursorOnce() { ShowCursor(TRUE); }

void SaverWindowWin32::StartTimer(int intervalMs) { SetTimer(hwnd_, kTimer1, UINT(intervalMs), nullptr); }

void SaverWindowWin32::StopTimer() { KillTimer(hwnd_, kTimer1); }

void SaverWindowWin32::SetTopmost(bool topmost) {
  SetWindowPos(hwnd_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

void SaverWindowWin32::SetScreenSaveActive(bool active) {
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, 0);
}

// ---- messages --------------------------------------------------------------------------

LRESULT CALLBACK SaverWindowWin32::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SaverWindowWin32*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return self->OnMessage(msg, wParam, lParam);
}

void SaverWindowWin32::OnTimer1() {
  // While paused nothing is drawn. (A tick that falls due while an earlier one is still
  // drawing is dropped by Timer1Tick itself.)
  if (input_.Paused()) return;
  // Nor while the password prompt is up, after a failure, or while the savers end or this
  // one stops.
  if (stopped_ || stopAsked_ || group_->Asking() || group_->Ending()) return;
  // The preview goes with the host's window; if its destruction did not reach this
  // window, the next tick notices.
  if (previewParent_ && !IsWindow(previewParent_)) Unload();
  try {
    Timer1Tick(saver_);
  } catch (const SaverStopped&) {
    // Thrown by the host's look at the queue once a stop was asked; this window's own
    // handler is where the painting's stack ends.
    FinishStop();
    return;
  } catch (...) {
    // The tick handles its own failures; anything that still escapes ends the saver
    // rather than unwinding through the system's code.
    UnloadAfterFailure();
  }
  host_.Present();
}

void SaverWindowWin32::PauseLoop() {
  // Drawing waits below this handler; messages keep flowing so a second Pause (or any
  // input that ends the saver) still arrives.
  while (input_.Paused() && !stopAsked_) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    host_.PumpPending();
  }
}

void SaverWindowWin32::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // Black around the scene (the other monitors), then the canvas in its place.
  RECT client{};
  GetClientRect(hwnd_, &client);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (const Rect& band : BandsAround({0, 0, client.right, client.bottom}, cover_.scene)) {
    RECT r{band.left, band.top, band.right, band.bottom};
    FillRect(dc, &r, black);
  }
  host_.PresentAllTo(dc);
  EndPaint(hwnd_, &ps);
}

void SaverWindowWin32::ForgetPointer() {
  // A fresh input state, paused or not as before: the next move only records.
  const bool paused = input_.Paused();
  input_ = SaverInput(saver_.start.PreviewMode);
  if (paused) input_.OnKeyUp(SaverInput::kPauseKey);
}

void SaverWindowWin32::OnDisplayChange() {
  // The running scene keeps its canvas and its geometry: it is centred on the new
  // primary monitor, clipped when that shrank, framed in black when it grew. Moving the
  // window moves the pointer's window coordinates, which must not read as a jump.
  ForgetPointer();
  cover_ = CoverMonitors(CoveredMonitors(), saver_.form.Width(), saver_.form.Height(), cover_.scale);
  const Rect& area = cover_.window;
  SetWindowPos(hwnd_, nullptr, area.left, area.top, area.Width(), area.Height(),
               SWP_NOACTIVATE | SWP_NOZORDER);
  InvalidateRect(hwnd_, nullptr, FALSE);
  ForgetPointer();
}

LRESULT SaverWindowWin32::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kTimer1) {
        OnTimer1();
        return 0;
      }
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills every pixel: black bands and the canvas
    case WM_DISPLAYCHANGE:
      // The preview goes with the host's window and keeps its size. When every monitor
      // runs a saver, the layout keeper decides which stay, stop or start.
      if (saver_.start.PreviewMode) break;
      if (HWND keeper = group_->LayoutKeeper())
        PostMessageA(keeper, kLayoutChangedMessage, 0, 0);
      else
        OnDisplayChange();
      break;
    case kSaverRecoverMessage:
      OnDisplayChange();
      return 0;
    case kSaverStopMessage:
      // In the middle of a tick the host unwinds the painting at its next look at the queue.
      if (!saver_.tickRunning && !stopping_) FinishStop();
      return 0;
    case WM_CHAR:
      if (input_.OnKeyPress()) RequestUnload();
      return 0;
    case WM_KEYUP:
      if (wParam == VK_PAUSE && input_.OnKeyUp(SaverInput::kPauseKey)) PauseLoop();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (input_.OnMouseDown()) RequestUnload();
      return 0;
    case WM_MOUSEMOVE:
      if (input_.OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) RequestUnload();
      return 0;
    case WM_SYSCOMMAND:
      // The system must not start another saver over this one.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 0;
      break;
    case WM_CLOSE:
      RequestUnload();
      return 0;
    case WM_DESTROY:
      // In preview the host destroys its window and this child with it.
      if (!stopping_) Unload();
      break;
  }
  return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

}  // namespace hm
