/*
 * Tests the paint list and the painter table. ParsePaintList turns text such as Name=a:b,Name into
 * PaintCalls that point at Painter entries, checking each whole-number argument against its range.
 * RunPaintCalls then paints those calls on a loaded HeadlessSaver after PrepareForPainting. It
 * refuses tree rows beyond the canvas height and reports position overflow as run-time error 6.
 * Each painter argument also has a default computed from the saver's drawing area; the tests
 * compare these with the scenes' values and keep them within range. The last test covers the
 * Canvas write counter that measures drawing work.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_saver.h"
#include "platform/headless/paint_list.h"
#include "platform/headless/painter_table.h"
#include "host/runtime_error.h"
#include "surface/canvas.h"

namespace hm {
namespace {

// Expected name and arguments of one parsed call.
struct NamedCall {
  std::string_view name;
  std::vector<std::int64_t> args;
};

TEST(PaintList, ReadsNamesAndLeadingArguments) {
  const struct {
    std::string_view list;
    // Only the written arguments are kept, and left-out trailing ones are not filled in, so
    // PaintMountains=-25 parses to one argument. A leading + is accepted. Ranges differ per
    // argument: PaintSky's takes -32768 to 32767, while positions take the full 32-bit range.
    std::vector<NamedCall> calls;
  } cases[] = {
      {"PaintSky", {{"PaintSky", {}}}},
      {"PaintSky=3,PaintMountains,PaintTreeline",
       {{"PaintSky", {3}}, {"PaintMountains", {}}, {"PaintTreeline", {}}}},
      {"PaintMountains=-25:384", {{"PaintMountains", {-25, 384}}}},
      {"PaintMountains=-25", {{"PaintMountains", {-25}}}},  // y keeps its default
      {"PaintSky=+7,PaintSky=-32768,PaintSky=32767", {{"PaintSky", {7}}, {"PaintSky", {-32768}}, {"PaintSky", {32767}}}},
      {"PaintStars=0:0:1", {{"PaintStars", {0, 0, 1}}}},
      {"PaintRayRing=40:10:20:255:0:0", {{"PaintRayRing", {40, 10, 20, 255, 0, 0}}}},
      {"PaintSmallFir=-2147483648:2147483647", {{"PaintSmallFir", {-2147483648LL, 2147483647}}}},
      {"PaintNightGround,DustBarkWithSnow=1:2:-1:3", {{"PaintNightGround", {}}, {"DustBarkWithSnow", {1, 2, -1, 3}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const PaintListParse p = ParsePaintList(c.list);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.calls.size(), c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(p.calls[i].painter->name, c.calls[i].name);
      EXPECT_EQ(p.calls[i].args, c.calls[i].args);
    }
  }
}

// Every failure leaves calls empty and keeps the message to one line. It names the item by its
// position in the list, counting from 1, and the argument by number and name.
TEST(PaintList, RefusesBadListsWithOneLineNamingTheProblem) {
  const struct {
    std::string_view list;
    std::string_view error;
  } cases[] = {
      {"", "the list of painters is empty"},
      {"PaintSky,", "the list ends with a comma"},
      {",PaintSky", "item 1 of the list is empty"},
      {"PaintSky,,PaintMoon", "item 2 of the list is empty"},
      {"PaintSkye", "unknown painter 'PaintSkye' (item 1); --help lists the painters"},
      {"PaintSky,paintmountains", "unknown painter 'paintmountains' (item 2); names are case-sensitive: PaintMountains"},
      {"PaintSky=3:", "PaintSky (item 1) takes at most 1 argument (kind), not 2"},  // even an empty second one
      {"PaintSky=", "PaintSky (item 1) has '=' but no arguments after it"},
      {"PaintSky=3.5", "argument 1 (kind) of PaintSky (item 1) is not a whole number: 3.5"},
      {"PaintSky= 3", "argument 1 (kind) of PaintSky (item 1) is not a whole number:  3"},
      {"PaintSky=-", "argument 1 (kind) of PaintSky (item 1) is not a whole number: -"},
      {"PaintSky=0x10", "argument 1 (kind) of PaintSky (item 1) is not a whole number: 0x10"},
      {"PaintSky=32768", "argument 1 (kind) of PaintSky (item 1) must be from -32768 to 32767: 32768"},
      {"PaintMountains=99999999999999999999",
       "argument 1 (x) of PaintMountains (item 1) must be from -2147483648 to 2147483647: 99999999999999999999"},
      {"PaintMountains=0:2147483648",
       "argument 2 (y) of PaintMountains (item 1) must be from -2147483648 to 2147483647: 2147483648"},
      {"PaintStars=1::0", "argument 2 (StarsWholeSky) of PaintStars (item 1) is empty"},
      {"PaintMountains=:2", "argument 1 (x) of PaintMountains (item 1) is empty"},
      {"PaintMountains=1:2:3", "PaintMountains (item 1) takes at most 2 arguments (x:y), not 3"},
      {"PaintNightGround=1", "PaintNightGround (item 1) takes no arguments"},
      {"PaintStars=1:2", "argument 2 (StarsWholeSky) of PaintStars (item 1) must be from 0 to 1: 2"},
      {"PaintLeafPair=0:0:3", "argument 3 (leafKind) of PaintLeafPair (item 1) must be from 0 to 2: 3"},
      {"PaintSmallBirch=0:0:100001",
       "argument 3 (rows) of PaintSmallBirch (item 1) must be from -2147483648 to 100000: 100001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const PaintListParse p = ParsePaintList(c.list);
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(p.error, c.error);
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
  }
}

// Left-out arguments are what the scene scripts pass, worked out for the drawing area.
TEST(PainterTable, DefaultsAreTheScenesArguments) {
  HeadlessSaver headless(1024, 768, 1);  // W 1023, H 767, HW 511, HH 383
  headless.Load();
  Saver& saver = headless.saver();
  // Each default is computed with the loaded saver, so the expected values follow from its drawing
  // area. CLng rounds halves to even, so 767 / 2 = 383.5 gives 384.
  const struct {
    std::string_view name;
    std::vector<std::int64_t> defaults;
  } cases[] = {
      {"PaintSky", {1}},
      {"PaintStars", {1, 1, 0}},
      {"PaintMoon", {0}},
      {"PaintMountains", {-25, 384}},      // CLng(767 / 2), half to even
      {"PaintRollingSnow", {-25, 287}},    // CLng(0.75 x 383)
      {"PaintSnowfield", {-25, 445}},      // CLng(0.58 x 767)
      {"PaintRollingClouds", {-25, 116}},  // CLng(383 / 4) + 20
      {"PaintTreeline", {-25, 414}},       // CLng(0.54 x 767)
      {"PaintSolsticeGround", {0}},
      {"PaintSmallBirch", {511, 345, 77}},  // rows CLng(0.2 x 383)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Painter* p = FindPainter(c.name);
    ASSERT_NE(p, nullptr);
    std::vector<std::int64_t> defaults;
    // defaultValue is evaluated once per argument in table order, so the vector lines up with the
    // declared arguments.
    for (const PainterArgument& a : p->arguments) defaults.push_back(a.defaultValue(saver));
    EXPECT_EQ(defaults, c.defaults);
  }
}

// Every default fits its own range on the smallest and the largest drawing areas, so a
// painter called without arguments is never refused or handed a truncated value.
TEST(PainterTable, EveryDefaultIsWithinItsRange) {
  for (const auto& [w, h] : {std::pair{16, 16}, std::pair{1920, 1080}, std::pair{8192, 8192}}) {
    HeadlessHost host;
    Saver saver(host);
    // Seeding makes any random defaults repeat from run to run.
    saver.rnd.Seed(5);
    // The defaults read only the drawing area's size.
    saver.window.ScreenWidth = w - 1;
    saver.window.ScreenHeight = h - 1;
    // Half sizes are integer halves of the last index: for 1920 wide, 1919 / 2 = 959.
    saver.window.HalfWidth = (w - 1) / 2;
    saver.window.HalfHeight = (h - 1) / 2;
    for (const Painter& p : Painters()) {
      for (const PainterArgument& a : p.arguments) {
        SCOPED_TRACE(std::string(p.name) + " " + std::string(a.name) + " at " + std::to_string(w));
        for (int draw = 0; draw < 20; ++draw) {  // some defaults draw random numbers
          const std::int64_t v = a.defaultValue(saver);
          // The bounds are inclusive.
          EXPECT_GE(v, a.min);
          EXPECT_LE(v, a.max);
        }
      }
    }
  }
}

// A tree's work grows with the square of its rows: rows beyond the canvas height are
// refused before anything is painted, with one line naming the limit.
TEST(PainterTable, TreeRowsAreHeldToTheCanvasHeight) {
  // The canvas is 64 x 48, so 48 rows pass and 49 are refused. The limit holds whether the tree
  // comes first or second in the list, and it also applies to PaintSmallBirch, below its own parse
  // limit of 100000.
  const struct {
    std::string_view list;
    std::string_view error;  // empty: paints
  } cases[] = {
      {"PaintFirTree=1:1:48", ""},
      {"PaintSmallBirch=10:1:48", ""},
      {"PaintFirTree=1:1:100000",
       "argument 3 (rows) of PaintFirTree (item 1) must be at most the canvas height, 48 on this canvas: 100000"},
      {"PaintSky,PaintHolidayTree=1:1:49",
       "argument 3 (rows) of PaintHolidayTree (item 2) must be at most the canvas height, 48 on this canvas: 49"},
      {"PaintPoplarTree=1:1:49,PaintSky",
       "argument 3 (rows) of PaintPoplarTree (item 1) must be at most the canvas height, 48 on this canvas: 49"},
      {"PaintSmallBirch=10:1:49",
       "argument 3 (rows) of PaintSmallBirch (item 1) must be at most the canvas height, 48 on this canvas: 49"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const PaintListParse parsed = ParsePaintList(c.list);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    HeadlessSaver headless(64, 48, 3);
    headless.Load();
    Saver& saver = headless.saver();
    PrepareForPainting(saver);
    // The rows check happens in RunPaintCalls, after the parse has already accepted the value.
    const PaintRunResult run = RunPaintCalls(saver, parsed.calls);
    EXPECT_EQ(run.ok, c.error.empty()) << run.error;
    EXPECT_EQ(run.error, c.error);
    // The whole form is scanned, so a refused list must leave it untouched even when an earlier
    // item such as PaintSky would have painted.
    if (!run.ok) {
      int painted = 0;
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) painted += saver.form.GetPixel(x, y) != 0;
      EXPECT_EQ(painted, 0) << "nothing is painted when a limit is passed";
    }
  }
  // The help text must mention the limit as well.
  EXPECT_NE(PainterHelp().find("rows at most the canvas height"), std::string::npos);
}

// A sum on a position that leaves 32 bits is the painters' overflow error (number 6),
// never a silent wrap to the far side of the range.
TEST(PainterTable, FarOffPositionsFailWithAnOverflow) {
  const std::string_view lists[] = {
      "PaintMountains=1:2147483647",      "PaintMountains=1:-2147483648",
      "PaintRollingClouds=1:2147483647",
      "PaintFluffyCloud=2147483647:100",  "PaintFluffyCloud=-2147483648:100",
      "PaintFluffyCloud=100:2147483647",  "PaintFluffyCloud=100:-2147483648",
      "PaintRollingSnow=1:2147483647",    "PaintSnowfield=1:2147483647",
      "PaintSnowfield=1:-2147483648",
  };
  for (std::string_view list : lists) {
    SCOPED_TRACE(list);
    const PaintListParse parsed = ParsePaintList(list);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    HeadlessSaver headless(64, 48, 3);
    headless.Load();
    PrepareForPainting(headless.saver());
    const PaintRunResult run = RunPaintCalls(headless.saver(), parsed.calls);
    EXPECT_FALSE(run.ok);
    // The trailing space keeps error 6 from matching a longer number that starts with 6.
    EXPECT_NE(run.error.find("run-time error 6 "), std::string::npos) << run.error;
  }
}

// Every position argument at either end of its range paints or fails with the overflow
// error, and nothing else (a sanitizer build also sees any wrap on the way).
TEST(PainterTable, PositionsAtTheEndsOfTheirRangePaintOrOverflow) {
  constexpr std::int64_t kEnds[] = {std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
  for (const Painter& p : Painters()) {
    for (std::size_t i = 0; i < p.arguments.size(); ++i) {
      // Only arguments whose range is exactly the full 32-bit range are tried at the ends;
      // arguments with narrower ranges are skipped.
      if (p.arguments[i].min != std::numeric_limits<std::int32_t>::min()) continue;
      if (p.arguments[i].max != std::numeric_limits<std::int32_t>::max()) continue;
      for (std::int64_t end : kEnds) {
        SCOPED_TRACE(std::string(p.name) + " " + std::string(p.arguments[i].name) + " " + std::to_string(end));
        HeadlessSaver headless(64, 48, 3);
        headless.Load();
        Saver& saver = headless.saver();
        PrepareForPainting(saver);
        PaintCall call{&p, {}};
        // Starting from the defaults leaves only the argument under test at an extreme.
        for (const PainterArgument& a : p.arguments) call.args.push_back(a.defaultValue(saver));
        call.args[i] = end;
        // A one-element span runs this painter alone. Painting successfully is accepted, and any
        // failure must be the overflow error.
        const PaintRunResult run = RunPaintCalls(saver, std::span(&call, 1));
        if (!run.ok) {
          EXPECT_NE(run.error.find("run-time error 6 "), std::string::npos) << run.error;
        }
      }
    }
  }
}

// The optional write count of the canvas, which the scenery benchmark divides by.
TEST(CanvasWriteCount, CountsEveryPixelWriteOnlyWhileSwitchedOn) {
  // Writes are counted once per pixel set, including repeats on the same pixel, and only for
  // pixels that land on the canvas.
  const struct {
    const char* what;
    void (*draw)(Canvas&);
    std::uint64_t writes;
  } cases[] = {
      {"thin line", [](Canvas& c) { c.Line(0, 5, 9, 5, kWhite); }, 10},
      {"line half off the canvas", [](Canvas& c) { c.Line(-10, 5, 9, 5, kWhite); }, 10},
      {"box: inside, then the border over it", [](Canvas& c) { c.Box(0, 0, 2, 2, kWhite); }, 9 + 8},
      {"dot", [](Canvas& c) { c.PSet(3, 3, kWhite); }, 1},
      {"SetPixel on and off the canvas",
       [](Canvas& c) {
         c.SetPixel(1, 1, kWhite);
         // Off the canvas, so it adds nothing to the count.
         c.SetPixel(-1, 1, kWhite);
       },
       1},
      {"Cls is not drawing", [](Canvas& c) { c.Cls(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(20, 20);
    // Drawing once with counting off must leave the count at 0. Counting then covers only the
    // second draw.
    c.draw(canvas);
    EXPECT_EQ(canvas.WriteCount(), 0u);  // off by default
    canvas.CountWrites(true);
    c.draw(canvas);
    EXPECT_EQ(canvas.WriteCount(), c.writes);
  }
  Canvas canvas(20, 20);
  canvas.CountWrites(true);
  canvas.FillColor = kWhite;
  canvas.Circle(10, 10, 4, kWhite);
  int painted = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) painted += canvas.GetPixel(x, y) != 0;
  // The fill, then the one-pixel rim over its edge.
  EXPECT_GT(canvas.WriteCount(), static_cast<std::uint64_t>(painted));
  // Below twice the painted count: the rim rewrites only part of the filled area.
  EXPECT_LT(canvas.WriteCount(), static_cast<std::uint64_t>(2 * painted));
}

}  // namespace
}  // namespace hm
