// The screen-saver password of the 95/98 family, seen from outside. Wine reports Windows 98
// for Hollowmere.scr when its per-program version says so; a stand-in password.cpl copied
// beside a copy of the saver answers the prompt as the test tells it and logs what it saw.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "saver_process.h"

namespace e2e {
namespace {

constexpr int kHomeX = 400, kHomeY = 300;
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr const char* kUsePasswordValue = "ScreenSaveUsePassword";
constexpr const char* kAppDefaultsKey = "Software\\Wine\\AppDefaults\\Hollowmere.scr";

// Nt writes no per-program Version value, so Wine reports its own default; Win98 has Arrange write
// "win98" under the AppDefaults key, which TearDown then deletes.
enum class Family { Nt, Win98 };
// How ScreenSaveUsePassword is left before the saver starts: removed, a DWORD of 0 or 1, or the
// string "1". The instantiated cases expect Text1 to prompt just like Dword1.
enum class Stored { Absent, Dword0, Dword1, Text1 };
enum class Stub { None, Answering, WithoutVerify };

// Folder of the built saver with its separator kept: for C:\t\Hollowmere.scr it returns C:\t\.
// With no separator, find_last_of gives npos, npos + 1 wraps to 0, and the result is an empty
// string.
std::string TestFolder() {
  std::string saver = SaverPath();
  return saver.substr(0, saver.find_last_of("\\/") + 1);
}

// Trailing carriage returns are dropped, so CRLF and LF logs compare alike. A log that does not
// exist yet makes the stream fail at once, which gives an empty vector.
std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The value of "key=" in a log line, up to the next blank.
std::string Field(const std::string& line, const std::string& key) {
  // The leading blank lets a key at the start of the line match the same " key=" pattern as later
  // keys. For " verify title=Hollowmere answer=right" and the key answer, at moves past the 8
  // characters of " answer=". The value then runs to the end, because find returns npos.
  std::string padded = " " + line;
  std::size_t at = padded.find(" " + key + "=");
  if (at == std::string::npos) return "(none)";
  at += key.size() + 2;
  return padded.substr(at, padded.find(' ', at) - at);
}

// Puts each line on its own indented row, so a failure message can carry the whole log.
std::string Joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& l : lines) out << "\n  " << l;
  return out.str();
}

// Sets the registry as a case needs it and puts it back afterwards; copies the saver (and
// the stand-in) into a folder of the test's own, so no other test ever sees the stand-in.
class SaverPassword : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fails early if a saver window is already open, since the pointer and registry values this
    // fixture sets are shared with every process.
    ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
    ASSERT_TRUE(MovePointerTo(kHomeX, kHomeY));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized names such as OnTheFirstClick/NtWithPassword hold slashes. CreateDirectoryA
    // makes only one level, so slashes become underscores.
    for (char& c : name)
      if (c == '/' || c == '\\') c = '_';
    folder_ = TestFolder() + "password_e2e\\" + name + "\\";
    // The parent folder must exist before the case folder. Both calls fail harmlessly when the
    // folder is left from an earlier run, so their results go unchecked.
    CreateDirectoryA((TestFolder() + "password_e2e").c_str(), nullptr);
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (const char* f :
         {"Hollowmere.scr", "password.cpl", "answer.txt", "password_log.txt", "tarscrn.log"})
      DeleteFileA((folder_ + f).c_str());
    saver_ = folder_ + "Hollowmere.scr";
    ASSERT_TRUE(CopyFileA(SaverPath().c_str(), saver_.c_str(), FALSE));
    // Taken before Arrange touches the value, so TearDown can restore the exact type and bytes
    // found.
    saved_ = SaveUsePassword();
  }

  // Runs even after a failed ASSERT has ended the case, so the registry is put back in every
  // outcome.
  void TearDown() override {
    RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaultsKey);
    RestoreUsePassword();
  }

  void Arrange(Family family, Stored stored, Stub stub, const char* answer) {
    if (family == Family::Win98) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaultsKey, 0, nullptr, 0, KEY_WRITE,
                                nullptr, &key, nullptr),
                ERROR_SUCCESS);
      // sizeof includes the terminating zero, which REG_SZ data carries.
      const char version[] = "win98";
      RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                     sizeof(version));
      RegCloseKey(key);
    }
    HKEY desktop = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &desktop, nullptr),
              ERROR_SUCCESS);
    DWORD one = 1, zero = 0;
    const char text[] = "1";
    switch (stored) {
      // Deleting a value that is already absent just fails, and the result is ignored.
      case Stored::Absent: RegDeleteValueA(desktop, kUsePasswordValue); break;
      case Stored::Dword0:
        // 4 is the byte size of the DWORD.
        RegSetValueExA(desktop, kUsePasswordValue, 0, REG_DWORD, reinterpret_cast<BYTE*>(&zero), 4);
        break;
      case Stored::Dword1:
        RegSetValueExA(desktop, kUsePasswordValue, 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
        break;
      case Stored::Text1:
        RegSetValueExA(desktop, kUsePasswordValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       sizeof(text));
        break;
    }
    RegCloseKey(desktop);
    if (stub != Stub::None) {
      std::string from = TestFolder() + HOLLOWMERE_PASSWORD_CPL_STUBS "\\" +
                         (stub == Stub::Answering ? "answering" : "without_verify") +
                         "\\password.cpl";
      ASSERT_TRUE(CopyFileA(from.c_str(), (folder_ + "password.cpl").c_str(), FALSE)) << from;
    }
    SetAnswer(answer);
  }

  // Truncates and rewrites the answer file each time, so a case can change the answer between two
  // prompts while the saver keeps running.
  void SetAnswer(const char* answer) {
    std::ofstream(folder_ + "answer.txt", std::ios::trunc) << answer << "\n";
  }

  std::vector<std::string> Log() const { return LinesOf(folder_ + "password_log.txt"); }

  // Waits until the stand-in has logged this many prompts.
  bool WaitForPrompts(std::size_t count, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
      std::size_t prompts = 0;
      // rfind at position 0 is a prefix test. The log is reread on every pass, and the first check
      // comes before any wait, so an already-logged prompt returns at once.
      for (const std::string& l : Log()) prompts += l.rfind("verify", 0) == 0;
      if (prompts >= count) return true;
      PumpFor(50);
    } while (GetTickCount() - start < timeoutMs);
    return false;
  }

  // The system's pointer, as Wine reports it to every process.
  static bool PointerShowing() {
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    // The result is unchecked; if the call fails, flags stays 0 and the pointer reads as hidden.
    GetCursorInfo(&info);
    return (info.flags & CURSOR_SHOWING) != 0;
  }

  // Polls every 20 ms, up to kStartTimeoutMs, for the wanted state, so a pointer that changes late
  // still passes.
  static bool WaitForPointer(bool showing) {
    DWORD start = GetTickCount();
    do {
      if (PointerShowing() == showing) return true;
      PumpFor(20);
    } while (GetTickCount() - start < kStartTimeoutMs);
    return false;
  }

  // Returns null when no window appears. It uses EXPECT rather than ASSERT, so each caller decides
  // whether to stop.
  HWND Start(SaverProcess& saver) {
    EXPECT_TRUE(saver.Started());
    HWND hwnd = saver.WaitForWindow("Hollowmere", kStartTimeoutMs);
    PumpFor(700);  // let it take in its own appearance and start painting
    return hwnd;
  }

  std::string folder_;
  std::string saver_;

 private:
  struct SavedValue {
    // When present is false, RestoreUsePassword deletes the value instead of writing it.
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;
  };

  SavedValue SaveUsePassword() {
    SavedValue v;
    HKEY key = nullptr;
    // If the Desktop key cannot be opened, the value counts as absent.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return v;
    BYTE data[512];
    DWORD size = sizeof(data);
    if (RegQueryValueExA(key, kUsePasswordValue, nullptr, &v.type, data, &size) == ERROR_SUCCESS) {
      v.present = true;
      v.data.assign(data, data + size);
    }
    RegCloseKey(key);
    return v;
  }

  void RestoreUsePassword() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    if (saved_.present)
      RegSetValueExA(key, kUsePasswordValue, 0, saved_.type, saved_.data.data(),
                     DWORD(saved_.data.size()));
    else
      RegDeleteValueA(key, kUsePasswordValue);
    RegCloseKey(key);
  }

  SavedValue saved_;
};

// One saver gets two clicks: the first is answered "wrong" and must leave the saver up with the
// pointer hidden again, the second is answered "right" and must end it.
TEST_F(SaverPassword, Win98WrongPasswordKeepsTheSaverAndTheRightOneClosesIt) {
  Arrange(Family::Win98, Stored::Dword1, Stub::Answering, "wrong");
  SaverProcess saver(saver_, " /S");
  HWND hwnd = Start(saver);
  ASSERT_NE(hwnd, nullptr);

  EXPECT_FALSE(PointerShowing()) << "the saver shows the pointer";
  ClickLeft();
  EXPECT_TRUE(WaitForPointer(true)) << "the pointer is not shown for the prompt";
  ASSERT_TRUE(WaitForPrompts(1, kStartTimeoutMs)) << "no prompt" << Joined(Log());
  EXPECT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "a wrong password closed the saver";
  EXPECT_TRUE(WaitForPointer(false)) << "the pointer stays after a wrong password";
  EXPECT_TRUE(IsWindow(hwnd) && IsWindowVisible(hwnd)) << "the saver's window went";

  SetAnswer("right");
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the right password did not close it"
                                                  << Joined(Log());
  EXPECT_EQ(saver.ExitCode(), 0u);

  // attach, two prompts, detach: the library is loaded once and stays until the end.
  std::vector<std::string> log = Log();
  // Attach, the two verify lines, then detach.
  ASSERT_EQ(log.size(), 4u) << Joined(log);
  EXPECT_EQ(log[0], "attach running=1") << "the system was not told a saver runs";
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(Field(log[i], "title"), "Hollowmere") << log[i];
    EXPECT_EQ(Field(log[i], "running"), "1") << log[i];
    EXPECT_GE(std::stoi(Field(log[i], "cursor")), 6) << "the pointer is not shown: " << log[i];
    EXPECT_EQ(Field(log[i], "scene"), "still") << "the scene went on under the prompt: " << log[i];
  }
  EXPECT_EQ(Field(log[1], "answer"), "wrong");
  EXPECT_EQ(Field(log[2], "answer"), "right");
  EXPECT_EQ(log[3], "detach running=0") << "the system was not told the saver stopped";
}

// One click on a saver that closes at once, and what the stand-in saw meanwhile.
struct ClosingCase {
  const char* name;
  Family family;
  Stored stored;
  Stub stub;
  const char* answer;  // the stand-in's answer, if it is asked
  std::vector<std::string> log;  // the stand-in's log, fields after "answer" dropped
};
// Without this, gtest prints the struct as raw bytes in failure messages; only the case name is
// printed instead.
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class SaverPasswordCloses : public SaverPassword,
                            public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(SaverPasswordCloses, OnTheFirstClick) {
  const ClosingCase& c = GetParam();
  Arrange(c.family, c.stored, c.stub, c.answer);
  SaverProcess saver(saver_, " /S");
  ASSERT_NE(Start(saver), nullptr);
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the saver is still running" << Joined(Log());
  EXPECT_EQ(saver.ExitCode(), 0u);
  std::vector<std::string> log = Log();
  // Each verify line is cut to its answer field, so the expected logs do not depend on title,
  // cursor or scene.
  for (std::string& line : log)
    if (line.rfind("verify", 0) == 0) line = "verify answer=" + Field(line, "answer");
  EXPECT_EQ(log, c.log) << Joined(log);
}

const std::vector<std::string> kAskedAndRight = {"attach running=1", "verify answer=right",
                                                 "detach running=0"};

INSTANTIATE_TEST_SUITE_P(
    Password, SaverPasswordCloses,
    ::testing::Values(
        // The NT family asks for the password itself: the library is never loaded.
        ClosingCase{"NtWithPassword", Family::Nt, Stored::Dword1, Stub::Answering, "wrong", {}},
        ClosingCase{"Win98StoredAsDword", Family::Win98, Stored::Dword1, Stub::Answering,
                    "right", kAskedAndRight},
        ClosingCase{"Win98StoredAsText", Family::Win98, Stored::Text1, Stub::Answering,
                    "right", kAskedAndRight},
        ClosingCase{"Win98PasswordOff", Family::Win98, Stored::Dword0, Stub::Answering, "wrong", {}},
        ClosingCase{"Win98SettingAbsent", Family::Win98, Stored::Absent, Stub::Answering, "wrong", {}},
        // Without the prompt the user must not be locked out.
        ClosingCase{"Win98WithoutLibrary", Family::Win98, Stored::Dword1, Stub::None, "wrong", {}},
        ClosingCase{"Win98LibraryWithoutPrompt", Family::Win98, Stored::Dword1,
                    Stub::WithoutVerify, "wrong", {"attach running=1", "detach running=0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every scene step fails: the close that follows the failure asks like input does, and
// while it is refused the saver stays; input asks again.
TEST_F(SaverPassword, Win98FailingSceneAsksBeforeClosing) {
  Arrange(Family::Win98, Stored::Dword1, Stub::Answering, "wrong");
  // The child takes the environment as it is at creation, and the variable is cleared right after,
  // so later cases do not inherit it.
  ASSERT_TRUE(SetEnvironmentVariableA("HOLLOWMERE_TEST_FAIL_ERROR", "6"));
  SaverProcess saver(saver_, " /S");
  SetEnvironmentVariableA("HOLLOWMERE_TEST_FAIL_ERROR", nullptr);
  ASSERT_TRUE(saver.Started());
  // No click comes first: the scene failure alone has to bring up the prompt.
  ASSERT_TRUE(WaitForPrompts(1, kStartTimeoutMs)) << "the failure did not ask" << Joined(Log());
  EXPECT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "a wrong password closed the saver";
  // The failure log is looked for in the copy's own folder, where SetUp deleted any earlier one.
  EXPECT_NE(GetFileAttributesA((folder_ + "tarscrn.log").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the failure was not logged";

  SetAnswer("right");
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the right password did not close it"
                                                  << Joined(Log());
  EXPECT_EQ(saver.ExitCode(), 0u);
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 4u) << Joined(log);
  EXPECT_EQ(Field(log[1], "answer"), "wrong");
  EXPECT_EQ(Field(log[2], "answer"), "right");
  EXPECT_EQ(log[3], "detach running=0");
}

TEST_F(SaverPassword, Win98PreviewNeverAsks) {
  Arrange(Family::Win98, Stored::Dword1, Stub::Answering, "wrong");
  TestWindow host(200, 150, 260, 200, RGB(0, 128, 0), WS_OVERLAPPEDWINDOW);
  ASSERT_NE(host.Handle(), nullptr);
  // The handle passes through a signed 32-bit cast, so one above 0x7FFFFFFF prints negative:
  // 0x80000010 becomes -2147483632.
  SaverProcess saver(saver_, " /P " + std::to_string(static_cast<long long>(static_cast<std::int32_t>(
                                          reinterpret_cast<LONG_PTR>(host.Handle())))));
  ASSERT_TRUE(saver.Started());
  PumpFor(2000);
  ASSERT_TRUE(saver.Running()) << "the preview ended by itself";
  ClickLeft();
  host.Destroy();
  ASSERT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the preview outlived its host";
  EXPECT_EQ(saver.ExitCode(), 0u);
  EXPECT_TRUE(Log().empty()) << Joined(Log());
}

}  // namespace
}  // namespace e2e
