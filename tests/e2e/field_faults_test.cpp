// Faults a saver meets on a user's machine, each played on the real Hollowmere.scr:
// a failure log that cannot be written, a preview host that destroys its window in the
// middle of the drawing, and the settings file taken away while the saver runs. In each
// the saver must end (or go on) cleanly: no crash, no hang, no process left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "dialog_driver.h"
#include "saver_process.h"

namespace e2e {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

// Sets an environment variable of this process (and so of the savers it starts) for the
// lifetime of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    SetEnvironmentVariableA(name, value);
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// Removes a file or an empty folder at a path, whichever is there.
void RemovePath(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// ---- the failure log cannot be written -----------------------------------------------

// What stands in the log's place. The tests run as root under Wine, where file
// permissions (and the read-only attribute) do not stop a write, so the write is made to
// fail in two other ways a user's machine also meets: a folder of the log's name, and a
// log held open without sharing by another program (an editor, a virus scanner).
enum class LogObstacle { kFolder, kLockedFile };
struct LogCase {
  const char* name;
  LogObstacle obstacle;
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class UnwritableFailureLog : public ::testing::TestWithParam<LogCase> {
 protected:
  void SetUp() override { RemovePath(log_); }
  void TearDown() override {
    if (lock_ != INVALID_HANDLE_VALUE) CloseHandle(lock_);
    RemovePath(log_);
  }
  const std::string log_ = FolderOf(SaverPath()) + "\\tarscrn.log";
  HANDLE lock_ = INVALID_HANDLE_VALUE;
};

TEST_P(UnwritableFailureLog, TheFailingSaverStillEndsCleanly) {
  const std::string before = "[General]\r\nTime=kept\r\n";
  if (GetParam().obstacle == LogObstacle::kFolder) {
    ASSERT_TRUE(CreateDirectoryA(log_.c_str(), nullptr));
  } else {
    ASSERT_TRUE(WriteFileBytes(log_, before));
    lock_ = CreateFileA(log_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock_, INVALID_HANDLE_VALUE);
  }
  ScopedVariable fail("HOLLOWMERE_TEST_FAIL_ERROR", "9");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the saver hangs after its scene failed";
  EXPECT_EQ(saver.ExitCode(), 0u) << "a crash or an odd ending";
  if (GetParam().obstacle == LogObstacle::kFolder) {
    EXPECT_TRUE(IsFolder(log_));
  } else {
    CloseHandle(lock_);
    lock_ = INVALID_HANDLE_VALUE;
    EXPECT_EQ(ReadFileBytes(log_), before) << "the locked log was written after all";
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnwritableFailureLog,
                         ::testing::Values(LogCase{"AFolderInItsPlace", LogObstacle::kFolder},
                                           LogCase{"ALogLockedByAnotherProgram", LogObstacle::kLockedFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the preview's host window destroyed in the middle of the drawing ------------------

// How long after the preview shows the host destroys its window: moments spread over the
// animation, so some fall inside a stroke and some between two. (At once is
// SaverPreview.EndsWhenTheHostDestroysItsWindow.)
struct DestroyCase {
  const char* name;
  DWORD afterMs;
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class PreviewHostGoes : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(PreviewHostGoes, ThePreviewEndsWithoutACrashOrAProcessLeftBehind) {
  TestWindow host(200, 150, 260, 200, RGB(0, 128, 0), WS_OVERLAPPEDWINDOW);
  ASSERT_NE(host.Handle(), nullptr);
  SaverProcess saver(" /P " + std::to_string(static_cast<long long>(static_cast<std::int32_t>(
                                  reinterpret_cast<LONG_PTR>(host.Handle())))));
  ASSERT_TRUE(saver.Started());
  HWND preview = nullptr;
  const DWORD start = GetTickCount();
  while (!preview && saver.Running() && GetTickCount() - start < kStartTimeoutMs) {
    HWND found = ChildWindowOf(host.Handle(), saver.Pid());
    if (found && IsWindowVisible(found)) preview = found;
    PumpFor(10);
  }
  ASSERT_NE(preview, nullptr);
  PumpFor(GetParam().afterMs);
  ASSERT_TRUE(saver.Running()) << "the preview ended before its host window went";

  host.Destroy();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the preview outlived its host window";
  EXPECT_EQ(saver.ExitCode(), 0u) << "a crash or an odd ending";
}

INSTANTIATE_TEST_SUITE_P(Moments, PreviewHostGoes,
                         ::testing::Values(DestroyCase{"After90ms", 90}, DestroyCase{"After700ms", 700},
                                           DestroyCase{"After2500ms", 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CONTROL.INI taken away while the saver runs ----------------------------------------

// The saver reads its settings again whenever Random mode draws the next scene. The file
// below makes that come soon: Random mode drawing only the own scene, which has no snow
// and the shortest end phase, painted at the fastest speed. Even so a scene takes tens of
// seconds under Wine on a busy machine.
constexpr const char* kQuickScenes =
    "[Screen Saver.Hollowmere]\r\nPause=1\r\nDraw=1\r\nRand=FFFFFFFFFT\r\n"
    "AllOptsB=2\r\nAllOptsS=0\r\nAllOptsG=0\r\n";
constexpr DWORD kSceneTimeoutMs = 150000;

enum class IniFault { kDeleted, kFolder };
struct IniCase {
  const char* name;
  IniFault fault;
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class SettingsFileGoes : public ::testing::TestWithParam<IniCase> {
 protected:
  // Watches a point near the bottom of the screen, on the ground every scene paints,
  // until it is (or is not) black: black there means the screen was cleared between two
  // scenes. False when the saver ended or the time ran out.
  static bool WaitForGround(SaverProcess& saver, bool black) {
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) - 8;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kSceneTimeoutMs) {
      if (!saver.Running()) return false;
      HDC screen = GetDC(nullptr);
      const COLORREF colour = GetPixel(screen, x, y);
      ReleaseDC(nullptr, screen);
      if ((colour == RGB(0, 0, 0)) == black) return true;
      PumpFor(20);
    }
    return false;
  }
};

TEST_P(SettingsFileGoes, TheSaverGoesOnToTheNextSceneAndEndsCleanly) {
  ControlIniGuard guard;
  ASSERT_TRUE(WriteFileBytes(guard.Path(), kQuickScenes));
  // The folder (if any) goes before the guard puts the user's file back.
  struct RemoveAtEnd {
    std::string path;
    ~RemoveAtEnd() { RemovePath(path); }
  } cleanup{guard.Path()};

  ASSERT_TRUE(MovePointerTo(400, 300));
  SaverProcess saver(" /S");
  HWND window = saver.WaitForWindow("Hollowmere", kStartTimeoutMs);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForGround(saver, false)) << "the first scene was not painted";

  RemovePath(guard.Path());
  if (GetParam().fault == IniFault::kFolder) {
    ASSERT_TRUE(CreateDirectoryA(guard.Path().c_str(), nullptr));
  }
  // The scene ends, the next one is drawn with what the settings file now gives, and it
  // is painted.
  ASSERT_TRUE(WaitForGround(saver, true)) << "the scene did not end (running: " << saver.Running() << ")";
  ASSERT_TRUE(WaitForGround(saver, false)) << "the next scene was not painted (running: "
                                           << saver.Running() << ")";

  // And it still answers: a close request ends it as usual.
  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the saver no longer answers";
  EXPECT_EQ(saver.ExitCode(), 0u) << "a crash or an odd ending";
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFileGoes,
                         ::testing::Values(IniCase{"Deleted", IniFault::kDeleted},
                                           IniCase{"AFolderInItsPlace", IniFault::kFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
