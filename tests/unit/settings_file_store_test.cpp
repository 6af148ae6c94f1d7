// The file-backed profile store: missing, unreadable and awkward files, and safe writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/profile_file_store.h"

namespace hm {
namespace {
namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-settings-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Put(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(FileStoreTest, MissingFileReadsDefaultsAndIsCreatedByAWrite) {
  ProfileFileStore store(dir_ / "CONTROL.INI", "Screen Saver.Hollowmere");
  EXPECT_EQ(store.ReadInt("SaverModule", 10), 10);
  EXPECT_EQ(store.ReadString("Rand", "1111111111"), "1111111111");
  EXPECT_TRUE(store.WriteString("Pause", "12"));
  EXPECT_EQ(store.WriteError(), "");
  EXPECT_EQ(Bytes(dir_ / "CONTROL.INI"), "[Screen Saver.Hollowmere]\r\nPause=12\r\n");
  EXPECT_EQ(store.ReadInt("pause", 10), 12);
}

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
  for (const auto& entry : fs::directory_iterator(dir_)) EXPECT_EQ(entry.path().filename(), "CONTROL.INI");
}

TEST_F(FileStoreTest, WholeReadsSeeLongNamesThatTextReadsCut) {
  std::string names;
  for (int i = 0; i < 10; ++i) names += std::string(30, char('a' + i)) + "^";
  fs::path file = Put("c.ini", "[S]\r\nNames=" + names + "\r\n");
  ProfileFileStore store(file, "S");
  EXPECT_EQ(store.ReadWholeString("Names", "Make Your Own^"), names);
  EXPECT_EQ(store.ReadString("Names", "Make Your Own^"), names.substr(0, 255));
}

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
  if (ec) GTEST_SKIP() << "no symbolic links here";
  ProfileFileStore(link, "S").WriteString("a", "2");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Bytes(real), "[S]\r\na=2\r\n");
}

}  // namespace
}  // namespace hm
