#pragma once
#include <vector>

#include "host/monitor_layout.h"

namespace hm {

// The system's monitors. EnumDisplayMonitors and GetMonitorInfoA are looked up at run
// time (systems before Windows 98 lack them), GetDpiForMonitor too (Windows 8.1 and
// later); without them the list is the primary screen alone at the screen's DPI.
class Win32MonitorSource final : public MonitorSource {
 public:
  std::vector<MonitorInfo> Monitors() override;
};

}  // namespace hm
