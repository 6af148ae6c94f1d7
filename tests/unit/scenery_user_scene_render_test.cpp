/*
 * Renders scenes headlessly from a settings file's text and checks the outcome: the run's ok flag,
 * its error text, the tick count and the finished picture. Ini builds that text, Render feeds it
 * with a fixed seed to RenderScene, and TempFile names scratch paths for the command-line tests
 * that go through RenderMain. The cases cover argument parsing for --ini and --scene, user scenes
 * the file holds or lacks, UTF-16 and malformed files, the file's own pause and sky, unreadable
 * files, every file of the test data, and recording a drawing trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "painter_test_support.h"
#include "platform/headless/render_options.h"
#include "platform/headless/scene_render.h"
#include "scenery/sky.h"
#include "settings/text_encoding.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A settings file's text with the given keys in the saver's section.
std::string Ini(const std::map<std::string, std::string>& keys) {
  // The section header and CRLF line ends follow a saver settings file; keys come out in the map's
  // sorted order, not the order they were written in.
  std::string text = "[Screen Saver.Hollowmere]\r\n";
  for (const auto& [k, v] : keys) text += k + "=" + v + "\r\n";
  return text;
}

// Seed 5 is fixed so equal scene and settings give the same picture and tick count; an empty
// optional means no settings file at all.
SceneRenderResult Render(std::int32_t scene, std::optional<std::string> settings, int w = 160, int h = 120) {
  SceneRenderOptions o;
  o.clientWidth = w;
  o.clientHeight = h;
  o.scene = scene;
  o.seed = 5;
  o.settings = std::move(settings);
  return RenderScene(o);
}

// The random number in the name keeps separate runs apart; nothing is created at the path.
fs::path TempFile(const std::string& stem, const std::string& ext) {
  return fs::temp_directory_path() / (stem + std::to_string(std::random_device{}()) + ext);
}

TEST(UserSceneRenderArguments, IniGoesWithScene) {
  const struct {
    std::vector<std::string_view> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"--ini", "c.ini", "--scene", "9", "a.png"}, ""},
      {{"--scene", "18", "a.png", "--ini=c.ini"}, ""},
      {{"--ini", "c.ini", "--scene", "3", "a.png"}, ""},
      {{"--scene", "9", "a.png"}, "--scene 9 is a user scene: give the settings file that holds it with --ini FILE"},
      {{"--ini", "c.ini"}, "--ini goes with --scene N OUTPUT.png"},
      {{"--ini=", "--scene", "9", "a.png"}, "--ini wants the name of a settings file: "},
      {{"--ini", "c.ini", "--scene", "19", "a.png"},
       "--scene wants a scene from 0 to 18 (9 and above: user scenes, with --ini), then a file name: 19"},
  };
  for (const auto& c : cases) {
    const RenderParse p = ParseRenderArguments(c.args);
    // The error string doubles as the verdict: an empty one means the arguments must be accepted.
    EXPECT_EQ(p.ok, c.error.empty()) << c.error;
    EXPECT_EQ(p.error, c.error);
    if (p.ok) {
      // Every accepted case carries c.ini, whether written as two words or with "=", and before or
      // after --scene.
      EXPECT_EQ(p.options.iniPath, "c.ini");
    }
  }
}

// The scene is shown with the file's settings; a user scene the file does not hold, or a
// user scene without a file, is an error; a file the saver cannot make sense of gives the
// defaults, as it does in the saver.
TEST(UserSceneRender, ScenesWithTheSettingsOfAFile) {
  // ListCount 0 gives the file a single user scene, 9, so asking it for scene 10 fails with "9 to
  // 9".
  const std::string threeFirs = Ini({{"ListCount", "0"}, {"AllOptsB", "0"}, {"AllOptsG", "1"}, {"AllOptsFir", "3"},
                                     {"AllOptsC0", "00100000000000"}, {"Pause", "1"}});
  const struct {
    const char* name;
    std::int32_t scene;
    std::optional<std::string> settings;
    bool ok;
    int ticks;
    std::string error;
  } cases[] = {
      {"three firs", 9, threeFirs, true, 3, ""},
      {"second entry", 10,
       Ini({{"ListCount", "1"}, {"AllOptsB", "02"}, {"AllOptsG", "14"}, {"AllOptsLeaf", "02"}, {"AllOptsBirch", "31"}}),
       true, 2, ""},
      {"second entry of a UTF-16 file", 10,
       "\xFF\xFE" + Utf8ToUtf16(Ini({{"ListCount", "1"}, {"AllOptsB", "02"}, {"AllOptsG", "14"}, {"AllOptsLeaf", "02"},
                                     {"AllOptsBirch", "31"}}),
                                Utf16Order::LittleEndian),
       true, 2, ""},
      {"built-in scene with a file", 0, threeFirs, true, 2, ""},
      {"no section", 9, std::string("SaverModule=9\nAllOptsFir=3\n"), true, 1, ""},
      {"garbage", 9, std::string("\x01\xff[Screen Saver.Hollowmere\r\n==\r\nListCount=abc\r\nAllOptsG=x\r\n\0\0", 55),
       true, 1, ""},
      {"values out of range", 9,
       Ini({{"ListCount", "-4"}, {"AllOptsG", "9"}, {"AllOptsS", "8"}, {"AllOptsFir", "7"}, {"Pause", "0"},
            {"SnowSpeeds", "-5>-5>-5>-5>-5>-5>-5>-5>-5>-5>"}}),
       true, 3, ""},
      {"entry beyond the list", 10, threeFirs, false, 0,
       "no scene 10: the settings file holds user scenes 9 to 9"},
      {"user scene without a file", 9, std::nullopt, false, 0,
       "scene 9 is a user scene: give the settings file that holds it with --ini FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SceneRenderResult run = Render(c.scene, c.settings);
    EXPECT_EQ(run.ok, c.ok) << run.error;
    EXPECT_EQ(run.error, c.error);
    // Tick counts only mean something for a run that succeeded, so failing cases skip them.
    if (c.ok) {
      EXPECT_EQ(run.ticks, c.ticks);
    }
  }
}

// The file's own "Pause" and choices count: a plain pause two seconds longer, and the sky
// the file asks for.
TEST(UserSceneRender, TheFilesPauseAndSkyAreUsed) {
  // The three files differ only in Pause and in the options string, whose eighth character is the
  // one set in the file the test calls day.
  auto scene = [](const char* pause, const char* options) {
    return Ini({{"ListCount", "0"}, {"AllOptsB", "2"}, {"AllOptsG", "0"}, {"AllOptsS", "3"}, {"AllOptsC0", options},
                {"AllOptsBirch", "1"}, {"Pause", pause}});
  };
  const SceneRenderResult night1 = Render(9, scene("1", "00000000000000"));
  const SceneRenderResult night3 = Render(9, scene("3", "00000000000000"));
  const SceneRenderResult day = Render(9, scene("1", "00000001000000"));
  ASSERT_TRUE(night1.ok && night3.ok && day.ok);
  // Pause 3 against Pause 1 should add exactly two virtual seconds; the 0.02 allows for rounding
  // in the clock.
  EXPECT_NEAR(night3.virtualSeconds - night1.virtualSeconds, 2.0, 0.02);
  // Painting kSkyTwilight alone on a bare 160 x 120 painter gives the reference pixel for the day
  // scene's top row.
  PainterSaver twilight(160, 120, 1);
  PaintSky(twilight.saver, kSkyTwilight);
  // The night file's top-centre pixel is 0, plain black.
  EXPECT_EQ(night1.picture.GetPixel(80, 0), 0u);  // black night
  EXPECT_EQ(day.picture.GetPixel(80, 0), twilight.saver.form.GetPixel(80, 0));
}

// hollowmere-render --ini: a file that cannot be read (missing, or a folder) fails with one
// line and without writing a picture.
TEST(UserSceneRender, UnreadableFileFails) {
  const fs::path png = TempFile("hm-user-scene", ".png");
  // A folder with an .ini name is a path that exists but cannot be read as a file; the other path
  // in the loop does not exist at all.
  const fs::path folder = TempFile("hm-folder", ".ini");
  fs::create_directory(folder);
  const std::string pngName = png.string();
  for (const std::string& ini : {TempFile("hm-missing", ".ini").string(), folder.string()}) {
    SCOPED_TRACE(ini);
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {"--size", "64x48", "--ini", ini, "--scene", "9", pngName};
    EXPECT_EQ(RenderMain(args, out, err), kRenderFailed);
    EXPECT_EQ(err.str(), "--ini: cannot read " + ini + "\n");
    // The failure comes before any output, so the picture file must not appear.
    EXPECT_FALSE(fs::exists(png));
  }
  // The folder is removed only after both cases have run.
  fs::remove(folder);
}

// Every user-scene file of the test data renders as the scene it describes.
TEST(UserSceneRender, TestDataFilesRender) {
  // Expected ticks by file stem; an unknown file fails the lookup below, and the count check at
  // the end catches entries whose file is gone.
  const std::map<std::string, int> ticks = {
      {"blink-holiday-trees", 2},        {"empty-night", 1},          {"holiday-tree-cabin", 2},
      {"mountain-day-fence-snowman", 2}, {"rolling-snow-three-firs-fence", 3}, {"solstice-dawn-cabin", 2},
      {"solstice-night-plain", 1},       {"solstice-night-stars", 2}, {"sunset-rolling-leaf-tree", 1},
      {"tempest-fluffy-clouds", 2},      {"twilight-mountain-cabin", 1}, {"whiteout-treeline-poplars", 3},
  };
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(HOLLOWMERE_TEST_DATA_DIR) / "user-scenes")) {
    if (entry.path().extension() != ".ini") continue;
    ++files;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    // Binary mode hands byte order marks and CRLF to the parser unchanged.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SceneRenderResult run = Render(9, text);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_TRUE(ticks.count(name)) << "a file the table does not know";
    EXPECT_EQ(run.ticks, ticks.at(name));
  }
  // Stems in one folder are unique and each one was found in the table, so equal counts mean every
  // entry was used.
  EXPECT_EQ(files, static_cast<int>(ticks.size()));
}

// Recording a scene's drawing calls leaves the picture as it is, and the trace reads back,
// starting at the drawing area's size.
TEST(SceneTrace, RecordingLeavesThePictureAndReadsBack) {
  SceneRenderOptions o;
  o.clientWidth = 160;
  o.clientHeight = 120;
  o.scene = 5;
  o.seed = 1;
  const SceneRenderResult plain = RenderScene(o);
  std::ostringstream text;
  // The second run repeats the same options and seed, adding only the trace stream.
  o.trace = &text;
  const SceneRenderResult recorded = RenderScene(o);
  ASSERT_TRUE(plain.ok && recorded.ok) << plain.error << recorded.error;
  ASSERT_EQ(recorded.picture.Width(), plain.picture.Width());
  ASSERT_EQ(recorded.picture.Height(), plain.picture.Height());
  // 160 x 120 is the size set above, so every pixel of both pictures is compared.
  EXPECT_TRUE(std::equal(plain.picture.Pixels(), plain.picture.Pixels() + 160 * 120, recorded.picture.Pixels()));
  std::istringstream in(text.str());
  std::vector<TraceCall> calls;
  std::string error;
  ASSERT_TRUE(ReadCanvasTrace(in, calls, error)) << error;
  ASSERT_GT(calls.size(), 1u);
  // The trace opens with a Size call carrying the width and height of the drawing area.
  EXPECT_EQ(calls[0].kind, TraceCall::Kind::Size);
  EXPECT_EQ(calls[0].v[0], 160);
  EXPECT_EQ(calls[0].v[1], 120);
}

}  // namespace
}  // namespace hm
