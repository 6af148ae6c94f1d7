/*
 * Builds the table of painters that --paint can call and runs parsed calls against a Saver. Each
 * Painter pairs a name with descriptions of its arguments and with a call. An argument description
 * holds a range, a default formula as text, a function that computes that default from the saver,
 * and an optional maximum that depends on the canvas. The call converts the int64 arguments and
 * sets scene flags or state only for its own duration. RunPaintCalls checks every call's canvas
 * limits first, then runs the calls in order, fills omitted arguments from their defaults, and
 * stops at the first failure. PainterHelp renders the same table as usage text.
 */
#include "platform/headless/painter_table.h"

#include <array>
#include <exception>
#include <limits>

#include "host/rounding.h"
#include "host/runtime_error.h"
#include "scenery/cabin.h"
#include "scenery/clouds.h"
#include "scenery/fence.h"
#include "scenery/grounds.h"
#include "scenery/sky.h"
#include "scenery/snow_hills.h"
#include "scenery/snowman.h"
#include "trees/birch_tree.h"
#include "trees/fir_trees.h"
#include "trees/leaf_pair.h"
#include "trees/leaf_tree.h"
#include "trees/poplar_tree.h"
#include "trees/small_trees.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

using Args = std::span<const std::int64_t>;

// These are the int16 and int32 ranges, used as argument bounds so that checked values keep their
// value through the casts in I16 and I32.
constexpr std::int64_t kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kI16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();
// Loop counts (lumps, lengths) are capped far beyond any canvas, so that no argument
// keeps the renderer busy for hours. A tree's work grows with the square of its rows, so
// its rows are held to the canvas height as well (the scenes' trees stay below it).
constexpr std::int64_t kMaxCount = 100000;
// The bark dusting walk drifts about n (n + 1) / 4 pixels sideways after n stages.
constexpr std::int64_t kMaxDustStages = 10000;

// Arguments have been range-checked against the table before a call.
std::int16_t I16(std::int64_t v) { return static_cast<std::int16_t>(v); }
std::int32_t I32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// A piece of scene state set for the duration of one call.
template <class T>
class StateScope {
 public:
  // The constructor saves the current value before overwriting it. The destructor restores that
  // value even when the painter throws, so a failed call leaves scene state as it was.
  StateScope(T& state, T value) : state_(state), old_(state) { state = value; }
  ~StateScope() { state_ = old_; }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  T& state_;
  T old_;
};

// A scene flag set for the duration of one call.
class FlagScope : public StateScope<bool> {
 public:
  // Any nonzero argument turns the flag on; the table's 0 to 1 range keeps the argument to those
  // two values anyway.
  FlagScope(bool& flag, std::int64_t value) : StateScope<bool>(flag, value != 0) {}
};

// W, H, HW and HH read the window's ScreenWidth, ScreenHeight, HalfWidth and HalfHeight, matching
// the names used in the default formula texts.
std::int32_t W(const Saver& s) { return s.window.ScreenWidth; }
std::int32_t H(const Saver& s) { return s.window.ScreenHeight; }
std::int32_t HW(const Saver& s) { return s.window.HalfWidth; }
std::int32_t HH(const Saver& s) { return s.window.HalfHeight; }

// A coordinate may be any int32; text is the default formula that --help shows, and value computes
// that default on a given saver.
PainterArgument Coord(std::string_view name, std::string_view text, std::int64_t (*value)(Saver&)) {
  return {name, kI32Min, kI32Max, text, value};
}
// A scene flag, 0 or 1, off unless the scene scripts set it before this painter.
PainterArgument Flag(std::string_view name, std::int64_t value = 0) {
  // The unary plus turns each captureless lambda into a plain function pointer, so both branches
  // of the conditional have the same type.
  return {name, 0, 1, value != 0 ? "1" : "0",
          value != 0 ? +[](Saver&) -> std::int64_t { return 1; } : +[](Saver&) -> std::int64_t { return 0; }};
}
PainterArgument Fixed(std::string_view name, std::int64_t min, std::int64_t max, std::string_view text,
                      std::int64_t (*value)(Saver&)) {
  return {name, min, max, text, value};
}

// The arguments of the landscape painters that start left of the screen.
PainterArgument StartX() {
  return Coord("x", "-25", [](Saver&) -> std::int64_t { return -25; });
}

// Centre of the drawing area, for the small painters.
PainterArgument CentreX(std::string_view name = "x") {
  return Coord(name, "HW", [](Saver& s) -> std::int64_t { return HW(s); });
}
PainterArgument CentreY(std::string_view name = "y") {
  return Coord(name, "HH", [](Saver& s) -> std::int64_t { return HH(s); });
}

// Rows of a tree: at most the drawing area's height in pixels.
PainterArgument Rows(std::string_view text, std::int64_t (*value)(Saver&)) {
  // The parse checks only min and max, because no canvas exists yet. canvasMax adds a second bound
  // of H + 1, which CheckCanvasLimits applies once the window size is known; on a 600-pixel-high
  // canvas, rows up to 601 pass.
  PainterArgument a{"rows", kI32Min, kMaxCount, text, value};
  a.canvasMax = [](const Saver& s) -> std::int64_t { return std::int64_t{H(s)} + 1; };
  a.canvasMaxText = "the canvas height";
  return a;
}

// A big tree's arguments: x, top and rows (0: the painter chooses), the ordinal it is
// painted as, and one scene flag.
std::vector<PainterArgument> TreeArguments(PainterArgument flag) {
  // This order fixes the indexes RunTree reads: a[0] is x, a[1] top, a[2] rows, a[3] the ordinal
  // and a[4] the flag.
  return {Coord("x", "0", [](Saver&) -> std::int64_t { return 0; }),
          Coord("top", "0", [](Saver&) -> std::int64_t { return 0; }),
          Rows("0", [](Saver&) -> std::int64_t { return 0; }),
          Fixed("TreeOrdinal", 0, 3, "1", [](Saver&) -> std::int64_t { return 1; }), flag};
}

void RunTree(Saver& s, Args a, bool& flag, void (*paint)(Saver&, std::int32_t&, std::int32_t&, std::int32_t&)) {
  // The scopes end in reverse order after paint returns, restoring TreeOrdinal first and then the
  // flag.
  FlagScope scope(flag, a[4]);
  StateScope<std::int16_t> ordinal(s.decor.TreeOrdinal, I16(a[3]));
  // x, top and rows are copied into int32 locals, and paint receives these locals by reference
  // rather than the argument span.
  std::int32_t x = I32(a[0]), top = I32(a[1]), rows = I32(a[2]);
  paint(s, x, top, rows);
}

// Each entry's argument list must match the indexes its lambda reads from a. ParsePaintList checks
// given arguments against these ranges, and RunPaintCall fills any omitted trailing ones.
std::vector<Painter> BuildTable() {
  std::vector<Painter> t;
  // --- Sky, stars and moon ---
  t.push_back({"PaintSky",
               {Fixed("kind", kI16Min, kI16Max, "1", [](Saver&) -> std::int64_t { return 1; })},
               [](Saver& s, Args a) { PaintSky(s, I16(a[0])); }});
  t.push_back({"PaintStars",
               {Fixed("withMoon", kI16Min, kI16Max, "1", [](Saver&) -> std::int64_t { return 1; }),
                Flag("StarsWholeSky", 1), Flag("StarsHalfSky")},
               [](Saver& s, Args a) {
                 // Both star flags hold their values only while PaintStars runs; by default the
                 // whole-sky flag is 1 and the half-sky flag is 0.
                 FlagScope whole(s.flags.StarsWholeSky, a[1]), half(s.flags.StarsHalfSky, a[2]);
                 PaintStars(s, I16(a[0]));
               }});
  t.push_back({"PaintMoon", {Flag("daytime")}, [](Saver& s, Args a) { PaintMoon(s, a[0] != 0); }});
  t.push_back({"PaintHolidayStar", {}, [](Saver& s, Args) { PaintHolidayStar(s); }});
  t.push_back({"PaintRayRing",
               {Coord("radius", "CLng(HH/2)", [](Saver& s) -> std::int64_t { return CLng(HH(s) / 2.0); }),
                CentreX("cx"), CentreY("cy"),
                Fixed("red", 0, 255, "255", [](Saver&) -> std::int64_t { return 255; }),
                Fixed("green", 0, 255, "255", [](Saver&) -> std::int64_t { return 255; }),
                Fixed("blue", 0, 255, "255", [](Saver&) -> std::int64_t { return 255; })},
               [](Saver& s, Args a) {
                 // Each channel is range-checked from 0 to 255, so the narrowing casts keep its
                 // value.
                 const Colour c{static_cast<std::uint8_t>(a[3]), static_cast<std::uint8_t>(a[4]),
                                static_cast<std::uint8_t>(a[5])};
                 PaintRayRing(s, I32(a[0]), static_cast<double>(a[1]), static_cast<double>(a[2]), c);
               }});
  // --- Clouds ---
  t.push_back({"PaintRollingClouds",
               {StartX(), Coord("y", "CLng(HH/4)+20",
                                [](Saver& s) -> std::int64_t { return std::int64_t{CLng(HH(s) / 4.0)} + 20; })},
               [](Saver& s, Args a) { PaintRollingClouds(s, I32(a[0]), I32(a[1])); }});
  // RunPaintCall computes defaults in argument order, so when both arguments are left out, x's Rnd
  // draw happens before y's.
  t.push_back({"PaintFluffyCloud",
               {Coord("x", "HW+CInt(0.8*HW-W*Rnd)",
                      [](Saver& s) -> std::int64_t {
                        const double r = s.Rnd();
                        // For example, with W 800, HW 400 and a draw of 0.5, x is 400 + CInt(320 -
                        // 400) = 320.
                        return std::int64_t{HW(s)} + CInt(0.8 * HW(s) - W(s) * r);
                      }),
                Coord("y", "CInt(0.3*H-0.15*H*Rnd)",
                      [](Saver& s) -> std::int64_t {
                        const double r = s.Rnd();
                        return CInt(0.3 * H(s) - 0.15 * H(s) * r);
                      })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintFluffyCloud(s, x, y);
               }});
  // --- Hills and grounds ---
  t.push_back({"PaintMountains",
               {StartX(), Coord("y", "CLng(H/2)", [](Saver& s) -> std::int64_t { return CLng(H(s) / 2.0); })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintMountains(s, x, y);
               }});
  t.push_back({"PaintRollingSnow",
               {StartX(), Coord("y", "CLng(0.75*HH)", [](Saver& s) -> std::int64_t { return CLng(0.75 * HH(s)); })},
               [](Saver& s, Args a) { PaintRollingSnow(s, I32(a[0]), I32(a[1])); }});
  t.push_back({"PaintSnowfield",
               {StartX(), Coord("y", "CLng(0.58*H)", [](Saver& s) -> std::int64_t { return CLng(0.58 * H(s)); })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintSnowfield(s, x, y);
               }});
  t.push_back({"PaintSolsticeGround", {Flag("DaySky")}, [](Saver& s, Args a) {
                 FlagScope day(s.flags.DaySky, a[0]);
                 PaintSolsticeGround(s);
               }});
  t.push_back({"PaintNightGround", {}, [](Saver& s, Args) { PaintNightGround(s); }});
  t.push_back({"PaintSnowGroundBox", {}, [](Saver& s, Args) { PaintSnowGroundBox(s); }});
  // --- Small trees ---
  t.push_back({"PaintSmallFir",
               {CentreX(), Coord("y", "HH+CLng(0.075*HH)",
                                 [](Saver& s) -> std::int64_t { return std::int64_t{HH(s)} + CLng(0.075 * HH(s)); })},
               [](Saver& s, Args a) {
                 double x = static_cast<double>(a[0]), y = static_cast<double>(a[1]);
                 PaintSmallFir(s, x, y);
               }});
  t.push_back({"PaintTreeline",
               {StartX(), Coord("y", "CLng(0.54*H)", [](Saver& s) -> std::int64_t { return CLng(0.54 * H(s)); })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintTreeline(s, x, y);
               }});
  t.push_back({"PaintSmallBirch",
               {CentreX(),
                Coord("top", "HH-CLng(0.1*HH)",
                      [](Saver& s) -> std::int64_t { return std::int64_t{HH(s)} - CLng(0.1 * HH(s)); }),
                Rows("CLng(0.2*HH)", [](Saver& s) -> std::int64_t { return CLng(0.2 * HH(s)); })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), top = I32(a[1]), rows = I32(a[2]);
                 PaintSmallBirch(s, x, top, rows);
               }});
  // --- Tufts and snow on trees ---
  t.push_back({"PaintLeafPair",
               {CentreX(), CentreY(), Fixed("leafKind", 0, 2, "0", [](Saver&) -> std::int64_t { return 0; }),
                Flag("FirMode")},
               [](Saver& s, Args a) {
                 FlagScope fir(s.flags.FirMode, a[3]);
                 PaintLeafPair(s, I32(a[0]), I32(a[1]), I32(a[2]));
               }});
  t.push_back({"PaintBranchSnow",
               {Coord("x", "HW-CLng(0.15*HH)",
                      [](Saver& s) -> std::int64_t { return std::int64_t{HW(s)} - CLng(0.15 * HH(s)); }),
                CentreY(), Coord("direction", "-1", [](Saver&) -> std::int64_t { return -1; }),
                Fixed("length", kI32Min, kMaxCount, "CLng(0.2*HH)",
                      [](Saver& s) -> std::int64_t { return CLng(0.2 * HH(s)); })},
               [](Saver& s, Args a) { PaintBranchSnow(s, I32(a[0]), I32(a[1]), I32(a[2]), I32(a[3])); }});
  t.push_back({"DustBarkWithSnow",
               {CentreX(),
                Coord("y", "HH-CLng(0.1*HH)",
                      [](Saver& s) -> std::int64_t { return std::int64_t{HH(s)} - CLng(0.1 * HH(s)); }),
                Coord("direction", "1", [](Saver&) -> std::int64_t { return 1; }),
                Fixed("length", kI32Min, kMaxDustStages, "12", [](Saver&) -> std::int64_t { return 12; })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]), direction = I32(a[2]), length = I32(a[3]);
                 DustBarkWithSnow(s, x, y, direction, length);
               }});
  t.push_back({"PaintSnowDrift",
               {Coord("x", "HW-CLng(1.25*CLng(HH/3))",
                      [](Saver& s) -> std::int64_t {
                        // For example, with HH 300, CLng(300/3) is 100 and 1.25 × 100 is 125, so x
                        // is HW - 125.
                        return std::int64_t{HW(s)} - CLng(1.25 * CLng(HH(s) / 3.0));
                      }),
                CentreY(),
                Fixed("lumps", kI32Min, kMaxCount, "CLng(HH/3)",
                      [](Saver& s) -> std::int64_t { return CLng(HH(s) / 3.0); }),
                Coord("shade", "3", [](Saver&) -> std::int64_t { return 3; }),
                Fixed("leafKind", 0, 2, "1", [](Saver&) -> std::int64_t { return 1; }), Flag("DeepDrifts"),
                Flag("DeadLeaves")},
               [](Saver& s, Args a) {
                 FlagScope deep(s.flags.DeepDrifts, a[5]), leaves(s.flags.DeadLeaves, a[6]);
                 std::int32_t x = I32(a[0]), y = I32(a[1]), lumps = I32(a[2]), shade = I32(a[3]),
                              leafKind = I32(a[4]);
                 PaintSnowDrift(s, x, y, lumps, shade, leafKind);
               }});
  t.push_back({"PaintTreeFoot",
               {Fixed("kind", 0, kTreeKinds - 1, "1", [](Saver&) -> std::int64_t { return kFirTree; }),
                CentreX("mx"), CentreY("y0"), Flag("DeepDrifts"), Flag("DeadLeaves")},
               [](Saver& s, Args a) {
                 FlagScope deep(s.flags.DeepDrifts, a[3]), leaves(s.flags.DeadLeaves, a[4]);
                 // kind reaches the painter as an int, bounded by the table to 0 through
                 // kTreeKinds - 1, and its default is kFirTree, shown in the help as 1.
                 PaintTreeFoot(s, static_cast<int>(a[0]), I32(a[1]), I32(a[2]));
               }});
  // --- Trees, cabin, fence, snowman: 0 lets the painter choose ---
  t.push_back({"PaintFirTree", TreeArguments(Flag("DeepDrifts")), [](Saver& s, Args a) {
                 RunTree(s, a, s.flags.DeepDrifts, PaintFirTree);
               }});
  t.push_back({"PaintHolidayTree", TreeArguments(Flag("OrnamentsOn", 1)), [](Saver& s, Args a) {
                 // Ornaments on means every kind of ornament, for the one call.
                 std::array<std::int16_t, kOrnamentKinds> all;
                 // With OrnamentsOn set, every OrnamentKinds entry is 1 for this one call. With it
                 // off, the scope writes back the current kinds, so either way the settings are
                 // unchanged after the call.
                 all.fill(1);
                 StateScope<std::array<std::int16_t, kOrnamentKinds>> kinds(s.settings.OrnamentKinds,
                                                                            a[4] != 0 ? all : s.settings.OrnamentKinds);
                 RunTree(s, a, s.flags.OrnamentsOn, PaintHolidayTree);
               }});
  t.push_back({"PaintBirchTree", TreeArguments(Flag("DeadLeaves")), [](Saver& s, Args a) {
                 RunTree(s, a, s.flags.DeadLeaves, PaintBirchTree);
               }});
  t.push_back({"PaintPoplarTree", TreeArguments(Flag("DeadLeaves")), [](Saver& s, Args a) {
                 RunTree(s, a, s.flags.DeadLeaves, PaintPoplarTree);
               }});
  t.push_back({"PaintLeafTree", TreeArguments(Flag("DeadLeaves")), [](Saver& s, Args a) {
                 RunTree(s, a, s.flags.DeadLeaves, PaintLeafTree);
               }});
  t.push_back({"PaintCabin",
               {Coord("x", "CLng(HW+0.4*HH-0.8*HH*Rnd)",
                      [](Saver& s) -> std::int64_t {
                        const double r = s.Rnd();
                        // For example, with HW 400, HH 300 and a draw of 0.25, x is CLng(400 + 120
                        // - 60) = 460.
                        return CLng(HW(s) + 0.4 * HH(s) - 0.8 * HH(s) * r);
                      }),
                CentreY()},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintCabin(s, x, y);
               }});
  t.push_back({"PaintFence",
               {Coord("x", "0", [](Saver&) -> std::int64_t { return 0; }),
                Coord("y", "0", [](Saver&) -> std::int64_t { return 0; }), Flag("HollyOn", 1)},
               [](Saver& s, Args a) {
                 FlagScope holly(s.flags.HollyOn, a[2]);
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintFence(s, x, y);
               }});
  t.push_back({"PaintHolly",
               {CentreX(), CentreY(), Fixed("kind", 0, 2, "0", [](Saver&) -> std::int64_t { return 0; })},
               [](Saver& s, Args a) {
                 std::int32_t x = I32(a[0]), y = I32(a[1]), kind = I32(a[2]);
                 PaintHolly(s, x, y, kind);
               }});
  t.push_back({"PaintSnowman",
               {Coord("x", "0", [](Saver&) -> std::int64_t { return 0; }),
                Coord("y", "0", [](Saver&) -> std::int64_t { return 0; }), Flag("DeepDrifts", 1)},
               [](Saver& s, Args a) {
                 FlagScope deep(s.flags.DeepDrifts, a[2]);
                 std::int32_t x = I32(a[0]), y = I32(a[1]);
                 PaintSnowman(s, x, y);
               }});
  return t;
}

}  // namespace

std::span<const Painter> Painters() {
  // The table is built once, on the first call. FindPainter and PaintCall hold pointers into it,
  // and these stay valid because the vector is never changed afterwards.
  static const std::vector<Painter> table = BuildTable();
  return table;
}

const Painter* FindPainter(std::string_view name) {
  // This is a linear, case-sensitive search; ParseItem adds the case-insensitive hint when it
  // fails.
  for (const Painter& p : Painters())
    if (p.name == name) return &p;
  return nullptr;
}

void PrepareForPainting(Saver& saver) {
  // Clears the form and resets the pen width, the fill colour and every scene flag, so each run
  // starts from the same state whatever ran before.
  saver.form.Cls();
  saver.form.DrawWidth = 1;
  saver.form.FillColor = kBlack;
  saver.flags = SceneFlags{};
  // The birch's tuft: CLng(20 + 5 x Rnd) long with radius 20, here the middle length.
  if (saver.trees.LeafRadius <= 0) {
    saver.trees.LeafLength = 22;
    saver.trees.LeafRadius = 20;
  }
}

void RunPaintCall(Saver& saver, const PaintCall& call) {
  const Painter& p = *call.painter;
  // Copies the parsed arguments and appends defaults for the ones left out, computed in order on
  // this saver, so defaults that read the window or draw Rnd are evaluated now.
  std::vector<std::int64_t> args(call.args);
  for (std::size_t i = args.size(); i < p.arguments.size(); ++i) args.push_back(p.arguments[i].defaultValue(saver));
  p.call(saver, args);
}

std::string CheckCanvasLimits(const Saver& saver, std::span<const PaintCall> calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Painter& p = *calls[i].painter;
    // Only the given arguments are checked; defaults come from the canvas and are not bounded
    // here.
    for (std::size_t k = 0; k < calls[i].args.size() && k < p.arguments.size(); ++k) {
      const PainterArgument& a = p.arguments[k];
      if (a.canvasMax == nullptr) continue;
      // For example, with rows limited to H + 1, a 480-pixel-high canvas allows 481, and 500
      // returns this message.
      const std::int64_t limit = a.canvasMax(saver);
      if (calls[i].args[k] <= limit) continue;
      return "argument " + std::to_string(k + 1) + " (" + std::string(a.name) + ") of " + std::string(p.name) +
             " (item " + std::to_string(i + 1) + ") must be at most " + std::string(a.canvasMaxText) + ", " +
             std::to_string(limit) + " on this canvas: " + std::to_string(calls[i].args[k]);
    }
  }
  // An empty string means every call fits the canvas.
  return {};
}

PaintRunResult RunPaintCalls(Saver& saver, std::span<const PaintCall> calls) {
  PaintRunResult result;
  // All limits are checked before anything is painted, so a bad argument in a later item leaves
  // the canvas untouched.
  if (std::string error = CheckCanvasLimits(saver, calls); !error.empty()) {
    result.ok = false;
    result.error = std::move(error);
    return result;
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // fail records the error with the item's 1-based number and the painter's name.
    auto fail = [&](const std::string& why) {
      result.ok = false;
      result.error = std::string(calls[i].painter->name) + " (item " + std::to_string(i + 1) +
                     " of the list) failed: " + why;
    };
    try {
      RunPaintCall(saver, calls[i]);
    } catch (const RuntimeError& e) {
      fail("run-time error " + std::to_string(e.Number()) + " (" + e.what() + ")");
    } catch (const std::exception& e) {
      fail(e.what());
    } catch (const UnloadRequested&) {
      fail("it asked the saver to unload");
    }
    // The first failure stops the run; earlier items stay painted and result.error names the
    // failing item.
    if (!result.ok) break;
  }
  return result;
}

namespace {

// A default as a reader wants it: the rounding calls dropped (every value is rounded to a
// whole number anyway), brackets kept only where the order of working needs them, and
// the random draw named R.
std::string PlainDefault(std::string_view formula) {
  // For example, "HW-CLng(1.25*CLng(HH/3))" becomes "HW-(1.25*(HH/3))", and "CLng(HH/4)+20"
  // becomes "HH/4+20".
  std::string text;
  for (std::size_t i = 0; i < formula.size();) {
    const std::string_view rest = formula.substr(i);
    if (rest.starts_with("CLng(") || rest.starts_with("CInt(")) {
      // close starts just past "CLng(" and the scan stops one past the matching bracket. The inner
      // text is therefore rest.substr(5, close - 6), and i moves past the whole call.
      std::size_t close = 5, depth = 1;
      for (; close < rest.size() && depth > 0; ++close) depth += rest[close] == '(' ? 1 : rest[close] == ')' ? -1 : 0;
      const std::string inner = PlainDefault(rest.substr(5, close - 6));
      // Brackets are dropped only at the start or after '+', where the order of working cannot
      // change; after '-', '*' or '/' they are kept.
      const bool bare = text.empty() || text.back() == '+';
      text += bare ? inner : "(" + inner + ")";
      i += close;
    } else if (rest.starts_with("Rnd")) {
      text += 'R';
      i += 3;
    } else {
      text += formula[i++];
    }
  }
  return text;
}

}  // namespace

// Each painter gives lines such as "  PaintMountains[=x:y]" and "      defaults: x -25, y H/2". An
// argument with a canvas maximum adds a further line such as "rows at most the canvas height".
std::string PainterHelp() {
  std::string text;
  for (const Painter& p : Painters()) {
    std::string call = "  " + std::string(p.name);
    std::string defaults;
    for (std::size_t i = 0; i < p.arguments.size(); ++i) {
      call += (i == 0 ? "[=" : ":") + std::string(p.arguments[i].name);
      defaults += (i == 0 ? "" : ", ") + std::string(p.arguments[i].name) + " " +
                  PlainDefault(p.arguments[i].defaultText);
    }
    if (!p.arguments.empty()) call += "]";
    text += call + "\n";
    if (!p.arguments.empty()) text += "      defaults: " + defaults + "\n";
    for (const PainterArgument& a : p.arguments)
      if (a.canvasMax != nullptr)
        text += "      " + std::string(a.name) + " at most " + std::string(a.canvasMaxText) + "\n";
  }
  return text;
}

}  // namespace hm
