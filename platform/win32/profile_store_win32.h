#pragma once
#include <string>

#include "settings/profile_store.h"

namespace hm {

// One section of a profile file through the system's private-profile calls. A file name
// without a directory ("CONTROL.INI") is the file of that name in the Windows directory;
// a full path names any other file (the failure log, tests).
class Win32ProfileStore : public ProfileStore {
 public:
  Win32ProfileStore(std::string file, std::string section);

  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override;
  std::string ReadString(std::string_view key, std::string_view defaultValue) override;
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override;
  bool WriteString(std::string_view key, std::string_view value) override;
  std::string WriteError() const override { return writeError_; }
  std::string FilePath() const override;

 private:
  std::string writeError_;
  std::string file_;
  std::string section_;
};

}  // namespace hm
