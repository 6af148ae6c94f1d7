// The program's folder, found one way for the failure log, the password library, the
// help files and the instance check.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/help_topics.h"
#include "platform/win32/program_folder.h"

namespace hm {
namespace {

TEST(ProgramFolder, FolderOfAPathAndTheFileBesideIt) {
  const struct {
    const char* path;
    const char* folder;
    const char* beside;  // password.cpl beside the program
  } cases[] = {
      {"C:\\Windows\\Hollowmere.scr", "C:\\Windows", "C:\\Windows\\password.cpl"},
      {"C:\\Hollowmere.scr", "C:\\", "C:\\password.cpl"},  // a drive's root
      {"\\\\server\\share\\Hollowmere.scr", "\\\\server\\share", "\\\\server\\share\\password.cpl"},
      {"C:/mixed\\slashes/Hollowmere.scr", "C:/mixed\\slashes", "C:/mixed\\slashes\\password.cpl"},
      {"Hollowmere.scr", "", "\\password.cpl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderOfPath(c.path), c.folder);
    EXPECT_EQ(FileBesideProgram(FolderOfPath(c.path), "password.cpl"), c.beside);
  }
}

// A name longer than MAX_PATH is read whole, not cut at the first buffer's size.
TEST(ProgramFolder, ModuleNamesLongerThanMaxPathAreReadWhole) {
  for (std::size_t length : {std::size_t{10}, std::size_t{MAX_PATH}, std::size_t{MAX_PATH + 1}, std::size_t{1000},
                             std::size_t{32000}}) {
    SCOPED_TRACE(length);
    const std::string name = "C:\\" + std::string(length - 7, 'd') + "\\a.scr";
    const std::string read = ModuleFilePathWith([&](char* buffer, DWORD size) -> DWORD {
      // As the system call: a name that does not fit is cut to size - 1 characters and
      // a NUL, and the answer is the buffer's size.
      if (name.size() < size) {
        std::memcpy(buffer, name.c_str(), name.size() + 1);
        return static_cast<DWORD>(name.size());
      }
      std::memcpy(buffer, name.data(), size - 1);
      buffer[size - 1] = '\0';
      return size;
    });
    EXPECT_EQ(read, name);
    EXPECT_EQ(FolderOfPath(read), name.substr(0, name.size() - 6));
  }
  EXPECT_EQ(ModuleFilePathWith([](char*, DWORD) -> DWORD { return 0; }), "") << "the system cannot say";
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  const std::string path = ModuleFilePath();
  ASSERT_GT(path.size(), std::strlen("hollowmere_win32_tests.exe"));
  EXPECT_TRUE(path.ends_with("\\hollowmere_win32_tests.exe")) << path;
  EXPECT_EQ(ProgramFolder() + "\\hollowmere_win32_tests.exe", path);
}

}  // namespace
}  // namespace hm
