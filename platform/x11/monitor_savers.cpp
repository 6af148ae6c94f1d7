#include "platform/x11/monitor_savers.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/monitor_layout.h"
#include "platform/x11/saver_window_x11.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/thread_notice.h"
#include "platform/x11/x11_monitors.h"
#include "settings/display_settings.h"

namespace hm {
namespace {

// One monitor's saver on a thread of its own. Ending it (Stop, or the destructor, which
// also waits for it) unloads it like a termination signal would.
class MonitorSaver {
 public:
  MonitorSaver(const SaverRunShared& shared, std::string displayName, const SaverPlace& place,
               std::uint32_t ordinal, ThreadNotice& ended)
      : shared_(shared), displayName_(std::move(displayName)), place_(place), ordinal_(ordinal), ended_(ended),
        thread_([this] { Run(); }) {}
  ~MonitorSaver() { StopAndWait(); }
  MonitorSaver(const MonitorSaver&) = delete;
  MonitorSaver& operator=(const MonitorSaver&) = delete;

  void Stop() { stop_.Raise(); }
  // Ends the saver, waits for its thread and gives its exit status.
  int StopAndWait() {
    Stop();
    if (thread_.joinable()) thread_.join();
    return status_.load();
  }
  bool Finished() const { return finished_.load(); }
  const Rect& Bounds() const { return place_.monitor.bounds; }

 private:
  void Run() {
    int status = kExitFailed;
    try {
      status = RunOnOwnConnection();
    } catch (const std::exception& e) {
      std::cerr << "hollowmere: " << e.what() << "\n";
    }
    status_.store(status);
    finished_.store(true);
    ended_.Raise();
  }

  int RunOnOwnConnection() {
    Display* display = XOpenDisplay(displayName_.c_str());
    if (!display) {
      std::cerr << "hollowmere: cannot open the display " << displayName_ << "\n";
      return kExitFailed;
    }
    int status = kExitFailed;
    {
      SaverSettings settings(shared_.settingsFile, shared_.options);
      SaverWindowX11 window(display, shared_.options,
                            WindowArea{place_.monitor.bounds, place_.coversAll, place_.monitor.dpi});
      std::string error;
      if (window.Open(error))
        status = RunSaver(display, window, settings.Store(), shared_, &stop_, ordinal_);
      else
        std::cerr << "hollowmere: " << error << "\n";
    }
    XCloseDisplay(display);
    return status;
  }

  const SaverRunShared& shared_;
  const std::string displayName_;
  const SaverPlace place_;
  const std::uint32_t ordinal_;
  ThreadNotice& ended_;
  ThreadNotice stop_;
  std::atomic<bool> finished_{false};
  std::atomic<int> status_{kExitOk};
  std::thread thread_;  // last: it starts once everything above is set
};

using Savers = std::vector<std::unique_ptr<MonitorSaver>>;

// Ends every saver (all asked at once, then waited for); the worst exit status.
int EndAll(Savers& savers) {
  for (auto& s : savers) s->Stop();
  int worst = kExitOk;
  for (auto& s : savers) worst = std::max(worst, s->StopAndWait());
  savers.clear();
  return worst;
}

}  // namespace

int RunRootSavers(Display* control, const SaverRunShared& shared) {
  const std::string name = DisplayString(control);
  const std::optional<int> xftDpi = ServerXftDpi(control);
  SaverSettings settings(shared.settingsFile, shared.options);
  const bool everyMonitor = ReadDisplaySettings(settings.Store()).EveryMonitor;
  MonitorLayoutWatch watch(control);
  XSync(control, False);  // watching before the monitors are read: no change is missed

  ThreadNotice ended;
  Savers savers;
  std::uint32_t nextOrdinal = 0;
  auto start = [&](const SaverPlace& place) {
    savers.push_back(std::make_unique<MonitorSaver>(shared, name, place, nextOrdinal++, ended));
  };
  for (const SaverPlace& place : PlaceSavers(QueryMonitors(control, xftDpi), everyMonitor)) start(place);

  for (;;) {
    ended.Lower();
    // A saver that ended by itself ends the others; so does a termination signal.
    bool anyEnded = false;
    for (const auto& s : savers) anyEnded = anyEnded || s->Finished();
    if (anyEnded || shared.signals.Requested()) return EndAll(savers);

    bool layoutChanged = false;
    while (XPending(control) > 0) {
      XEvent event;
      XNextEvent(control, &event);
      layoutChanged = watch.IsLayoutEvent(event) || layoutChanged;
    }
    if (layoutChanged) {
      const std::vector<MonitorInfo> monitors = QueryMonitors(control, xftDpi);
      if (everyMonitor) {
        std::vector<Rect> running;
        for (const auto& s : savers) running.push_back(s->Bounds());
        const LayoutChange change = PlanLayoutChange(running, monitors);
        for (std::size_t i : change.stop) savers[i]->Stop();
        for (std::size_t i : change.stop) savers[i]->StopAndWait();
        for (std::size_t i : change.stop) savers[i].reset();
        std::erase(savers, nullptr);
        for (const MonitorInfo& m : change.start) start({m, false});
      } else {
        const SaverPlace place = PlaceSavers(monitors, false).front();
        if (savers.empty() || !(savers.front()->Bounds() == place.monitor.bounds)) {
          EndAll(savers);
          start(place);
        }
      }
    }

    XFlush(control);
    pollfd fds[3] = {{ConnectionNumber(control), POLLIN, 0}, {ended.Fd(), POLLIN, 0}};
    nfds_t count = 2;
    if (shared.signals.WakeFd() >= 0) fds[count++] = {shared.signals.WakeFd(), POLLIN, 0};
    // Without a descriptor for the notices, look again now and then.
    poll(fds, count, ended.Fd() >= 0 ? -1 : 100);
  }
}

}  // namespace hm
