#include "host/password.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Clears the flag when the prompt returns, also when it returns by an exception.
class AskingScope {
 public:
  explicit AskingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~AskingScope() { flag_ = false; }
  AskingScope(const AskingScope&) = delete;
  AskingScope& operator=(const AskingScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

bool IsPredefinedRootKey(std::uint32_t root) { return root >= 0x80000000u && root <= 0x80000006u; }

std::string RegistryValueText(std::uint32_t type, const unsigned char* data, std::size_t size) {
  if (!data || size == 0) return {};
  if (type == kRegDword) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) v |= std::uint32_t(data[i]) << (8 * i);
    char text[16];
    std::snprintf(text, sizeof(text), "%03u", unsigned(v));
    return std::string(text).substr(0, size - 1);
  }
  // Text: up to its terminating zero, which is the last stored byte when it is there.
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

std::int16_t UsePasswordFromText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // [sign] digits [. digits] or [sign] . digits, and nothing else.
  std::size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0 || i != text.size()) return 0;
  double v = std::nearbyint(std::strtod(std::string(text).c_str(), nullptr));
  if (!(v >= -32768.0 && v <= 32767.0)) return 0;
  return static_cast<std::int16_t>(v);
}

PasswordAnswer AnswerFromVerifyResult(std::uint32_t result) {
  return (result & 0xFFFFu) != 0 ? PasswordAnswer::Right : PasswordAnswer::Refused;
}

void SaverPassword::Load() {
  UsePassword = UsePasswordFromText(platform_.ReadUsePasswordText());
  PlatformId = platform_.PlatformId();
  loaded_ = true;
  if (Applies()) platform_.SetSaverRunning(true);
}

void SaverPassword::Unload() {
  if (loaded_ && Applies()) platform_.SetSaverRunning(false);
}

bool SaverPassword::AllowClose(bool preview) {
  if (preview || !loaded_ || !Applies()) return true;
  // Input that arrives while the prompt is up belongs to the prompt, not to the saver.
  if (asking_) return false;
  PasswordAnswer answer;
  {
    AskingScope scope(asking_);
    platform_.ShowCursorForPrompt();
    answer = platform_.VerifyPassword();
  }
  if (answer != PasswordAnswer::Refused) return true;
  platform_.HideCursorAfterPrompt();
  return false;
}

}  // namespace hm
