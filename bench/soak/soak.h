#pragma once
// A soak of the full-screen saver: Random mode on the headless host (virtual clock) for
// many scenes in a row, as one long saver session, counting the scenes shown and the
// failures and watching the process's memory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hm {

struct SoakOptions {
  std::int64_t scenes = 100;
  int width = 640, height = 480;
  std::uint64_t seed = 1;
};

struct SoakFailure {
  std::int64_t scene = 0;         // the scene number (from 1) that failed
  std::int32_t settingsIndex = 0;  // which scene it was
  std::string reason;
};

struct SoakResult {
  std::int64_t scenes = 0;          // repetitions that came to their end
  std::vector<SoakFailure> failures;
  double seconds = 0;               // wall-clock time of the run
  double virtualSeconds = 0;        // the saver's clock, over every session
  // Resident memory, -1 when unknown: before the first scene, once it has ended (the
  // pictures and buffers of a session are all made by then) and at the end.
  std::int64_t rssStartKb = -1, rssFirstSceneKb = -1, rssEndKb = -1;
};

// Runs the soak. A failing scene (a run-time error or a repetition that never ends) is
// counted and the saver is started afresh with the next seed, as the system would start
// it again. `progress` is called after every scene.
SoakResult RunSoak(const SoakOptions& options, const std::function<void(const SoakResult&)>& progress = {});

// The process's resident memory in kB, from /proc/self/status; -1 where there is none.
std::int64_t ResidentKb();

}  // namespace hm
