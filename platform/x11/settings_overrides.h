#pragma once
#include <cstdint>
#include <optional>

#include "platform/x11/saver_options.h"
#include "settings/profile_store.h"

namespace hm {

// The settings file as the saver reads it for one run: the scene, pause, drawing speed and
// picture scale given on the command line answer in place of the file's "SaverModule",
// "Pause", "Draw" and "PixelScale"; every other key, and every write, goes to the file itself. Without a file the
// other keys give their defaults.
class OverriddenProfile final : public ProfileStore {
 public:
  OverriddenProfile(ProfileStore* file, const SaverOptions& options);

  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override;
  std::string ReadString(std::string_view key, std::string_view defaultValue) override;
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override;
  bool WriteString(std::string_view key, std::string_view value) override;
  std::string WriteError() const override;
  std::string FilePath() const override;

 private:
  std::optional<std::int32_t> Override(std::string_view key) const;

  ProfileStore* file_;
  std::optional<std::int32_t> scene_, pause_, draw_, scale_;
};

}  // namespace hm
