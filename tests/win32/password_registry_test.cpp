// ReadRegistryText against the real registry: the root-key check, the REG_DWORD digits
// and the text, each written to a scratch key of the current user.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/password_win32.h"

namespace hm {
namespace {

// The scratch key under the current user that SetUp creates and TearDown deletes; the "absent key"
// case names a sibling key that is never created.
constexpr const char* kScratchKey = "Software\\Hollowmere.Tests\\Password";
// Root value handed to ReadRegistryText for every case meant to reach the current user; the
// rejected roots in the table are compared against it.
constexpr std::uint32_t kCurrentUser = 0x80000001u;

class ReadRegistryTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opens the key if it already exists, so values left by an earlier run are simply overwritten
    // by Put.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  // Closes the handle before deleting the key; the key holds only values, so one delete removes
  // it.
  void TearDown() override {
    RegCloseKey(key_);
    RegDeleteKeyA(HKEY_CURRENT_USER, kScratchKey);
  }
  void Put(const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }
  HKEY key_ = nullptr;
};

TEST_F(ReadRegistryTextTest, DwordsTextsAndWhatCannotBeRead) {
  DWORD one = 1, zero = 0, big = 1234;
  Put("dword1", REG_DWORD, &one, 4);
  Put("dword0", REG_DWORD, &zero, 4);
  Put("dwordBig", REG_DWORD, &big, 4);
  // Sizes count the terminating null: "1" takes 2 bytes, "" takes 1.
  Put("text1", REG_SZ, "1", 2);
  Put("textEmpty", REG_SZ, "", 1);
  std::string tooLong(300, '7');
  // 300 characters plus the null make 301 bytes, beyond the 255 bytes after which the case below
  // expects an empty text.
  Put("textTooLong", REG_SZ, tooLong.c_str(), DWORD(tooLong.size() + 1));

  struct Case {
    const char* name;
    std::uint32_t root;
    const char* subkey;
    const char* value;
    std::string text;
  };
  // DWORD values are expected as three characters: 1 reads "001", 0 reads "000" and 1234 reads
  // "123".
  const Case cases[] = {
      {"dword 1", kCurrentUser, kScratchKey, "dword1", "001"},
      {"dword 0", kCurrentUser, kScratchKey, "dword0", "000"},
      {"dword of four digits", kCurrentUser, kScratchKey, "dwordBig", "123"},
      {"text", kCurrentUser, kScratchKey, "text1", "1"},
      {"empty text", kCurrentUser, kScratchKey, "textEmpty", ""},
      {"text beyond 255 bytes", kCurrentUser, kScratchKey, "textTooLong", ""},
      {"absent value", kCurrentUser, kScratchKey, "absent", ""},
      {"absent key", kCurrentUser, "Software\\Hollowmere.Tests\\Absent", "dword1", ""},
      {"root below the predefined keys", 0x7FFFFFFFu, kScratchKey, "dword1", ""},
      {"root above the predefined keys", 0x80000007u, kScratchKey, "dword1", ""},
      {"no root", 0u, kScratchKey, "dword1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRegistryText(c.root, c.subkey, c.value), c.text) << c.name;
}

TEST_F(ReadRegistryTextTest, TheDesktopSettingIsReadFromTheCurrentUser) {
  // The saver's own setting: the value as the password logic receives it.
  HKEY desktop = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &desktop, nullptr),
            ERROR_SUCCESS);
  // Holds the user's own value so it can be put back once the test has changed it.
  BYTE saved[512];
  DWORD savedSize = sizeof(saved), savedType = 0;
  bool had = RegQueryValueExA(desktop, "ScreenSaveUsePassword", nullptr, &savedType, saved,
                              &savedSize) == ERROR_SUCCESS;
  DWORD one = 1;
  RegSetValueExA(desktop, "ScreenSaveUsePassword", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
  Win32PasswordPlatform platform;
  EXPECT_EQ(platform.ReadUsePasswordText(), "001");
  // With the value deleted the platform reads an empty text.
  RegDeleteValueA(desktop, "ScreenSaveUsePassword");
  EXPECT_EQ(platform.ReadUsePasswordText(), "");
  // Written back only if a value existed before; otherwise it stays deleted.
  if (had) RegSetValueExA(desktop, "ScreenSaveUsePassword", 0, savedType, saved, savedSize);
  RegCloseKey(desktop);
}

}  // namespace
}  // namespace hm
