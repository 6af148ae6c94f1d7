// Installs Hollowmere with its installer, silently, and uninstalls it the way "Apps and
// features" does, checking the files in the system folder, the uninstall key and the
// user's screen-saver choice before and after. Each case runs in a Wine prefix of its own.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hollowmere";
constexpr const wchar_t* kSaverValue = L"SCRNSAVE.EXE";
constexpr const wchar_t* kActiveValue = L"ScreenSaveActive";
constexpr const wchar_t* kOtherSaver = L"C:\\windows\\system32\\Bubbles.scr";

std::wstring Widen(const char* text) { return std::wstring(text, text + strlen(text)); }

std::wstring FullPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, buffer, nullptr);
  return std::wstring(buffer, length);
}

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH];
  return std::wstring(buffer, GetSystemDirectoryW(buffer, MAX_PATH));
}

std::wstring InstalledSaver() { return SystemFolder() + L"\\Hollowmere.scr"; }
std::wstring InstalledHelpPage() { return SystemFolder() + L"\\hollowmere-help.html"; }

std::wstring ShortPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH];
  std::wstring shortPath(buffer, GetShortPathNameW(path.c_str(), buffer, MAX_PATH));
  EXPECT_NE(shortPath, path) << "the system gave no short path";
  return shortPath;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<char> FileBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::wstring> ReadString(HKEY root, const wchar_t* key, const wchar_t* name) {
  wchar_t buffer[1024];
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) return std::nullopt;
  return std::wstring(buffer);
}

std::optional<DWORD> ReadDword(HKEY root, const wchar_t* key, const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// Sets a text value of the user's desktop settings, or deletes it when there is none.
void SetDesktopValue(const wchar_t* name, const std::optional<std::wstring>& value) {
  if (value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, name, REG_SZ, value->c_str(),
                              static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  } else {
    LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, name);
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << status;
  }
}

std::optional<std::wstring> DesktopValue(const wchar_t* name) { return ReadString(HKEY_CURRENT_USER, kDesktopKey, name); }

bool UninstallKeyExists() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Whether a running process's program lies in the system folder.
bool RunsFromTheSystemFolder(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  wchar_t image[MAX_PATH];
  DWORD length = MAX_PATH;
  const bool known = QueryFullProcessImageNameW(process, 0, image, &length) != 0;
  CloseHandle(process);
  const std::wstring folder = SystemFolder() + L"\\";
  return known && length > folder.size() && CompareStringOrdinal(image, int(folder.size()), folder.c_str(),
                                                                 int(folder.size()), TRUE) == CSTR_EQUAL;
}

// The processes the given process started, still running, apart from the system's own:
// Wine starts its desktop process (explorer.exe, which runs until the prefix's server
// ends) as a child of the first program that shows a window, which can be the installer.
std::vector<DWORD> ChildrenOf(DWORD parent) {
  std::vector<DWORD> children;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return children;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parent && !RunsFromTheSystemFolder(entry.th32ProcessID))
      children.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return children;
}

struct Finished {
  bool started = false;
  DWORD exitCode = 0;
};

// Runs a command line and waits for it and for the processes it started (an uninstaller
// hands its work to a copy of itself and returns at once).
Finished RunAndWait(const std::wstring& commandLine) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return {};
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  Finished finished{true, 0};
  GetExitCodeProcess(process.hProcess, &finished.exitCode);
  for (DWORD child : ChildrenOf(process.dwProcessId)) {
    if (HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, child)) {
      WaitForSingleObject(handle, INFINITE);
      CloseHandle(handle);
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return finished;
}

void Install() {
  Finished setup = RunAndWait(L"\"" + FullPath(Widen(HOLLOWMERE_SETUP)) + L"\" /S");
  ASSERT_TRUE(setup.started) << "could not start " << HOLLOWMERE_SETUP;
  ASSERT_EQ(setup.exitCode, 0u);
}

std::wstring FileVersionOf(const std::wstring& path) {
  DWORD handle = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), &handle));
  if (info.empty() || !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data())) return L"";
  wchar_t* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text), &length)) {
    return L"";
  }
  return text;
}

// The name the Screen Saver settings list: string resource 1 of the saver.
std::wstring SaverNameOf(const std::wstring& path) {
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return L"";
  wchar_t buffer[256] = L"";
  LoadStringW(module, 1, buffer, 256);
  FreeLibrary(module);
  return buffer;
}

void ExpectInstalled() {
  ASSERT_TRUE(FileExists(InstalledSaver()));
  EXPECT_EQ(FileBytes(InstalledSaver()), FileBytes(FullPath(Widen(HOLLOWMERE_BUILT_SCR))));
  ASSERT_TRUE(FileExists(InstalledHelpPage()));
  EXPECT_EQ(FileBytes(InstalledHelpPage()), FileBytes(FullPath(Widen(HOLLOWMERE_BUILT_HELP_PAGE))));
  EXPECT_EQ(FileVersionOf(InstalledSaver()), Widen(HOLLOWMERE_VERSION));
  EXPECT_EQ(SaverNameOf(InstalledSaver()), L"Hollowmere");

  EXPECT_EQ(DesktopValue(kSaverValue), InstalledSaver());
  EXPECT_EQ(DesktopValue(kActiveValue), L"1");

  ASSERT_TRUE(UninstallKeyExists());
  auto value = [](const wchar_t* name) { return ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, name).value_or(L"<absent>"); };
  EXPECT_EQ(value(L"DisplayName"), L"Hollowmere screen saver");
  EXPECT_EQ(value(L"DisplayVersion"), Widen(HOLLOWMERE_VERSION));
  EXPECT_EQ(value(L"Publisher"), L"The Hollowmere project");
  EXPECT_EQ(value(L"DisplayIcon"), InstalledSaver() + L",0");
  const std::wstring folder = value(L"InstallLocation");
  const std::wstring uninstaller = folder + L"\\Uninstall.exe";
  EXPECT_TRUE(FileExists(uninstaller)) << "no uninstaller in " << std::string(folder.begin(), folder.end());
  EXPECT_EQ(value(L"UninstallString"), L"\"" + uninstaller + L"\"");
  EXPECT_EQ(value(L"QuietUninstallString"), L"\"" + uninstaller + L"\" /S");
  // Kilobytes, at least the saver's own size.
  EXPECT_GE(ReadDword(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize").value_or(0),
            FileBytes(InstalledSaver()).size() / 1024);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kUninstallKey, L"NoModify"), 1u);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kUninstallKey, L"NoRepair"), 1u);
}

// What happens between the install and the uninstall.
enum class Meanwhile {
  Nothing,
  OtherSaverChosen,    // the user picked another saver in the Screen Saver settings
  SaverTurnedOff,      // the user chose "(None)"
  ChosenByShortPath,   // the settings stored Hollowmere again, by its short path
  InstalledAgain,      // the installer ran a second time
};

struct Case {
  const char* name;
  std::optional<std::wstring> saverBefore, activeBefore;
  Meanwhile meanwhile;
  std::optional<std::wstring> saverAfter, activeAfter;
  // Hollowmere.scr was copied in by hand and chosen, by its short path, before the install.
  bool installedByHand = false;
};

const std::wstring kPrevious = L"C:\\windows\\system32\\Mystify.scr";

const Case kCases[] = {
    {"PreviousSaverComesBack", kPrevious, L"0", Meanwhile::Nothing, kPrevious, L"0"},
    {"NoPreviousSaverLeavesNone", std::nullopt, std::nullopt, Meanwhile::Nothing, std::nullopt, std::nullopt},
    {"EmptyPreviousSaverComesBackEmpty", L"", L"1", Meanwhile::Nothing, L"", L"1"},
    {"SaverChosenSinceStays", kPrevious, L"0", Meanwhile::OtherSaverChosen, kOtherSaver, L"1"},
    {"SaverTurnedOffSinceStaysOff", kPrevious, L"1", Meanwhile::SaverTurnedOff, std::nullopt, L"0"},
    {"ChosenAgainByShortPathStillCountsAsOurs", kPrevious, L"0", Meanwhile::ChosenByShortPath, kPrevious, L"0"},
    {"InstallingTwiceKeepsTheFirstPreviousSaver", kPrevious, L"0", Meanwhile::InstalledAgain, kPrevious, L"0"},
    {"InstalledByHandBeforeLeavesNoSaver", std::nullopt, L"1", Meanwhile::Nothing, std::nullopt, L"1", true},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InstallerTest : public ::testing::TestWithParam<Case> {};

TEST_P(InstallerTest, InstallsAndUninstallsSilently) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(SetDesktopValue(kSaverValue, c.saverBefore));
  if (c.installedByHand) {
    ASSERT_TRUE(CopyFileW(FullPath(Widen(HOLLOWMERE_BUILT_SCR)).c_str(), InstalledSaver().c_str(), FALSE));
    ASSERT_NO_FATAL_FAILURE(SetDesktopValue(kSaverValue, ShortPath(InstalledSaver())));
  }
  ASSERT_NO_FATAL_FAILURE(SetDesktopValue(kActiveValue, c.activeBefore));
  // The user's settings, which the uninstaller must leave alone.
  ASSERT_TRUE(WritePrivateProfileStringW(L"Screen Saver.Hollowmere", L"Pause", L"7", L"CONTROL.INI"));

  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(ExpectInstalled());

  switch (c.meanwhile) {
    case Meanwhile::Nothing: break;
    case Meanwhile::OtherSaverChosen: SetDesktopValue(kSaverValue, kOtherSaver); break;
    case Meanwhile::SaverTurnedOff:
      SetDesktopValue(kSaverValue, std::nullopt);
      SetDesktopValue(kActiveValue, L"0");
      break;
    case Meanwhile::ChosenByShortPath: SetDesktopValue(kSaverValue, ShortPath(InstalledSaver())); break;
    case Meanwhile::InstalledAgain:
      ASSERT_NO_FATAL_FAILURE(Install());
      ASSERT_NO_FATAL_FAILURE(ExpectInstalled());
      break;
  }

  // Uninstall as "Apps and features" does, with the command the installer registered.
  const std::wstring folder = ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation").value_or(L"");
  const std::optional<std::wstring> quiet = ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(quiet);
  Finished uninstall = RunAndWait(*quiet);
  ASSERT_TRUE(uninstall.started);
  EXPECT_EQ(uninstall.exitCode, 0u);

  EXPECT_FALSE(FileExists(InstalledSaver()));
  EXPECT_FALSE(FileExists(InstalledHelpPage()));
  EXPECT_FALSE(FileExists(folder + L"\\Uninstall.exe"));
  EXPECT_FALSE(FileExists(folder)) << "the uninstaller's folder is left";
  EXPECT_FALSE(UninstallKeyExists());
  EXPECT_EQ(DesktopValue(kSaverValue), c.saverAfter);
  EXPECT_EQ(DesktopValue(kActiveValue), c.activeAfter);

  wchar_t pause[16] = L"";
  GetPrivateProfileStringW(L"Screen Saver.Hollowmere", L"Pause", L"", pause, 16, L"CONTROL.INI");
  EXPECT_STREQ(pause, L"7");
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

namespace {

// A saver that cannot be replaced (held open by a running copy, say) fails the silent
// install with a non-zero exit code and leaves the user's choice and the uninstall list alone.
TEST(InstallerFailureTest, SilentInstallFailsWhenTheSaverCannotBeWritten) {
  ASSERT_TRUE(CopyFileW(FullPath(Widen(HOLLOWMERE_BUILT_SCR)).c_str(), InstalledSaver().c_str(), FALSE));
  ASSERT_NO_FATAL_FAILURE(SetDesktopValue(kSaverValue, kPrevious));
  HANDLE held = CreateFileW(InstalledSaver().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  Finished setup = RunAndWait(L"\"" + FullPath(Widen(HOLLOWMERE_SETUP)) + L"\" /S");
  CloseHandle(held);
  ASSERT_TRUE(setup.started);
  EXPECT_EQ(setup.exitCode, 2u);  // NSIS: stopped by the script
  EXPECT_EQ(DesktopValue(kSaverValue), kPrevious);
  EXPECT_FALSE(UninstallKeyExists());
}

}  // namespace
