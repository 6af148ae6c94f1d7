#pragma once
// A settings file held as bytes, read and written by the project's own reader and writer,
// for the fuzz targets that load settings from an arbitrary CONTROL.INI.
#include <string>

#include "settings/ini_file.h"
#include "settings/profile_store.h"

namespace hm::fuzz {

class IniBytesStore : public ProfileStore {
 public:
  explicit IniBytesStore(std::string bytes) : bytes(std::move(bytes)) {}

  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override {
    return ini::GetInt(bytes, kSettingsSection, key, defaultValue);
  }
  std::string ReadString(std::string_view key, std::string_view defaultValue) override {
    return ini::GetString(bytes, kSettingsSection, key, defaultValue, ini::kStringBuffer);
  }
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override {
    return ini::GetString(bytes, kSettingsSection, key, defaultValue, ini::kWholeValue);
  }
  bool WriteString(std::string_view key, std::string_view value) override {
    if (auto changed = ini::PutString(bytes, kSettingsSection, key, value)) bytes = std::move(*changed);
    return true;
  }
  std::string FilePath() const override { return kSettingsFile; }

  std::string bytes;
};

}  // namespace hm::fuzz
