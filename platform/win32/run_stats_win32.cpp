/*
 * Reads the switch and the output handle once, at construction; each Tick then writes at most one
 * line of counts a second.
 */
#include "platform/win32/run_stats_win32.h"

#include <cstdio>

#include "host/saver.h"

namespace hm {

RunStats::RunStats() {
  char value[8];
  // A value longer than the buffer still gives a nonzero length, so any non-empty value turns the
  // counts on.
  on_ = GetEnvironmentVariableA("HOLLOWMERE_STATS", value, sizeof(value)) > 0;
  if (on_) out_ = GetStdHandle(STD_ERROR_HANDLE);
  if (out_ == INVALID_HANDLE_VALUE || out_ == nullptr) on_ = false;
}

namespace {

bool Snowing(const Saver& saver) {
  if (!saver.flags.StickySnow && !saver.flags.FineSnow) return false;
  // Any nonzero entry means a tree is still to come, so this is not snow.
  for (std::int16_t next : saver.settings.NextTreeOrdinal)
    if (next != 0) return false;
  return true;
}

}  // namespace

void RunStats::Tick(double seconds, const Saver* saver) {
  if (!on_) return;
  if (!saver || !Snowing(*saver)) allSnow_ = false;
  // The first tick only starts the second. A line is written at the first tick a second or more
  // later, so it may cover longer.
  if (lineStart_ < 0) lineStart_ = seconds;
  if (seconds - lineStart_ < 1.0) return;
  char line[160];
  int n = std::snprintf(line, sizeof(line),
                        "hollowmere-stats t=%.3f waits=%u doevents=%u peeks=%u presents=%u copies=%u snow=%d\n",
                        seconds, waits_, doEvents_, peeks_, presents_, copies_, allSnow_ ? 1 : 0);
  DWORD written = 0;
  if (n > 0) WriteFile(out_, line, DWORD(n), &written, nullptr);
  lineStart_ = seconds;
  waits_ = doEvents_ = peeks_ = presents_ = copies_ = 0;
  allSnow_ = true;
}

}  // namespace hm
