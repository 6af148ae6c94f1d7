#include "platform/win32/monitor_savers_win32.h"


namespace hm {
namespace {

bool RegisterKeeperClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(instance, MonitorSaversWin32::kKeeperClassName, &wc)) return true;
  wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = MonitorSaversWin32::kKeeperClassName;
  return RegisterClassExA(&wc) != 0;
}

// Waits until a saver is over while handling this thread's messages: a saver whose window
// goes hands the activation to another window, which under Wine sends messages to the
// windows of this thread too.
void AwaitThread(HANDLE done) {
  while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

MonitorSaversWin32::MonitorSaversWin32(HINSTANCE instance, const StartupState& state,
                                       const char* captionAfterLoad, const DisplaySettings& settings,
                                       PrepareSaver prepare, MonitorSource& monitors)
    : instance_(instance),
      state_(state),
      caption_(captionAfterLoad),
      settings_(settings),
      prepare_(std::move(prepare)),
      monitors_(monitors) {}

MonitorSaversWin32::~MonitorSaversWin32() {
  StopAll();
  if (keeper_) DestroyWindow(keeper_);
}

bool MonitorSaversWin32::Start() {
  // A hidden top-level window without a title: it hears display changes (the system tells
  // every top-level window) and the savers' messages, and no one looking for the saver's
  // window by its title finds it.
  if (!RegisterKeeperClass(instance_, &KeeperProc)) return false;
  if (!SaverWindowWin32::RegisterWindowClass(instance_)) return false;
  keeper_ = CreateWindowExA(WS_EX_TOOLWINDOW, kKeeperClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance_, nullptr);
  if (!keeper_) return false;
  SetWindowLongPtrA(keeper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (settings_.EveryMonitor) group_.SetLayoutKeeper(keeper_);
  for (const SaverPlace& place : PlaceSavers(monitors_.Monitors(), settings_.EveryMonitor))
    StartSaver(place.monitor, place.coversAll);
  return true;
}

void MonitorSaversWin32::Run() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool MonitorSaversWin32::StartSaver(const MonitorInfo& monitor, bool coversAll) {
  auto r = std::make_unique<Running>();
  r->monitor = monitor;
  r->coversAll = coversAll;
  r->ordinal = nextOrdinal_++;
  r->owner = this;
  r->done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!r->done) return false;
  r->thread = CreateThread(nullptr, 0, &SaverThread, r.get(), 0, nullptr);
  if (!r->thread) {
    CloseHandle(r->done);
    return false;
  }
  savers_.push_back(std::move(r));
  return true;
}

DWORD WINAPI MonitorSaversWin32::SaverThread(void* running) {
  auto& r = *static_cast<Running*>(running);
  r.owner->RunSaver(r);
  // The saver is gone (its window, Saver and host were destroyed above). The thread itself
  // stays, idle, until the process ends: under Wine a thread that has used the painters'
  // thread_local caches can crash in the threads library's clean-up when it exits.
  HANDLE done = r.done;
  r.ended = true;
  HWND keeper = r.owner->keeper_;
  SetEvent(done);
  PostMessageA(keeper, kSaverEndedMessage, 0, 0);
  for (;;) Sleep(INFINITE);
}

void MonitorSaversWin32::RunSaver(Running& r) {
  StartupState state = state_;
  state.SaverOrdinal = r.ordinal;
  WindowedSaver run(state, instance_, prepare_);
  SaverWindowWin32& window = run.window;
  window.SetGroup(group_);
  window.SetPixelScale(settings_.PixelScale);
  window.SetMonitorSource(monitors_);
  if (!r.coversAll) window.SetOwnMonitor(r.monitor);
  if (closeQuery_) window.SetCloseQuery(closeQuery_);
  if (!window.Create()) return;
  {
    std::lock_guard<std::mutex> lock(r.windowMutex);
    r.window = &window;
    r.hwnd = window.Handle();
    if (r.stopAsked) window.Stop();
  }
  window.Load();
  if (caption_) window.SetTitle(caption_);
  window.Run();
  std::lock_guard<std::mutex> lock(r.windowMutex);
  r.window = nullptr;
  r.hwnd = nullptr;
}

void MonitorSaversWin32::StopSaver(Running& r) {
  std::lock_guard<std::mutex> lock(r.windowMutex);
  r.stopAsked = true;
  if (r.window) r.window->Stop();
}

void MonitorSaversWin32::StopAll() {
  // Taken out of the list first: the messages handled while waiting reap ended savers.
  std::list<std::unique_ptr<Running>> stopping;
  stopping.swap(savers_);
  for (auto& r : stopping) StopSaver(*r);
  for (auto& r : stopping) {
    AwaitThread(r->done);
    CloseHandle(r->done);
    CloseHandle(r->thread);
  }
}

void MonitorSaversWin32::Reap() {
  for (auto it = savers_.begin(); it != savers_.end();) {
    if ((*it)->ended) {
      AwaitThread((*it)->done);
      CloseHandle((*it)->done);
      CloseHandle((*it)->thread);
      it = savers_.erase(it);
    } else {
      ++it;
    }
  }
}

void MonitorSaversWin32::Relayout() {
  if (!settings_.EveryMonitor) return;
  Reap();
  std::vector<Running*> running;
  std::vector<Rect> bounds;
  for (auto& r : savers_) {
    if (r->stopAsked) continue;  // read on this thread, which alone sets it
    running.push_back(r.get());
    bounds.push_back(r->monitor.bounds);
  }
  const LayoutChange change = PlanLayoutChange(bounds, monitors_.Monitors());
  for (std::size_t i : change.stop) StopSaver(*running[i]);
  for (std::size_t i : change.keep) {
    std::lock_guard<std::mutex> lock(running[i]->windowMutex);
    if (running[i]->hwnd) PostMessageA(running[i]->hwnd, kSaverRecoverMessage, 0, 0);
  }
  for (const MonitorInfo& m : change.start) StartSaver(m, false);
}

std::vector<HWND> MonitorSaversWin32::Windows() {
  std::vector<HWND> windows;
  for (auto& r : savers_) {
    std::lock_guard<std::mutex> lock(r->windowMutex);
    if (r->hwnd && !r->stopAsked) windows.push_back(r->hwnd);
  }
  return windows;
}

std::vector<Rect> MonitorSaversWin32::RunningMonitors() {
  std::vector<Rect> monitors;
  for (auto& r : savers_)
    if (!r->stopAsked && !r->ended) monitors.push_back(r->monitor.bounds);
  return monitors;
}

LRESULT CALLBACK MonitorSaversWin32::KeeperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MonitorSaversWin32*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self) {
    switch (msg) {
      case WM_DISPLAYCHANGE:
      case kLayoutChangedMessage:
        self->Relayout();
        return 0;
      case kSaverEndedMessage:
        self->Reap();
        return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace hm
