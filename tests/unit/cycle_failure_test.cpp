#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

#include "cycle/scene_cycle.h"
#include "cycle_test_support.h"
#include "host/runtime_error.h"
#include "host/saver.h"
#include "platform/headless/headless_host.h"
#include "scenery/scene_scripts.h"

namespace hm {
namespace {

using testing::kSceneStepMs;
using testing::RecordingFailureLog;

class CycleFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saver.form.Resize(8, 8);
    saver.window.ScreenWidth = 7;
    saver.window.ScreenHeight = 7;
    saver.settings.SceneIndex = 2;
    saver.settings.PauseLength = 1;
    saver.failureLog = &log;
    saver.sceneStepOverride = &testing::ProtocolOnlyStep;
  }

  HeadlessHost host{36000.0};
  Saver saver{host};
  RecordingFailureLog log;
};

// A failure thrown from deep inside a scene step (here: from the event processing of a
// wait, where a painter's arithmetic would fail) ends the tick with the log and an unload.
TEST_F(CycleFailureTest, AFailingStepIsLoggedWithItsNumberAndUnloads) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::int16_t number;
  } cases[] = {
      {"run-time error", [] { throw RuntimeError(kErrDivisionByZero, "Division by zero"); }, 11},
      {"subscript", [] { throw std::out_of_range("index"); }, kErrSubscriptOutOfRange},
      {"overflow", [] { throw std::overflow_error("too big"); }, kErrOverflow},
      {"allocation", [] { throw std::bad_alloc(); }, kErrOutOfMemory},
      {"anything else", [] { throw std::invalid_argument("bad"); }, kErrInvalidCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log = {};
    host.SetTimeOfDay(36000.0);
    const std::int64_t unloadsBefore = host.UnloadCount();
    // Half a second into the pause, which starts after the scene step's event pass.
    host.SetEventHook([&](HeadlessHost& h) {
      if (h.ElapsedMs() >= kSceneStepMs + 500) c.fail();
    });
    EXPECT_THROW(Timer1Tick(saver), UnloadRequested);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.lastError, c.number);
    EXPECT_EQ(host.UnloadCount() - unloadsBefore, 1);
    EXPECT_EQ(host.ElapsedMs(), kSceneStepMs + 500);  // nothing of the step ran on after the failure
  }
}

TEST_F(CycleFailureTest, WithoutALogOrWithAFailingLogTheSaverStillUnloads) {
  class ThrowingLog : public FailureLogSink {
   public:
    void WriteFailureLog(std::int16_t) override { throw std::runtime_error("disk full"); }
  } throwingLog;
  FailureLogSink* sinks[] = {nullptr, &throwingLog};
  host.SetEventHook([](HeadlessHost&) { throw std::out_of_range("index"); });
  for (FailureLogSink* sink : sinks) {
    const std::int64_t unloadsBefore = host.UnloadCount();
    saver.failureLog = sink;
    EXPECT_THROW(Timer1Tick(saver), UnloadRequested);
    EXPECT_EQ(host.UnloadCount() - unloadsBefore, 1);
  }
}

// Input that unloads during a wait is no failure: no log, and the request passes through.
TEST_F(CycleFailureTest, AnUnloadDuringTheStepPassesThroughUntouched) {
  host.SetEventHook([](HeadlessHost& h) {
    if (h.ElapsedMs() >= 300) h.Unload();
  });
  EXPECT_THROW(Timer1Tick(saver), UnloadRequested);
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(host.UnloadCount(), 1);

  // The tick is over: the next one runs a whole repetition again.
  host.SetEventHook(nullptr);
  const std::int64_t before = host.ElapsedMs();
  Timer1Tick(saver);
  EXPECT_EQ(host.ElapsedMs() - before, kSceneStepMs + 3000);
}

// A timer message handled inside a wait of the running tick is not delivered.
TEST_F(CycleFailureTest, TicksNeverNest) {
  int nestedTicks = 0;
  std::int64_t nestedTime = -1;
  host.SetEventHook([&](HeadlessHost& h) {
    if (nestedTicks++ < 3) {
      const std::int64_t before = h.ElapsedMs();
      Timer1Tick(saver);
      nestedTime = std::max(nestedTime, h.ElapsedMs() - before);
    }
  });
  Timer1Tick(saver);
  EXPECT_EQ(nestedTicks > 0, true);
  EXPECT_EQ(nestedTime, 0);
  EXPECT_EQ(host.ElapsedMs(), kSceneStepMs + 3000);  // one repetition, not several
  EXPECT_EQ(log.calls, 0);
}

TEST(TestFailureVariable, OnlyAPlainErrorNumberCounts) {
  struct Case {
    const char* value;
    std::optional<std::int16_t> number;
  } cases[] = {
      {nullptr, std::nullopt}, {"", std::nullopt},    {"11", 11},           {"9", 9},
      {"32767", 32767},        {"0", std::nullopt},   {"-5", std::nullopt}, {"40000", std::nullopt},
      {"abc", std::nullopt},   {"9x", std::nullopt},  {" 9", std::nullopt}, {"1", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RequestedTestFailure(c.value), c.number) << (c.value ? c.value : "(unset)");
}

TEST_F(CycleFailureTest, TheTestVariableFailsEveryStepWithItsNumber) {
  struct Variable {
    Variable() { setenv(kTestFailVariable, "13", 1); }
    ~Variable() { unsetenv(kTestFailVariable); }
  } variable;
  for (std::int32_t scene : {0, 4, 8, 9, 12}) {
    log = {};
    saver.settings.SceneIndex = scene;
    EXPECT_THROW(Timer1Tick(saver), UnloadRequested) << scene;
    EXPECT_EQ(log.lastError, 13) << scene;
  }
}

}  // namespace
}  // namespace hm
