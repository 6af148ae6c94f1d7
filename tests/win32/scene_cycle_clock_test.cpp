// One scene repetition on the real Windows clock: the end phase, the hold and the clear
// run on Win32Host's waits, which sleep and pump messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "cycle/scene_cycle.h"
#include "host/saver.h"
#include "platform/win32/win32_host.h"

namespace hm {
namespace {

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

TEST(SceneCycleOnTheRealClock, PauseOfOneSecondGivesACycleOfAboutThreeSeconds) {
  Win32Host host;
  Saver saver(host);
  saver.form.Resize(64, 48);
  saver.settings.SceneIndex = 4;
  saver.settings.PauseLength = 1;
  saver.flags.SceneStart = true;

  const double start = Now();
  Timer1Tick(saver);
  const double seconds = Now() - start;

  // The figure is reported, not judged: only a cycle shorter than its own waits is wrong.
  std::printf("one scene cycle with a pause of 1 s took %.3f s\n", seconds);
  RecordProperty("cycle_ms", int(seconds * 1000));
  EXPECT_GE(seconds, 2.99);
  EXPECT_TRUE(saver.flags.SceneStart) << "the next tick starts the scene again";
}

}  // namespace
}  // namespace hm
