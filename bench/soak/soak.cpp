/*
 * Runs the saver headlessly for a set number of scenes, session after session. RunSoak creates a
 * HeadlessSaver per session and points its failure log at a RecordingLog. It then calls Timer1Tick
 * until the SceneStart flag is set, and each time it is set, counts one finished repetition. A
 * repetition that never sets the flag, or an UnloadRequested throw, records a failure and ends
 * that session; the next session starts with the next seed. ResidentKb reads the VmRSS line of
 * /proc/self/status.
 */
#include "soak.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "cycle/scene_cycle.h"
#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"

namespace hm {
namespace {

// Far more ticks than any repetition takes.
constexpr int kMaxTicksPerScene = 200000;

// Keeps the error number last written to the failure log; it stays 0 if none is written.
class RecordingLog : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override { error = errorNumber; }
  std::int16_t error = 0;
};

}  // namespace

std::int64_t ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // A prefix test. For a line such as "VmRSS:    5120 kB", the text after the six-character
    // label reads as 5120.
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      std::int64_t kb = -1;
      fields >> kb;
      return kb;
    }
  }
  // There is no VmRSS line, or the file could not be read.
  return -1;
}

SoakResult RunSoak(const SoakOptions& o, const std::function<void(const SoakResult&)>& progress) {
  SoakResult result;
  result.rssStartKb = ResidentKb();
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t seed = o.seed;
  // Failures count towards the total, so with 100 scenes asked for and 2 failures, the run stops
  // after 98 finished scenes.
  while (result.scenes + static_cast<std::int64_t>(result.failures.size()) < o.scenes) {
    // One saver session, from its start to its first failure or to the last scene.
    RecordingLog log;
    auto headless = std::make_unique<HeadlessSaver>(o.width, o.height, seed++);
    headless->Load();
    Saver& saver = headless->saver();
    saver.failureLog = &log;
    try {
      while (result.scenes + static_cast<std::int64_t>(result.failures.size()) < o.scenes) {
        // One repetition: ticks until the next one is about to start.
        int ticks = 0;
        // Ticks at least once before the flag is checked, and stops after kMaxTicksPerScene ticks.
        do {
          Timer1Tick(saver);
        } while (!saver.flags.SceneStart && ++ticks < kMaxTicksPerScene);
        if (!saver.flags.SceneStart) {
          // The failed scene's number is the scenes and failures so far plus one, counting from 1.
          result.failures.push_back({result.scenes + std::int64_t(result.failures.size()) + 1,
                                     saver.settings.SceneIndex, "the repetition did not end"});
          break;
        }
        if (++result.scenes == 1) result.rssFirstSceneKb = ResidentKb();
        if (progress) progress(result);
      }
    } catch (const UnloadRequested&) {
      // The error number is whatever was written to the log before the unload; it is 0 if nothing
      // was written.
      result.failures.push_back({result.scenes + std::int64_t(result.failures.size()) + 1, saver.settings.SceneIndex,
                                 "run-time error " + std::to_string(log.error)});
    }
    // Adds this session's time on the host's clock, since a new host starts for each session.
    result.virtualSeconds += static_cast<double>(headless->host().ElapsedMs()) / 1000.0;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.rssEndKb = ResidentKb();
  return result;
}

}  // namespace hm
