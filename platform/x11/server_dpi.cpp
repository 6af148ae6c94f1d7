/*
 * Reduces what Xlib reports to one DPI: XftDpi keeps the verdict of the last Xft.dpi line in the
 * resource string, and ServerDpi prefers that value, then the height in pixels over millimetres,
 * then 96.
 */
#include "platform/x11/server_dpi.h"

#include <charconv>
#include <cmath>

namespace hm {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> XftDpi(std::string_view resources) {
  std::optional<int> dpi;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    double number = 0;
    auto [stop, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole trimmed value must parse and lie from 1 to 10000; a later bad line clears an
    // earlier good one, and 96.6 rounds to 97.
    if (ec == std::errc() && stop == value.data() + value.size() && number >= 1 && number <= 10000)
      dpi = int(std::lround(number));
    else
      dpi.reset();
  }
  return dpi;
}

int ServerDpi(std::optional<int> xftDpi, int heightPixels, int heightMillimetres) {
  if (xftDpi) return *xftDpi;
  if (heightPixels > 0 && heightMillimetres > 0)
    return int(std::lround(double(heightPixels) * 25.4 / double(heightMillimetres)));
  return 96;
}

}  // namespace hm
