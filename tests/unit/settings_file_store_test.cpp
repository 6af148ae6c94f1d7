// The file-backed profile store: missing, unreadable and awkward files, and safe writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/posix/posix_new_file.h"
#include "settings/new_file.h"
#include "settings/profile_file_store.h"

namespace hm {
namespace {
namespace fs = std::filesystem;

// Each test gets a directory named after it, emptied before and after the test, so no entry from
// another test or an earlier run is seen.
class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-settings-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps the CR LF pairs of the given bytes exactly as given.
  fs::path Put(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // These file names show that a write leaves no extra entry beside the settings file.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// Both ways of creating the new file run through the same permission and creation cases.
constexpr struct {
  const char* name;
  CreateNewFileFn create;
} kCreators[] = {{"portable", CreateNewFilePortable}, {"posix", CreateNewFilePosix}};

// Without a file, every read returns its default. The first write creates the file with the
// section header and the key, both lines ending in CR LF, and the key written as Pause is then
// found under pause.
TEST_F(FileStoreTest, MissingFileReadsDefaultsAndIsCreatedByAWrite) {
  ProfileFileStore store(dir_ / "CONTROL.INI", "Screen Saver.Hollowmere");
  EXPECT_EQ(store.ReadInt("SaverModule", 10), 10);
  EXPECT_EQ(store.ReadString("Rand", "1111111111"), "1111111111");
  EXPECT_TRUE(store.WriteString("Pause", "12"));
  EXPECT_EQ(store.WriteError(), "");
  EXPECT_EQ(Bytes(dir_ / "CONTROL.INI"), "[Screen Saver.Hollowmere]\r\nPause=12\r\n");
  EXPECT_EQ(store.ReadInt("pause", 10), 12);
}

// Draw is changed where it stands, and SnowFlakes is added after the section's last key and before
// its blank line. The other sections, including the LF-only one with blanks around '=', stay byte
// for byte.
TEST_F(FileStoreTest, AWriteKeepsOtherProgramsSectionsAndLeavesNoTemporaryFile) {
  const std::string before =
      "[Current]\r\ncolor schemes=Windows Standard\r\n\r\n"
      "[Screen Saver.Hollowmere]\r\nPause=10\r\nDraw=2\r\n\r\n"
      "[Screen Saver.Other]\nSpeed = 5\n";
  fs::path file = Put("CONTROL.INI", before);
  ProfileFileStore store(file, "Screen Saver.Hollowmere");
  store.WriteString("Draw", "7");
  store.WriteString("SnowFlakes", "500>602>");
  EXPECT_EQ(Bytes(file),
            "[Current]\r\ncolor schemes=Windows Standard\r\n\r\n"
            "[Screen Saver.Hollowmere]\r\nPause=10\r\nDraw=7\r\nSnowFlakes=500>602>\r\n\r\n"
            "[Screen Saver.Other]\nSpeed = 5\n");
  // Only the settings file remains, so nothing the write made beside it is left behind.
  for (const auto& entry : fs::directory_iterator(dir_)) EXPECT_EQ(entry.path().filename(), "CONTROL.INI");
}

// Ten 30-character names with their carets make 310 characters. A whole read returns them all,
// while a text read returns only the first 255.
TEST_F(FileStoreTest, WholeReadsSeeLongNamesThatTextReadsCut) {
  std::string names;
  for (int i = 0; i < 10; ++i) names += std::string(30, char('a' + i)) + "^";
  fs::path file = Put("c.ini", "[S]\r\nNames=" + names + "\r\n");
  ProfileFileStore store(file, "S");
  EXPECT_EQ(store.ReadWholeString("Names", "Make Your Own^"), names);
  EXPECT_EQ(store.ReadString("Names", "Make Your Own^"), names.substr(0, 255));
}

// A directory at the settings path cannot be read as a file. Reads give their defaults, the write
// fails with a message, and the directory and its content are left in place.
TEST_F(FileStoreTest, UnreadableFileReadsDefaultsAndIsNeverWritten) {
  fs::path asDirectory = dir_ / "CONTROL.INI";
  fs::create_directories(asDirectory / "inside");
  ProfileFileStore store(asDirectory, "S");
  EXPECT_EQ(store.ReadInt("Pause", 10), 10);
  EXPECT_EQ(store.ReadWholeString("Names", "x^"), "x^");
  EXPECT_FALSE(store.WriteString("Pause", "3"));
  EXPECT_FALSE(store.WriteError().empty());
  EXPECT_EQ(store.FilePath(), asDirectory.string());
  EXPECT_TRUE(fs::is_directory(asDirectory / "inside"));
}

TEST_F(FileStoreTest, AWriteThroughALinkChangesTheLinkedFile) {
  fs::path real = Put("real.ini", "[S]\r\na=1\r\n");
  fs::path link = dir_ / "link.ini";
  std::error_code ec;
  fs::create_symlink(real, link, ec);
  // The test is skipped where the file system or the user may not create symbolic links.
  if (ec) GTEST_SKIP() << "no symbolic links here";
  ProfileFileStore(link, "S").WriteString("a", "2");
  // The write goes to the linked file, and the link is still a link afterwards.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Bytes(real), "[S]\r\na=2\r\n");
}

// The new file keeps the old one's permissions; a file its owner may not write is
// refused and reported, and stays as it was with nothing beside it.
TEST_F(FileStoreTest, AWriteKeepsThePermissionsAndRefusesAReadOnlyFile) {
  using fs::perms;
  // The last two modes lack owner_write, so for them the write is expected to fail.
  const struct {
    perms mode;
    bool written;
  } cases[] = {
      {perms::owner_read | perms::owner_write, true},
      {perms::owner_read | perms::owner_write | perms::group_read, true},
      {perms::owner_all | perms::group_read | perms::group_write | perms::others_read, true},
      {perms::owner_read | perms::group_read | perms::others_read, false},
      {perms::owner_read, false},
  };
  for (const auto& creator : kCreators) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(creator.name) + " mode " + std::to_string(static_cast<int>(c.mode)));
      fs::path file = Put("CONTROL.INI", "[S]\r\na=1\r\n");
      fs::permissions(file, c.mode);
      ProfileFileStore store(file, "S", creator.create);
      EXPECT_EQ(store.WriteString("a", "2"), c.written);
      EXPECT_EQ(store.WriteError().empty(), c.written) << store.WriteError();
      EXPECT_EQ(Bytes(file), c.written ? "[S]\r\na=2\r\n" : "[S]\r\na=1\r\n");
      // perms::mask keeps only the permission bits, so the file must still carry exactly the mode
      // it had before.
      EXPECT_EQ(fs::status(file).permissions() & perms::mask, c.mode);
      EXPECT_EQ(Names(), std::set<std::string>{"CONTROL.INI"});
      // The owner gets every permission back before the file is removed, and the next case creates
      // it anew.
      fs::permissions(file, perms::owner_all);
      fs::remove(file);
    }
  }
}

// A link or a folder named like a temporary file is neither written through nor lost, and
// the settings file stays a plain file.
TEST_F(FileStoreTest, EntriesNamedLikeATemporaryFileDoNotMatter) {
  const struct {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& victim);
  } cases[] = {
      {"link to another file", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
      {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path file = Put("CONTROL.INI", "[S]\r\na=1\r\n");
    fs::path victim = Put("victim.txt", "keep me");
    // The entry is planted at the settings file's name with .new added, which is the
    // temporary-file name this test uses.
    c.plant(dir_ / "CONTROL.INI.new", victim);
    const std::set<std::string> before = Names();
    ProfileFileStore store(file, "S");
    EXPECT_TRUE(store.WriteString("a", "2")) << store.WriteError();
    EXPECT_EQ(Bytes(file), "[S]\r\na=2\r\n");
    // symlink_status does not follow links, so this shows the settings file was not replaced by
    // the planted link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Bytes(victim), "keep me");
    // The planted link or folder is still there, and nothing was added beside it.
    EXPECT_EQ(Names(), before);
  }
}

// Creating the temporary file never follows, opens or replaces an entry of its name.
TEST_F(FileStoreTest, ANewFileIsCreatedOnlyWhereNothingOfItsNameExists) {
  // There are four kinds of entry at the new file's name. The dangling link points at a name that
  // does not exist.
  const struct {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& victim);
  } cases[] = {
      {"file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "there"; }},
      {"link to a file", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
      {"dangling link", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim.string() + ".gone", at); }},
      {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
  };
  for (const auto& creator : kCreators) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(creator.name) + " over a " + c.what);
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      fs::path victim = Put("victim.txt", "keep me");
      const fs::path at = dir_ / "new.tmp";
      c.plant(at, victim);
      const fs::file_type type = fs::symlink_status(at).type();
      const std::set<std::string> before = Names();
      // Each creator must return file_exists. Following the dangling link would create
      // victim.txt.gone, which the comparison of names would show. Following the other link would
      // change the victim's bytes.
      EXPECT_EQ(creator.create(at, fs::perms::owner_read | fs::perms::owner_write, "bytes"),
                std::make_error_code(std::errc::file_exists));
      EXPECT_EQ(fs::symlink_status(at).type(), type);
      EXPECT_EQ(Bytes(victim), "keep me");
      EXPECT_EQ(Names(), before);
    }
    SCOPED_TRACE(creator.name);
    // A name with nothing at it is created. The empty error code converts to false, and the file
    // holds the bytes with exactly the requested owner read and write bits.
    const fs::path fresh = dir_ / "fresh.tmp";
    EXPECT_FALSE(creator.create(fresh, fs::perms::owner_read | fs::perms::owner_write, "bytes"));
    EXPECT_EQ(Bytes(fresh), "bytes");
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  }
}

}  // namespace
}  // namespace hm
