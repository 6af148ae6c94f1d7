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
// permissions do not stop a write, so a folder of the log's name is the way to make every
// write of the log fail; a read-only log is the case a user's machine meets.
enum class LogObstacle { kFolder, kReadOnlyFile };
struct LogCase {
  const char* name;
  LogObstacle obstacle;
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class UnwritableFailureLog : public ::testing::TestWithParam<LogCase> {
 protected:
  void SetUp() override { RemovePath(log_); }
  void TearDown() override { RemovePath(log_); }
  const std::string log_ = FolderOf(SaverPath()) + "\\tarscrn.log";
};

TEST_P(UnwritableFailureLog, TheFailingSaverStillEndsCleanly) {
  const std::string before = "[General]\r\nTime=kept\r\n";
  if (GetParam().obstacle == LogObstacle::kFolder) {
    ASSERT_TRUE(CreateDirectoryA(log_.c_str(), nullptr));
  } else {
    ASSERT_TRUE(WriteFileBytes(log_, before));
    ASSERT_TRUE(SetFileAttributesA(log_.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  ScopedVariable fail("HOLLOWMERE_TEST_FAIL_ERROR", "9");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the saver hangs after its scene failed";
  EXPECT_EQ(saver.ExitCode(), 0u) << "a crash or an odd ending";
  if (GetParam().obstacle == LogObstacle::kFolder) {
    EXPECT_TRUE(IsFolder(log_));
  } else {
    EXPECT_TRUE(GetFileAttributesA(log_.c_str()) & FILE_ATTRIBUTE_READONLY);
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnwritableFailureLog,
                         ::testing::Values(LogCase{"AFolderInItsPlace", LogObstacle::kFolder},
                                           LogCase{"AReadOnlyLog", LogObstacle::kReadOnlyFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the preview's host window destroyed in the middle of the drawing ------------------

struct FindChild {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindChildOf(HWND hwnd, LPARAM param) {
  auto* f = reinterpret_cast<FindChild*>(param);
  if (ProcessOf(hwnd) != f->pid) return TRUE;
  f->found = hwnd;
  return FALSE;
}

// How long after the preview shows the host destroys its window: at once (while it
// loads and paints its first picture), and at moments spread over the animation, so
// some fall inside a stroke and some between two.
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
    FindChild f{saver.Pid(), nullptr};
    EnumChildWindows(host.Handle(), &FindChildOf, reinterpret_cast<LPARAM>(&f));
    if (f.found && IsWindowVisible(f.found)) preview = f.found;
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
                         ::testing::Values(DestroyCase{"AtOnce", 0}, DestroyCase{"After90ms", 90},
                                           DestroyCase{"After700ms", 700},
                                           DestroyCase{"After2500ms", 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CONTROL.INI taken away while the saver runs ----------------------------------------

// The saver reads its settings again at every scene change. With the shortest end phase
// and the fastest drawing a scene lasts a few seconds, so each wait below spans several
// scene changes.
constexpr DWORD kSeveralScenesMs = 30000;

enum class IniFault { kDeleted, kFolder };
struct IniCase {
  const char* name;
  IniFault fault;
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class SettingsFileGoes : public ::testing::TestWithParam<IniCase> {};

TEST_P(SettingsFileGoes, TheSaverGoesOnAndEndsCleanly) {
  ControlIniGuard guard;
  ASSERT_TRUE(WriteFileBytes(guard.Path(), "[Screen Saver.Hollowmere]\r\nPause=1\r\nDraw=1\r\n"));
  // The folder (if any) goes before the guard puts the user's file back.
  struct RemoveAtEnd {
    std::string path;
    ~RemoveAtEnd() { RemovePath(path); }
  } cleanup{guard.Path()};

  ASSERT_TRUE(MovePointerTo(400, 300));
  SaverProcess saver(" /S");
  HWND window = saver.WaitForWindow("Hollowmere", kStartTimeoutMs);
  ASSERT_NE(window, nullptr);
  PumpFor(2000);

  RemovePath(guard.Path());
  if (GetParam().fault == IniFault::kFolder) {
    ASSERT_TRUE(CreateDirectoryA(guard.Path().c_str(), nullptr));
  }
  EXPECT_FALSE(saver.WaitForExit(kSeveralScenesMs)) << "the saver ended without its settings";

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
