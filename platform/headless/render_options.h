#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/painter_table.h"

namespace hm {

// The command line of hollowmere-render. Each option is one row of the table in
// render_options.cpp; new outputs (a scene picture, say) are new rows and new fields.
struct RenderOptions {
  int width = 1024, height = 768;  // --size WIDTHxHEIGHT: the saver window's client size
  // --scale N|auto: the picture scale (0 automatic at 96 DPI, 1 to 4 that factor): the
  // scene, snowfall and painters paint on the logical canvas, shown enlarged at --size.
  int scale = 1;
  std::uint64_t seed = 1;          // --seed N
  std::string spritesPath;         // --sprites FILE.png: the sprite sheets and the landscape
  std::string snowfallKind;        // --snowfall sticky|fine FILE.png: a snowfall over a dark scene
  std::string snowfallPath;
  std::string previewPath;         // --preview FILE.png: the preview monitor after a few seconds
  std::vector<PaintCall> paintCalls;  // --paint LIST FILE.png: painters called by name
  std::string paintPath;
  std::int32_t scene = -1;             // --scene N FILE.png: one repetition of a scene
  std::string scenePath;
  std::string iniPath;                 // --ini FILE: the settings file --scene shows its scene with
  std::string tracePath;               // --record-trace FILE: the drawing calls of --scene
  std::string iconPath;                // --icon FILE.ico: the program icon at every size
  std::string filmPath;                // --film FILE.webp: --scene as an animated WebP
  std::int64_t filmEveryMs = 1000;     // --every SECONDS: the film's frame interval
  bool everyGiven = false;
  bool help = false;               // --help

  // True when some output was asked for.
  bool HasWork() const {
    return !spritesPath.empty() || !snowfallPath.empty() || !previewPath.empty() || !paintPath.empty() ||
           !scenePath.empty() || !iconPath.empty() || !filmPath.empty();
  }
};

constexpr int kMinRenderSize = 16;
constexpr int kMaxRenderSize = 8192;

struct RenderParse {
  bool ok = false;
  std::string error;  // what was wrong, when not ok
  RenderOptions options;
};

// Arguments without the program name.
RenderParse ParseRenderArguments(std::span<const std::string_view> args);
// The whole help text (--help), with the painters of --paint.
std::string RenderUsage();
// The short form shown after a usage error.
std::string RenderSynopsis();

// Exit codes of the command.
constexpr int kRenderOk = 0;
constexpr int kRenderFailed = 1;
constexpr int kRenderUsage = 2;

// Runs the parsed command: writes the pictures asked for and tells where they are.
int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
// The whole command: parse, then run, or show the usage with exit code 2.
int RenderMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace hm
