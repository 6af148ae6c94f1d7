#pragma once
#include <filesystem>
#include <string>

#include "settings/profile_store.h"

namespace hm {

// One section of a profile file on disk, read and written by the project's own reader and
// writer (settings/ini_file.h). Every call reads the file afresh, as the system's calls do.
// A missing or unreadable file reads as empty: every key gives its default. A write
// replaces the file through a temporary file in the same folder, so the old file stays
// whole until the new one is complete; a file that exists but cannot be read is never
// written (it may hold other programs' settings).
class ProfileFileStore : public ProfileStore {
 public:
  ProfileFileStore(std::filesystem::path file, std::string section);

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
};

}  // namespace hm
