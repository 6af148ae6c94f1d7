#pragma once
// The painters that hollowmere-render --paint can call by name: their arguments, the
// values a scene script would pass when an argument is left out, and how each is called.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/saver.h"

namespace hm {

struct PainterArgument {
  std::string_view name;  // a scene flag keeps the flag's own name (StarsWholeSky, FirMode)
  std::int64_t min, max;  // accepted values, inclusive
  std::string_view defaultText;  // how the default is worked out, for --help
  // The value used when the argument is left out; may draw random numbers.
  std::int64_t (*defaultValue)(Saver&);
  // For a count whose work grows faster than the picture: the largest value accepted on
  // this drawing area (nullptr: no limit beyond max), and how it is worked out, for --help
  // and error messages.
  std::int64_t (*canvasMax)(const Saver&) = nullptr;
  std::string_view canvasMaxText = {};
};

struct Painter {
  std::string_view name;  // exactly as the code names the painter
  std::vector<PainterArgument> arguments;
  // Calls the painter with every argument given, in the order of `arguments`.
  void (*call)(Saver&, std::span<const std::int64_t>);
};

// One painter call of a --paint list: the painter and the leading arguments given for it.
struct PaintCall {
  const Painter* painter = nullptr;
  std::vector<std::int64_t> args;
};

// Every painter, in the order --help lists them.
std::span<const Painter> Painters();
// The painter of that exact name, or nullptr.
const Painter* FindPainter(std::string_view name);

// The drawing area as a picture of painters starts: black, default pen and fill, no scene
// flag set, and a leaf size (the birch's) so that tufts and drifts show before any tree
// has set one.
void PrepareForPainting(Saver& saver);

// Runs one call: the missing trailing arguments take their defaults (worked out now, in
// order), flags given as arguments hold only during the call. Throws what the painter throws.
void RunPaintCall(Saver& saver, const PaintCall& call);

struct PaintRunResult {
  bool ok = true;
  std::string error;  // which painter failed and why, when not ok
};
// The calls' given arguments against the limits of this drawing area: an empty string
// when they are all within them, else one line naming the first that is not.
std::string CheckCanvasLimits(const Saver& saver, std::span<const PaintCall> calls);

// Checks the canvas limits, then runs the calls in order; stops at the first that throws
// and reports it. Nothing is painted when an argument is beyond its limit.
PaintRunResult RunPaintCalls(Saver& saver, std::span<const PaintCall> calls);

// The painters with their arguments and defaults, for --help.
std::string PainterHelp();

}  // namespace hm
