// The full-screen saver loading an arbitrary CONTROL.INI (general settings, the chosen
// scene, user scenes included) and showing it for a few seconds on a small headless
// screen. A run-time error is the saver's own way to fail; anything the sanitizers see
// is a fault.
#include <cstdint>
#include <string>

#include "cycle/scene_cycle.h"
#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "ini_bytes_store.h"
#include "platform/headless/headless_saver.h"

using namespace hm;

namespace {

class QuietLog : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t) override {}
};

constexpr std::int64_t kShowMs = 2000;  // virtual seconds of the scene to show
constexpr int kMaxTicks = 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t seed = 1469598103934665603ull;
  for (unsigned char c : bytes) seed = (seed ^ c) * 1099511628211ull;
  fuzz::IniBytesStore settings(bytes);
  QuietLog log;
  HeadlessSaver headless(48, 36, seed % HeadlessSaver::kSeedLimit, false, &settings);
  try {
    headless.Load();
    headless.saver().failureLog = &log;
    for (int tick = 0; tick < kMaxTicks && headless.host().ElapsedMs() < kShowMs; ++tick) Timer1Tick(headless.saver());
  } catch (const UnloadRequested&) {
  }
  return 0;
}
