// hollowmere-soak [--scenes N] [--size WIDTHxHEIGHT] [--seed N]
// Runs Random mode on the headless host for N scenes and prints scenes per second, the
// failures and the resident memory at the start and the end. Exit code 1 when a scene failed.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "platform/headless/render_options.h"
#include "soak.h"

namespace {

// True only when the whole text is one number in range, so "12x", "" and " 12" all fail.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Prints the reason and the usage to stderr and returns 2, the exit code for bad arguments.
int Usage(const char* why) {
  std::cerr << "hollowmere-soak: " << why << "\n"
            << "usage: hollowmere-soak [--scenes N] [--size WIDTHxHEIGHT] [--seed N]\n"
               "  Random mode on the headless host for N scenes (100) at the given size (640x480)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  hm::SoakOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The comma operator makes --help print the usage but exit with 0.
    if (arg == "--help") return Usage("a long run of the saver's Random mode"), 0;
    // Every option other than --help takes a value, which is the next argument.
    if (i + 1 >= argc) return Usage("an option without its value");
    const std::string_view value = argv[++i];
    if (arg == "--scenes") {
      if (!ParseNumber(value, o.scenes) || o.scenes < 1) return Usage("--scenes wants a number of at least 1");
    } else if (arg == "--seed") {
      if (!ParseNumber(value, o.seed)) return Usage("--seed wants a number");
    } else if (arg == "--size") {
      // Splits at the first 'x': "800x600" gives 800 and 600, while "800x" fails because an empty
      // height does not parse.
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos || !ParseNumber(value.substr(0, x), o.width) ||
          !ParseNumber(value.substr(x + 1), o.height) || o.width < hm::kMinRenderSize ||
          o.height < hm::kMinRenderSize || o.width > hm::kMaxRenderSize || o.height > hm::kMaxRenderSize)
        return Usage("--size wants WIDTHxHEIGHT, each from 16 to 8192");
    } else {
      return Usage("unknown option");
    }
  }
  // No progress callback, so nothing is printed until the run ends.
  const hm::SoakResult r = hm::RunSoak(o);
  for (const hm::SoakFailure& f : r.failures)
    std::cout << "failure: scene " << f.scene << " (settings index " << f.settingsIndex << "): " << f.reason << "\n";
  // Holds the summary line; snprintf cuts off anything beyond 511 characters.
  char line[512];
  std::snprintf(line, sizeof line,
                "soak: %lld scenes at %dx%d in %.1f s (%.1f h on the saver's clock): %.2f scenes/s, %zu failures, "
                "RSS %lld kB at the start, %lld kB after the first scene, %lld kB at the end\n",
                static_cast<long long>(r.scenes), o.width, o.height, r.seconds, r.virtualSeconds / 3600.0,
                r.seconds > 0 ? static_cast<double>(r.scenes) / r.seconds : 0.0, r.failures.size(),
                static_cast<long long>(r.rssStartKb), static_cast<long long>(r.rssFirstSceneKb),
                static_cast<long long>(r.rssEndKb));
  std::cout << line;
  // Exit code 1 if any scene failed, else 0.
  return r.failures.empty() ? 0 : 1;
}
