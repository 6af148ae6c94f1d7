#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hm {

// One section of one profile (INI) file. The Win32 build reads and writes it through the
// system's private-profile calls; the native build through the project's own reader and
// writer, which answer the same way.
class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // An integer key, read as the system's GetPrivateProfileIntA reads it.
  virtual std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) = 0;
  // A text key as a 256-character buffer sees it: at most 255 characters.
  virtual std::string ReadString(std::string_view key, std::string_view defaultValue) = 0;
  // A text key in full, however long.
  virtual std::string ReadWholeString(std::string_view key, std::string_view defaultValue) = 0;
  // Writes one key; every other byte of the file stays as it was. False when the file
  // could not be written; WriteError() then gives the reason in the system's words.
  virtual bool WriteString(std::string_view key, std::string_view value) = 0;
  virtual std::string WriteError() const { return {}; }
  // The file's full path, for messages that name it.
  virtual std::string FilePath() const { return {}; }
};

inline constexpr const char* kSettingsFile = "CONTROL.INI";
inline constexpr const char* kSettingsSection = "Screen Saver.Hollowmere";

}  // namespace hm
