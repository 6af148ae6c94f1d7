#pragma once
#include <filesystem>
#include <string>

#include "settings/new_file.h"
#include "settings/profile_store.h"

namespace hm {

// One section of a profile file on disk, read and written by the project's own reader and
// writer (settings/ini_file.h). Every call reads the file afresh, as the system's calls do.
// A missing or unreadable file reads as empty: every key gives its default. A write
// replaces the file through a temporary file of a fresh name in the same folder, created
// exclusively with the old file's permissions and flushed before it takes the file's
// place, so the old file stays whole until the new one is complete and nothing is left
// behind on a failure. A file that exists but cannot be read is never written (it may
// hold other programs' settings), nor is one the user may not write.
class ProfileFileStore : public ProfileStore {
 public:
  // createNew makes the temporary file; the platform layer has one that also flushes it
  // to the disk.
  ProfileFileStore(std::filesystem::path file, std::string section,
                   CreateNewFileFn createNew = CreateNewFilePortable);

  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override;
  std::string ReadString(std::string_view key, std::string_view defaultValue) override;
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override;
  bool WriteString(std::string_view key, std::string_view value) override;
  std::string WriteError() const override { return writeError_; }
  std::string FilePath() const override;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::string writeError_;
  std::filesystem::path file_;
  std::string section_;
  CreateNewFileFn createNew_;
};

}  // namespace hm
