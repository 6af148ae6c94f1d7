#include "platform/headless/headless_saver.h"

#include <charconv>
#include <string_view>

namespace hm {

namespace {
// Any nonzero window number: the headless window never has a real parent.
constexpr std::int32_t kPreviewParentNumber = 1;
}  // namespace

std::int32_t MemoryProfile::ReadInt(std::string_view key, std::int32_t defaultValue) {
  auto it = keys.find(key);
  if (it == keys.end()) return defaultValue;
  // Like the system's reader: leading digits (with a sign) count, anything else gives 0.
  std::string_view text = it->second;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string MemoryProfile::ReadString(std::string_view key, std::string_view defaultValue) {
  return ReadWholeString(key, defaultValue).substr(0, 255);
}

std::string MemoryProfile::ReadWholeString(std::string_view key, std::string_view defaultValue) {
  auto it = keys.find(key);
  return it == keys.end() ? std::string(defaultValue) : it->second;
}

bool MemoryProfile::WriteString(std::string_view key, std::string_view value) {
  writeError_ = failWrites;
  if (!failWrites.empty()) return false;
  keys.insert_or_assign(std::string(key), std::string(value));
  return true;
}

std::string MemoryProfile::FilePath() const { return kSettingsFile; }

double HeadlessSaver::TimeOfDayForSeed(std::uint64_t seed) {
  // Half a millisecond above the seed, so that truncating seconds x 1000 gives it back.
  return (static_cast<double>(seed % kSeedLimit) + 0.5) / 1000.0;
}

HeadlessSaver::HeadlessSaver(int width, int height, std::uint64_t seed, bool preview,
                             ProfileStore* profile)
    : host_(TimeOfDayForSeed(seed)),
      window_(width, height, TimeOfDayForSeed(seed)),
      saver_(host_) {
  // The preview reads no settings; it gets a settings file only when one is given.
  saver_.profile = profile != nullptr || preview ? profile : &emptyProfile_;
  saver_.start.PreviewMode = preview;
  if (preview) {
    saver_.start.CommandLine = "/P " + std::to_string(kPreviewParentNumber);
    saver_.start.PreviewParent = kPreviewParentNumber;
  } else {
    saver_.start.CommandLine = "/S";
  }
}

void HeadlessSaver::Load() {
  LoadSaverWindow(saver_, window_);
  host_.SetScreen(&saver_.form);
}

}  // namespace hm
