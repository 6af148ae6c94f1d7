/*
 * Drives the headless render command: ParseRenderArguments is checked for accepted options,
 * defaults and exact error texts, and RenderMain for exit codes, usage output and the PNG files it
 * writes. RenderAndRead appends the output path as the last argument, runs the command and decodes
 * the file it wrote, so each case can compare sizes and pixel values. The scale test renders the
 * same painters twice, once scaled and once at the logical size, and matches them block by block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "platform/headless/render_options.h"

namespace hm {
namespace {

// Takes the vector by value so tests can pass braced lists of literals.
RenderParse Parse(std::vector<std::string_view> args) { return ParseRenderArguments(args); }

// A fresh file name in the temporary folder.
std::filesystem::path TempPng(const std::string& stem) {
  // The random number only makes a clash between runs unlikely; callers remove the file
  // afterwards.
  return std::filesystem::temp_directory_path() / (stem + std::to_string(std::random_device{}()) + ".png");
}

// Runs the command, which must succeed and name the file it wrote, and reads the picture back.
PngDecodeResult RenderAndRead(std::vector<std::string_view> args, const std::filesystem::path& path) {
  const std::string name = path.string();
  // The output file is the positional argument and must come last.
  args.push_back(name);
  std::ostringstream out, err;
  // EXPECT rather than ASSERT lets a failed run still be decoded, and the caller then reports the
  // decode failure.
  EXPECT_EQ(RenderMain(args, out, err), kRenderOk) << err.str();
  EXPECT_NE(out.str().find(name), std::string::npos);
  std::ifstream file(path, std::ios::binary);
  // A missing file yields no bytes, which DecodePng rejects.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodePng(bytes);
}

TEST(RenderArguments, AcceptsTheOptionsAndTheirValues) {
  const struct {
    std::vector<std::string_view> args;
    int width, height;
    std::uint64_t seed;
    std::string sprites;
    bool help;
  } cases[] = {
      {{}, 1024, 768, 1, "", false},
      {{"--size", "800x600"}, 800, 600, 1, "", false},
      {{"--size=640X480", "--seed", "42"}, 640, 480, 42, "", false},
      {{"--seed=86399999", "--sprites", "out.png"}, 1024, 768, 86399999, "out.png", false},
      {{"--sprites=a.png", "--sprites", "b.png"}, 1024, 768, 1, "b.png", false},  // the last wins
      {{"--help"}, 1024, 768, 1, "", true},
      {{"--size", "16x8192"}, 16, 8192, 1, "", false},
  };
  for (const auto& c : cases) {
    const RenderParse p = Parse(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : std::string(c.args[0]));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, c.width);
    EXPECT_EQ(p.options.height, c.height);
    EXPECT_EQ(p.options.seed, c.seed);
    EXPECT_EQ(p.options.spritesPath, c.sprites);
    EXPECT_EQ(p.options.help, c.help);
  }
}

TEST(RenderArguments, RejectsWhatItDoesNotKnow) {
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown argument: --bogus"},
      {{"sprites.png"}, "unknown argument: sprites.png"},
      {{"--size"}, "--size needs a value"},
      {{"--size", "800"}, "--size wants WIDTHxHEIGHT, each from 16 to 8192: 800"},
      {{"--size", "15x600"}, "--size wants WIDTHxHEIGHT, each from 16 to 8192: 15x600"},
      {{"--size", "800x600x2"}, "--size wants WIDTHxHEIGHT, each from 16 to 8192: 800x600x2"},
      {{"--size", "-800x600"}, "--size wants WIDTHxHEIGHT, each from 16 to 8192: -800x600"},
      {{"--seed", "86400000"}, "--seed wants a whole number from 0 to 86399999: 86400000"},
      {{"--seed", "12a"}, "--seed wants a whole number from 0 to 86399999: 12a"},
      {{"--sprites="}, "--sprites wants a file name: "},
      {{"--icon="}, "--icon wants a file name: "},
      {{"--record-trace="}, "--record-trace wants a file name: "},
      {{"--record-trace", "t.trace", "--sprites", "a.png"}, "--record-trace goes with --scene N OUTPUT.png"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--seed", "3", "--out"}, "unknown argument: --out"},
      {{"--paint", "PaintSky"}, "--paint wants the file name of the picture after the list"},
      {{"--paint", "PaintSky", "--size", "64x48"}, "--paint wants the file name of the picture after the list"},
      {{"--paint", "PaintSky", "a.png", "--paint", "PaintMoon", "b.png"},
       "--paint given twice: put all the painters in one list"},
      {{"--paint", "Bogus", "a.png"}, "--paint: unknown painter 'Bogus' (item 1); --help lists the painters"},
      {{"--paint=PaintSky,", "a.png"}, "--paint: the list ends with a comma"},
      {{"--paint", "PaintSky=1.5", "a.png"},
       "--paint: argument 1 (kind) of PaintSky (item 1) is not a whole number: 1.5"},
  };
  for (const auto& c : cases) {
    const RenderParse p = Parse(c.args);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, c.error);
  }
}

TEST(RenderCommand, UsageErrorsExitWithTwo) {
  // Empty arguments parse without error, but RenderMain still ends with a usage error, as does a
  // seed with nothing to render.
  const std::vector<std::vector<std::string_view>> cases = {{"--what"}, {}, {"--seed", "5"}};
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RenderMain(args, out, err), kRenderUsage);
    EXPECT_NE(err.str().find("usage: hollowmere-render"), std::string::npos);
    // Usage errors go to err only; out stays empty.
    EXPECT_TRUE(out.str().empty());
  }
  std::ostringstream out, err;
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--help"}, out, err), kRenderOk);
  EXPECT_NE(out.str().find("--sprites"), std::string::npos);
  // Help lists each painter with its optional arguments in the form Name[=a:b:c].
  EXPECT_NE(out.str().find("PaintStars[=withMoon:StarsWholeSky:StarsHalfSky]"), std::string::npos);
}

TEST(RenderCommand, WritesTheSpritesPictureAndSaysWhere) {
  const std::filesystem::path path = TempPng("hollowmere_sprites_");
  // RenderAndRead appends the output path after --sprites.
  const PngDecodeResult png = RenderAndRead({"--size", "320x240", "--sprites"}, path);
  ASSERT_TRUE(png.ok) << png.error;
  // The landscape, four times enlarged, stands in the picture.
  EXPECT_GT(png.image.width, 200 * 4);
  EXPECT_GT(png.image.height, 150 * 4);
  std::filesystem::remove(path);

  // Missing folders are made; a folder that is a file cannot be, and the reason is given.
  const std::filesystem::path nested = path.parent_path() / (path.stem().string() + "_dir") / "sub" / "x.png";
  std::ostringstream out1, err1;
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--size", "16x16", "--sprites", nested.string()}, out1, err1),
            kRenderOk)
      << err1.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  // nested is now a file, so it cannot be a folder for y.png.
  const std::string blocked = (nested / "y.png").string();
  std::ostringstream out2, err2;
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--size", "16x16", "--sprites", blocked}, out2, err2),
            kRenderFailed);
  EXPECT_TRUE(err2.str().starts_with("cannot write " + blocked + ": ")) << err2.str();
  // Two levels up from nested is the "_dir" folder, which removes everything made here.
  std::filesystem::remove_all(nested.parent_path().parent_path());
}

TEST(RenderCommand, WritesTheSnowfallAndPreviewPictures) {
  struct Case {
    std::vector<std::string_view> args;
    const char* file;
    int width, height;
  } cases[] = {
      {{"--size", "160x120", "--snowfall", "sticky"}, "hollowmere_sticky_", 160, 120},
      {{"--size", "160x120", "--snowfall", "fine"}, "hollowmere_fine_", 160, 120},
      // The preview is written at its own size, whatever the host's area.
      {{"--size", "180x130", "--preview"}, "hollowmere_preview_", 152, 112},
      {{"--size", "1024x768", "--preview"}, "hollowmere_preview_", 152, 112},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = TempPng(c.file);
    const PngDecodeResult png = RenderAndRead(c.args, path);
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.image.width, c.width);
    EXPECT_EQ(png.image.height, c.height);
    // The picture's far corner is painted, not left black.
    EXPECT_NE(png.image.At(c.width - 1, c.height - 1), 0u);
    std::filesystem::remove(path);
  }
  std::ostringstream out, err;
  // An unknown snowfall kind is a usage error.
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--snowfall", "heavy", "x.png"}, out, err), kRenderUsage);
}

TEST(RenderCommand, PaintsTheListedPaintersOnABlackArea) {
  const std::filesystem::path path = TempPng("hollowmere_paint_");
  // PaintSky=3 passes 3 as the painter's first argument.
  const PngDecodeResult png = RenderAndRead({"--size", "64x48", "--paint", "PaintSky=3"}, path);
  ASSERT_TRUE(png.ok) << png.error;
  ASSERT_EQ(png.image.width, 64);
  ASSERT_EQ(png.image.height, 48);
  // Twilight: gradient row r is (r + 10, r + 60, r + 100), two pixels high, the first row
  // above the top edge; so pixel rows 0 and 1 show row 2, rows 10 and 11 show row 7.
  const struct {
    int y;
    std::uint8_t r, g, b;
  } rows[] = {{0, 12, 62, 102}, {11, 17, 67, 107}, {47, 35, 85, 125}};
  for (const auto& row : rows) {
    // Packed as 0x00RRGGBB, the form decoded pixels take.
    const std::uint32_t want = (std::uint32_t{row.r} << 16) | (std::uint32_t{row.g} << 8) | row.b;
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(png.image.pixels[static_cast<std::size_t>(row.y) * 64 + x], want) << "x " << x << " y " << row.y;
  }
  std::filesystem::remove(path);
}

// --scale paints the logical canvas (--size over the scale) and writes it at --size, each
// pixel a block, the remainder black bands split around it (the odd one right and below).
TEST(RenderCommand, ScaleWritesTheLogicalPictureInWholeBlocksWithCentredBands) {
  // Three painters, so scaled and logical renders are compared on a picture with varied content.
  const std::string list = "PaintSky=4,PaintMountains,PaintTreeline";
  const struct {
    std::string_view size, scale;
    int width, height;       // of the picture written
    // Logical canvas size, offset of the block area in the written picture, and block size in
    // pixels.
    int canvasWidth, canvasHeight, left, top, block;
  } cases[] = {
      {"103x78", "4", 103, 78, 25, 19, 1, 1, 4},
      {"64x49", "2", 64, 49, 32, 24, 0, 0, 2},
      {"100x90", "3", 100, 90, 33, 30, 0, 0, 3},
      // Automatic at 96 DPI: 2 from 1441 rows on.
      {"40x1442", "auto", 40, 1442, 20, 721, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " at " + std::string(c.scale));
    const std::filesystem::path big = TempPng("hollowmere_scaled_"), small = TempPng("hollowmere_logical_");
    const PngDecodeResult scaled = RenderAndRead({"--size", c.size, "--scale", c.scale, "--paint", list}, big);
    const std::string logicalSize = std::to_string(c.canvasWidth) + "x" + std::to_string(c.canvasHeight);
    // The reference is the same painter list rendered directly at the logical size.
    const PngDecodeResult logical = RenderAndRead({"--size", logicalSize, "--paint", list}, small);
    ASSERT_TRUE(scaled.ok && logical.ok);
    ASSERT_EQ(scaled.image.width, c.width);
    ASSERT_EQ(scaled.image.height, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Each written pixel maps back to a logical pixel by dividing by the block size; outside
        // the block area it must be black.
        const int cx = x - c.left, cy = y - c.top;
        const bool inPicture = cx >= 0 && cy >= 0 && cx < c.canvasWidth * c.block && cy < c.canvasHeight * c.block;
        const std::uint32_t want = inPicture ? logical.image.At(cx / c.block, cy / c.block) : 0u;
        ASSERT_EQ(scaled.image.At(x, y), want) << "x " << x << " y " << y;
      }
    std::filesystem::remove(big);
    std::filesystem::remove(small);
  }
  // Scales above 4 are rejected.
  const RenderParse bad = Parse({"--scale", "5"});
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "--scale wants a picture scale from 1 to 4, or auto: 5");
}

TEST(RenderCommand, APainterFailingAtRunTimeExitsWithOneAndWritesNothing) {
  const std::filesystem::path path = TempPng("hollowmere_overflow_");
  const std::string name = path.string();
  std::ostringstream out, err;
  // The snow field's next x, CLng(x + 0.1 x ScreenWidth), overflows 32 bits.
  EXPECT_EQ(RenderMain(std::vector<std::string_view>{"--size", "64x48", "--paint",
                                                     "PaintSnowGroundBox,PaintSnowfield=2147483647:10", name},
                       out, err),
            kRenderFailed);
  const std::string message = err.str();
  // rfind at position 0 tests for a prefix; the failing painter is named with its 1-based place in
  // the list.
  EXPECT_EQ(message.rfind("PaintSnowfield (item 2 of the list) failed: ", 0), 0u) << message;
  // The failure is reported on exactly one line.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
  // No partial picture is left behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace hm
