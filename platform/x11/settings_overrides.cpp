/*
 * Layers one run's command-line values over a profile store: each read first asks Override, and
 * only a key with no option value goes on to the file, or gives the default when there is no file.
 * Writes, the write error and the path go to the file, or fail or come back empty without one.
 */
#include "platform/x11/settings_overrides.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "settings/settings_keys.h"

namespace hm {
namespace {

// Key names compare without regard to ASCII case, as the file's reader compares them.
bool SameKey(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

OverriddenProfile::OverriddenProfile(ProfileStore* file, const SaverOptions& options)
    : file_(file), scene_(options.scene), pause_(options.pause), draw_(options.draw), scale_(options.scale) {}

std::optional<std::int32_t> OverriddenProfile::Override(std::string_view key) const {
  // Keys match whatever their case; a matching key whose option was not given returns an empty
  // optional and so falls through to the file.
  if (SameKey(key, key::SaverModule)) return scene_;
  if (SameKey(key, key::Pause)) return pause_;
  if (SameKey(key, key::Draw)) return draw_;
  if (SameKey(key, key::PixelScale)) return scale_;
  return std::nullopt;
}

std::int32_t OverriddenProfile::ReadInt(std::string_view key, std::int32_t defaultValue) {
  if (auto v = Override(key)) return *v;
  return file_ ? file_->ReadInt(key, defaultValue) : defaultValue;
}

std::string OverriddenProfile::ReadString(std::string_view key, std::string_view defaultValue) {
  // A text read of an overridden key gives the number as decimal text, e.g. "4" for --pause 4.
  if (auto v = Override(key)) return std::to_string(*v);
  return file_ ? file_->ReadString(key, defaultValue) : std::string(defaultValue);
}

std::string OverriddenProfile::ReadWholeString(std::string_view key, std::string_view defaultValue) {
  if (auto v = Override(key)) return std::to_string(*v);
  return file_ ? file_->ReadWholeString(key, defaultValue) : std::string(defaultValue);
}

bool OverriddenProfile::WriteString(std::string_view key, std::string_view value) {
  return file_ && file_->WriteString(key, value);
}

std::string OverriddenProfile::WriteError() const { return file_ ? file_->WriteError() : std::string(); }

std::string OverriddenProfile::FilePath() const { return file_ ? file_->FilePath() : std::string(); }

}  // namespace hm
