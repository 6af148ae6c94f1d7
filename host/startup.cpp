/*
 * Reads the command line a screen saver is started with and dispatches to one of settings,
 * full-screen saver, preview or password change. Main stores the trimmed, upper-cased line in the
 * state and reads the switch from the first two characters. The two number helpers take the window
 * number that follows the switch: the trailing number for preview, the leading number after the
 * switch for the password change.
 */
#include "host/startup.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Example: "/P 1234" scans the digits back from the end, so start is 3 and the value is 1234. A
// line ending in anything but a digit gives 0.
std::int32_t ParseTrailingNumber(std::string_view text) {
  text = Trim(text);
  std::size_t start = text.size();
  while (start > 0 && IsDigit(text[start - 1])) --start;
  // A number too large for 32 bits names no window: treat it as none.
  std::int64_t value = 0;
  for (char c : text.substr(start)) {
    value = value * 10 + (c - '0');
    // Checking after every digit keeps value below ten times INT32_MAX, well within 64 bits.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t LeadingNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  // The longest prefix of the form [sign] digits [. digits] [E [sign] digits].
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool any = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    any = digits() || any;
  }
  if (!any) return 0;
  std::size_t mantissaEnd = i;
  // An exponent marker with no digits after it is dropped by moving i back to the end of the
  // mantissa, so "12E" converts as 12. D is turned into E below because strtod reads only E.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) i = mantissaEnd;
  }
  std::string number(text.substr(0, i));
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'E';
  // nearbyint rounds in the default mode, half to even: "2.5" gives 2 and "3.5" gives 4.
  double v = std::nearbyint(std::strtod(number.c_str(), nullptr));
  // An overflowing exponent such as 1E999 gives infinity, and this test turns it into 0.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(v);
}

void Main(std::string_view commandLine, StartupPlatform& platform, StartupState& state) {
  state.PreviewMode = false;
  state.CommandLine = Upper(Trim(commandLine));

  // The switch: the first two characters as passed, not trimmed. Empty means settings.
  std::string sw = Upper(commandLine.substr(0, 2));
  if (sw.empty()) sw = "/C";

  if (sw == "/C") {
    // A second settings request while an earlier copy shows its dialog opens nothing.
    if (platform.PreviousInstance() && platform.TopLevelWindowExists(kSettingsCaption)) return;
    platform.ShowSettingsDialog(state);
  } else if (sw == "/S") {
    const char* caption = nullptr;
    // A second full-screen copy runs under the other caption; if a window with that caption
    // already exists, no third copy starts.
    if (platform.PreviousInstance()) {
      if (platform.TopLevelWindowExists(kSecondSaverCaption)) return;
      caption = kSecondSaverCaption;
    }
    platform.RunSaver(state, caption);
  } else if (sw == "/P") {
    state.PreviewMode = true;
    state.PreviewParent = ParseTrailingNumber(state.CommandLine);
    platform.RunPreview(state);
  } else if (sw == "/A") {
    // Example: "/A 3344" reads past the two switch characters, skips the blank and gives 3344.
    state.PasswordParent = LeadingNumber(std::string_view(state.CommandLine).substr(
        std::min<std::size_t>(2, state.CommandLine.size())));
    platform.ChangePassword(state);
  }
  // Any other switch opens nothing.
}

}  // namespace hm
