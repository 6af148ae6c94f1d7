#include "platform/win32/run_stats_win32.h"

#include <cstdio>

namespace hm {

RunStats::RunStats() {
  char value[8];
  on_ = GetEnvironmentVariableA("HOLLOWMERE_STATS", value, sizeof(value)) > 0;
  if (on_) out_ = GetStdHandle(STD_ERROR_HANDLE);
  if (out_ == INVALID_HANDLE_VALUE || out_ == nullptr) on_ = false;
}

void RunStats::Tick(double seconds) {
  if (!on_) return;
  if (lineStart_ < 0) lineStart_ = seconds;
  if (seconds - lineStart_ < 1.0) return;
  char line[160];
  int n = std::snprintf(line, sizeof(line),
                        "hollowmere-stats t=%.3f waits=%u doevents=%u peeks=%u presents=%u copies=%u\n",
                        seconds, waits_, doEvents_, peeks_, presents_, copies_);
  DWORD written = 0;
  if (n > 0) WriteFile(out_, line, DWORD(n), &written, nullptr);
  lineStart_ = seconds;
  waits_ = doEvents_ = peeks_ = presents_ = copies_ = 0;
}

}  // namespace hm
