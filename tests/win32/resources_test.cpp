// The resources of the built Hollowmere.scr as Windows reads them: the name the Screen
// Saver settings list, the version Properties show and the icon at every size.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives the test program's folder, with its trailing separator kept by the +1, followed by the
// saver's file name that the build defines in HOLLOWMERE_SCR_FROM_TESTS.
std::string SaverPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  dir.erase(dir.find_last_of("\\/") + 1);
  return dir + HOLLOWMERE_SCR_FROM_TESTS;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LOAD_LIBRARY_AS_DATAFILE maps the file so its resources can be read without running any of
    // its code.
    module_ = LoadLibraryExA(SaverPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << SaverPath() << ": error " << GetLastError();
  }
  void TearDown() override {
    // An ASSERT failing in SetUp still leads to TearDown, so the handle may be null here.
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(ResourcesTest, StringOneIsTheNameTheSettingsList) {
  char text[64] = {};
  // LoadStringA returns the number of characters copied, so 0 means string 1 is absent or empty.
  ASSERT_GT(LoadStringA(module_, 1, text, sizeof text), 0);
  EXPECT_STREQ(text, "Hollowmere");
}

// Every size of the icon group, read from its directory; each names an icon resource of
// that size, the system picks the entry of each size from the group and makes an icon of it.
TEST_F(ResourcesTest, IconOneHoldsEverySize) {
  // The group directory is a 6-byte header, with the entry count as a WORD at offset 4, followed
  // by one 14-byte entry per size.
  HRSRC group = FindResourceA(module_, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  ASSERT_NE(group, nullptr);
  const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(module_, group)));
  ASSERT_NE(dir, nullptr);
  const DWORD size = SizeofResource(module_, group);
  ASSERT_GE(size, 6u);
  const WORD count = *reinterpret_cast<const WORD*>(dir + 4);
  // For example, four sizes give 6 + 4 × 14 = 62 bytes. Any other total means the entry walk below
  // would read outside the resource.
  ASSERT_EQ(size, 6u + 14u * count);  // a directory of 14-byte entries naming icon ids
  std::vector<int> sides;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = dir + 6 + 14 * i;
    // A width byte of 0 stands for 256 pixels, because 256 does not fit in a byte.
    const int side = entry[0] == 0 ? 256 : entry[0];
    sides.push_back(side);
    // The last WORD of an entry, at offset 12, is the id of the RT_ICON resource that holds that
    // size.
    const WORD id = *reinterpret_cast<const WORD*>(entry + 12);
    EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3) /* RT_ICON */), nullptr)
        << "icon " << side;
  }
  EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 256}));
  for (int side : {16, 32, 48, 256}) {
    SCOPED_TRACE(side);
    // The system picks the directory entry best fitting the asked size; TRUE asks for an icon
    // rather than a cursor. A result of 0 means no entry was found.
    const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(dir), TRUE, side, side, LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);
    HRSRC icon = FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
    ASSERT_NE(icon, nullptr);
    const BYTE* bits = static_cast<const BYTE*>(LockResource(LoadResource(module_, icon)));
    // The system makes an icon of that size from the entry.
    HICON handle = CreateIconFromResourceEx(const_cast<BYTE*>(bits), SizeofResource(module_, icon), TRUE,
                                            0x00030000, side, side, LR_DEFAULTCOLOR);
    ASSERT_NE(handle, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    // GetIconInfo gives copies of the colour and mask bitmaps, which the caller owns; they are
    // deleted below.
    ASSERT_TRUE(GetIconInfo(handle, &info));
    BITMAP colour{};
    ASSERT_NE(info.hbmColor, nullptr);
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, side);
    EXPECT_EQ(colour.bmHeight, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(handle);
    if (side == 256) {
      // A PNG begins with one byte followed by "PNG", so bytes 1 to 3 show that the 256 entry is
      // stored as PNG.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(bits) + 1, 3), "PNG");
    } else {
      const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits);
      EXPECT_EQ(header->biWidth, side);
      // The bitmap header of an icon counts the colour rows and the mask rows together, so its
      // height is twice the side.
      EXPECT_EQ(header->biHeight, 2 * side);
      EXPECT_EQ(header->biBitCount, 32);
    }
  }
}

TEST_F(ResourcesTest, VersionInformationCarriesTheProjectVersion) {
  const std::string path = SaverPath();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The fixed information holds four 16-bit parts, high word first in each DWORD, which are joined
  // as a.b.c.d.
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionLS));
  // The project's version with the parts it leaves out as 0: "1.0" is 1.0.0.0.
  std::string expected = HOLLOWMERE_VERSION;
  for (auto dots = std::count(expected.begin(), expected.end(), '.'); dots < 3; ++dots) expected += ".0";
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

  const struct {
    const char* key;
    std::string value;
  } strings[] = {
      {"FileVersion", HOLLOWMERE_VERSION},
      {"ProductVersion", HOLLOWMERE_VERSION},
      {"ProductName", "Hollowmere"},
      {"FileDescription", "Hollowmere screen saver"},
      {"OriginalFilename", "Hollowmere.scr"},
  };
  for (const auto& s : strings) {
    SCOPED_TRACE(s.key);
    char* value = nullptr;
    // Each value is read from the string table that the block names 040904B0.
    const std::string query = std::string("\\StringFileInfo\\040904B0\\") + s.key;
    ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::string(value), s.value);
  }
}

}  // namespace
