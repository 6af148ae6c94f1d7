// The full-screen savers of this process, one per monitor on threads of their own, over a
// monitor layout given by the test: a display change stops the savers of the monitors
// that went away (in the middle of their painting), starts one on each monitor that
// appeared and leaves the others running.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/monitor_savers_win32.h"
#include "settings/profile_store.h"

namespace hm {
namespace {

class TableMonitors final : public MonitorSource {
 public:
  void Set(std::vector<MonitorInfo> list) {
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = std::move(list);
  }
  std::vector<MonitorInfo> Monitors() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return list_;
  }

 private:
  std::mutex mutex_;
  std::vector<MonitorInfo> list_;
};

// A settings file with nothing in it: every saver runs on the defaults.
class EmptySettings final : public ProfileStore {
 public:
  std::int32_t ReadInt(std::string_view, std::int32_t defaultValue) override { return defaultValue; }
  std::string ReadString(std::string_view, std::string_view defaultValue) override {
    return std::string(defaultValue);
  }
  std::string ReadWholeString(std::string_view, std::string_view defaultValue) override {
    return std::string(defaultValue);
  }
  bool WriteString(std::string_view, std::string_view) override { return false; }
};

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool Placed(HWND hwnd, const Rect& monitor) {
  const RECT r = WindowRect(hwnd);
  return r.left == monitor.left && r.top == monitor.top && r.right == monitor.right &&
         r.bottom == monitor.bottom;
}

// Handles this thread's messages (the layout keeper's) until the condition holds.
template <typename Condition>
bool PumpUntil(Condition done, DWORD timeoutMs = 10000) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (done()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

const MonitorInfo kPrimary{{0, 0, 400, 300}, true, 96};
const MonitorInfo kLeft{{-240, 0, 0, 180}, false, 96};
const MonitorInfo kRight{{400, 0, 720, 240}, false, 192};

class SaversOnMonitors : public ::testing::Test {
 protected:
  void Begin(const std::vector<MonitorInfo>& layout, DisplaySettings settings) {
    monitors_.Set(layout);
    StartupState state;
    state.CommandLine = "/S";
    auto prepare = [this](Saver& saver) -> std::shared_ptr<void> {
      saver.profile = &settings_;
      return nullptr;
    };
    savers_ = std::make_unique<MonitorSaversWin32>(GetModuleHandleA(nullptr), state, nullptr, settings,
                                                   prepare, monitors_);
    // Nothing the test does may end the test program.
    savers_->SetCloseQuery([] { return false; });
    ASSERT_TRUE(savers_->Start());
  }
  void TearDown() override { savers_.reset(); }

  std::vector<HWND> WindowsOnceThereAre(std::size_t count) {
    PumpUntil([&] { return savers_->Windows().size() == count; });
    return savers_->Windows();
  }

  TableMonitors monitors_;
  EmptySettings settings_;
  std::unique_ptr<MonitorSaversWin32> savers_;
};

TEST_F(SaversOnMonitors, ADisplayChangeStopsTheGoneStartsTheNewAndKeepsTheRest) {
  Begin({kLeft, kPrimary}, {1, true});
  const std::vector<HWND> before = WindowsOnceThereAre(2);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_TRUE(Placed(before[0], kPrimary.bounds)) << "the primary's saver comes first";
  ASSERT_TRUE(Placed(before[1], kLeft.bounds));
  // Each runs on a thread of its own.
  EXPECT_NE(GetWindowThreadProcessId(before[0], nullptr), GetWindowThreadProcessId(before[1], nullptr));
  EXPECT_NE(GetWindowThreadProcessId(before[0], nullptr), GetCurrentThreadId());
  // Let them paint, so that the stop comes in the middle of a scene.
  PumpUntil([] { return false; }, 1500);

  // The left monitor unplugged, one plugged in right of the primary.
  monitors_.Set({kPrimary, kRight});
  savers_->Relayout();
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(before[1]) && savers_->Windows().size() == 2; }))
      << "the left monitor's saver did not stop, or no saver started on the new monitor";
  const std::vector<HWND> after = savers_->Windows();
  EXPECT_EQ(after[0], before[0]) << "the primary's saver was replaced";
  EXPECT_TRUE(Placed(after[1], kRight.bounds));
  std::vector<Rect> running = savers_->RunningMonitors();
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[0], kPrimary.bounds);
  EXPECT_EQ(running[1], kRight.bounds);
  // The saver that stays still paints.
  EXPECT_TRUE(IsWindowVisible(after[0]));
}

TEST_F(SaversOnMonitors, PrimaryOnlyIsOneSaverOverEveryMonitorThatAllLayoutChangesKeep) {
  Begin({kLeft, kPrimary, kRight}, {1, false});
  const std::vector<HWND> windows = WindowsOnceThereAre(1);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(Placed(windows[0], {-240, 0, 720, 300})) << "not over every monitor";
  monitors_.Set({kPrimary});
  savers_->Relayout();
  PumpUntil([] { return false; }, 500);
  EXPECT_EQ(savers_->Windows(), windows);
}

TEST_F(SaversOnMonitors, StoppingEverySaverTakesTheirWindowsAndKeepsTheProcess) {
  Begin({kLeft, kPrimary, kRight}, {2, true});
  const std::vector<HWND> windows = WindowsOnceThereAre(3);
  ASSERT_EQ(windows.size(), 3u);
  PumpUntil([] { return false; }, 1000);
  savers_->StopAll();
  for (HWND hwnd : windows) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(savers_->Windows().empty());
}

}  // namespace
}  // namespace hm
