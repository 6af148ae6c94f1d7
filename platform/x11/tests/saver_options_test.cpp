// The native saver's command line, its settings file location, the one-run overrides and
// the XScreenSaver descriptor's options.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/picture_scale.h"
#include "host/saver.h"
#include "host/scene_load.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_saver.h"
#include "platform/x11/saver_options.h"
#include "platform/x11/server_dpi.h"
#include "platform/x11/settings_overrides.h"
#include "settings/display_settings.h"
#include "settings/scene_presets.h"
#include "settings/settings_keys.h"

namespace hm {
namespace {

// Builds views over the owned strings, which outlive the parse, and passes the environment value
// (standing for XSCREENSAVER_WINDOW) on only when it is set.
SaverOptionsParse Parse(const std::vector<std::string>& args, std::optional<std::string> env = std::nullopt) {
  std::vector<std::string_view> views(args.begin(), args.end());
  return ParseSaverArguments(views, env ? std::optional<std::string_view>(*env) : std::nullopt);
}

struct Accepted {
  std::vector<std::string> args;
  std::optional<std::string> env;  // XSCREENSAVER_WINDOW
  DrawTarget target;
  unsigned long windowId;
  std::optional<std::int32_t> scene, pause, draw;
  // Empty by default, so rows that do not give --scale need not name it.
  std::optional<std::int32_t> scale = std::nullopt;
};

TEST(SaverOptionsTest, AcceptedCommandLines) {
  // Each row: arguments, environment, expected target and window id, then scene, pause, draw and,
  // last, scale; an option not given stays an empty optional, and --scale auto comes out as 0.
  const Accepted cases[] = {
      {{}, {}, DrawTarget::StandaloneWindow, 0, {}, {}, {}},
      {{"--root"}, {}, DrawTarget::Root, 0, {}, {}, {}},
      {{"-root"}, {}, DrawTarget::Root, 0, {}, {}, {}},
      {{"--window-id", "0x1a00003"}, {}, DrawTarget::Window, 0x1a00003, {}, {}, {}},
      {{"-window-id", "12345"}, {}, DrawTarget::Window, 12345, {}, {}, {}},
      {{"--window-id", "0XFFFFFFFF"}, {}, DrawTarget::Window, 0xFFFFFFFF, {}, {}, {}},
      // XScreenSaver's way: --root, and the window to use in the environment.
      {{"--root"}, "0x400001", DrawTarget::Window, 0x400001, {}, {}, {}},
      {{}, "4194305", DrawTarget::Window, 4194305, {}, {}, {}},
      // An explicit window wins over --root and over the environment, in either order.
      {{"--window-id", "7", "--root"}, "9", DrawTarget::Window, 7, {}, {}, {}},
      {{"--root", "--window-id", "7"}, {}, DrawTarget::Window, 7, {}, {}, {}},
      {{"--scene", "0"}, {}, DrawTarget::StandaloneWindow, 0, 0, {}, {}},
      {{"--scene", "19", "--pause", "1", "--draw", "10"}, {}, DrawTarget::StandaloneWindow, 0, 19, 1, 10},
      {{"--scene", "random", "--pause", "60", "--draw", "1"}, {}, DrawTarget::StandaloneWindow, 0, kRandomSceneOverride,
       60, 1},
      {{"-scene", "4", "-root"}, {}, DrawTarget::Root, 0, 4, {}, {}},
      {{"--scale", "auto"}, {}, DrawTarget::StandaloneWindow, 0, {}, {}, {}, 0},
      {{"--scale", "1", "--root"}, {}, DrawTarget::Root, 0, {}, {}, {}, 1},
      {{"-scale", "4"}, {}, DrawTarget::StandaloneWindow, 0, {}, {}, {}, 4},
  };
  for (const Accepted& c : cases) {
    // The trace names the arguments and the environment, or (unset), so a failing row can be told
    // apart.
    SCOPED_TRACE(::testing::PrintToString(c.args) + " env " + c.env.value_or("(unset)"));
    const SaverOptionsParse p = Parse(c.args, c.env);
    // A failed parse ends the whole test at once, printing the parser's message.
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.target, c.target);
    // The window id is compared only for a window target.
    if (c.target == DrawTarget::Window) {
      EXPECT_EQ(p.options.windowId, c.windowId);
    }
    EXPECT_EQ(p.options.scene, c.scene);
    EXPECT_EQ(p.options.pause, c.pause);
    EXPECT_EQ(p.options.draw, c.draw);
    EXPECT_EQ(p.options.scale, c.scale);
    EXPECT_FALSE(p.options.help);
  }
  // Only --help sets help; every accepted row above leaves it false.
  EXPECT_TRUE(Parse({"--help"}).options.help);
}

// Each row pairs a command line that must fail with a piece of its message, found anywhere in the
// error text; an empty or non-numeric XSCREENSAVER_WINDOW fails too.
TEST(SaverOptionsTest, RejectedCommandLinesSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> env;
    std::string error;  // part of the message
  } cases[] = {
      {{"--scene", "20"}, {}, "--scene wants"},
      {{"--scene", "-1"}, {}, "--scene wants"},
      {{"--scene", "Random"}, {}, "--scene wants"},
      {{"--scene", "4x"}, {}, "--scene wants"},
      {{"--scene"}, {}, "--scene wants"},
      {{"--pause", "0"}, {}, "--pause wants"},
      {{"--pause", "61"}, {}, "--pause wants"},
      {{"--draw", "11"}, {}, "--draw wants"},
      {{"--draw", ""}, {}, "--draw wants"},
      {{"--scale", "0"}, {}, "--scale wants auto or a picture scale from 1 to 4"},
      {{"--scale", "5"}, {}, "--scale wants"},
      {{"--scale", "Auto"}, {}, "--scale wants"},
      {{"--scale"}, {}, "--scale wants"},
      {{"--window-id", "0"}, {}, "--window-id wants"},
      {{"--window-id", "0x"}, {}, "--window-id wants"},
      {{"--window-id", "0x100000000"}, {}, "--window-id wants"},
      {{"--window-id", "12abc"}, {}, "--window-id wants"},
      {{"--window-id", "-5"}, {}, "--window-id wants"},
      {{"--fullscreen"}, {}, "unknown option --fullscreen"},
      {{"root"}, {}, "unknown option root"},
      {{"--root"}, "", "XSCREENSAVER_WINDOW names no window"},
      {{"--root"}, "window", "XSCREENSAVER_WINDOW names no window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const SaverOptionsParse p = Parse(c.args, c.env);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
}

TEST(SettingsLocationTest, FollowsTheBaseDirectoryRules) {
  using O = std::optional<std::string_view>;
  // Each row: XDG_CONFIG_HOME and HOME, each possibly unset, and the path expected, or none.
  const struct {
    O xdg, home;
    std::optional<std::string> expected;
  } cases[] = {
      {"/cfg", "/home/ann", "/cfg/hollowmere/CONTROL.INI"},
      {"/cfg/", "/home/ann", "/cfg/hollowmere/CONTROL.INI"},
      {{}, "/home/ann", "/home/ann/.config/hollowmere/CONTROL.INI"},
      {"", "/home/ann", "/home/ann/.config/hollowmere/CONTROL.INI"},
      // A relative XDG_CONFIG_HOME is to be ignored.
      {"cfg", "/home/ann", "/home/ann/.config/hollowmere/CONTROL.INI"},
      {"/cfg", {}, "/cfg/hollowmere/CONTROL.INI"},
      // No absolute folder at all: no settings file, rather than one relative to the
      // folder the saver happened to start in.
      {{}, {}, {}},
      {{}, "", {}},
      {"cfg", "home/ann", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg.value_or("(unset)")) + " " + std::string(c.home.value_or("(unset)")));
    // The lookup takes the two variables as optional views, so unset and empty are different
    // inputs.
    const auto path = SettingsFileLocation(c.xdg, c.home);
    // A path must come back exactly when one is expected; the assertion stops before a missing one
    // is read.
    ASSERT_EQ(path.has_value(), c.expected.has_value());
    if (path) {
      EXPECT_EQ(path->string(), *c.expected);
    }
  }
}

// The general settings as the saver loads them through the overrides.
struct Loaded {
  std::int32_t scene;
  std::int16_t pause;
  std::int32_t draw;
  std::int16_t lastOwnEntry;
};

// Parses the arguments, reads the file (or none) through the overrides and lets IniInfo load a
// headless saver's settings, returning the four fields the checks compare; a failed parse is
// reported but still loads, with whatever options came back.
Loaded LoadThrough(ProfileStore* file, const std::vector<std::string>& args) {
  const SaverOptionsParse p = Parse(args);
  EXPECT_TRUE(p.ok) << p.error;
  OverriddenProfile profile(file, p.options);
  HeadlessHost host;
  Saver saver(host);
  saver.profile = &profile;
  IniInfo(saver);
  return {saver.settings.SceneIndex, saver.settings.PauseLength, saver.settings.DrawSpeed,
          saver.settings.LastOwnEntry};
}

TEST(SettingsOverridesTest, OptionsReplaceTheirKeysForOneRun) {
  MemoryProfile file;
  // ListCount 2 gives the file two user scenes, indexes 10 and 11, so the random index here is 12.
  file.keys = {{"SaverModule", "2"}, {"Pause", "30"}, {"Draw", "5"}, {"ListCount", "2"}};
  const struct {
    std::vector<std::string> args;
    Loaded expected;
  } cases[] = {
      {{}, {2, 30, 5, 2}},
      {{"--scene", "7"}, {7, 30, 5, 2}},
      {{"--scene", "10"}, {10, 30, 5, 2}},  // the second user scene of the file
      // Random is index ListCount + 10; so is a scene beyond the file's user scenes.
      {{"--scene", "random"}, {12, 30, 5, 2}},
      {{"--scene", "13"}, {12, 30, 5, 2}},
      {{"--pause", "1", "--draw", "10"}, {2, 1, 10, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Loaded l = LoadThrough(&file, c.args);
    EXPECT_EQ(l.scene, c.expected.scene);
    EXPECT_EQ(l.pause, c.expected.pause);
    EXPECT_EQ(l.draw, c.expected.draw);
    // No option touches ListCount, so lastOwnEntry stays 2 in every row.
    EXPECT_EQ(l.lastOwnEntry, c.expected.lastOwnEntry);
  }
  // Without a settings file the other keys keep their defaults.
  const Loaded none = LoadThrough(nullptr, {"--draw", "7"});
  EXPECT_EQ(none.scene, 10);  // the default: Random with no user scenes
  // Pause falls back to 10 when nothing sets it.
  EXPECT_EQ(none.pause, 10);
  EXPECT_EQ(none.draw, 7);
}

// --scale answers for the file's PixelScale; without it the file's value (or the
// default, automatic) holds. Monitors always comes from the file.
TEST(SettingsOverridesTest, ScaleOptionReplacesThePixelScaleKey) {
  MemoryProfile file;
  // The file's Monitors=0 shows as false in the second field of the expected settings; without the
  // file that field is true, whatever --scale says.
  file.keys = {{"PixelScale", "3"}, {"Monitors", "0"}};
  const struct {
    std::vector<std::string> args;
    bool withFile;
    DisplaySettings expected;
  } cases[] = {
      {{}, true, {3, false}},
      {{"--scale", "auto"}, true, {0, false}},
      {{"--scale", "2"}, true, {2, false}},
      {{}, false, {0, true}},
      {{"--scale", "4"}, false, {4, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    OverriddenProfile profile(c.withFile ? &file : nullptr, Parse(c.args).options);
    EXPECT_EQ(ReadDisplaySettings(profile), c.expected);
  }
}

TEST(ServerDpiTest, XftDpiWinsOverTheScreensMillimetres) {
  const struct {
    std::string_view resources;
    // None where the resource is missing, unreadable, zero, or under a longer key.
    std::optional<int> xft;
  } resources[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 96.6", 97},
      {"Xft.dpi:\t120\r\n", 120},
      {"Xcursor.size:\t24\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpix:\t192\n", std::nullopt},
      {"", std::nullopt},
  };
  // The 96.6 row has no final newline, so its last line is read without one; the 120 row ends in
  // \r\n, which trimming removes.
  for (const auto& r : resources) {
    SCOPED_TRACE(std::string(r.resources));
    EXPECT_EQ(XftDpi(r.resources), r.xft);
  }
  // 2160 rows over 340 mm is 161 DPI; 1080 over 286 mm (a 24-inch monitor) is 96.
  EXPECT_EQ(ServerDpi(std::nullopt, 2160, 340), 161);
  EXPECT_EQ(ServerDpi(std::nullopt, 1080, 286), 96);
  // Xft.dpi wins even where the millimetres would give another figure.
  EXPECT_EQ(ServerDpi(192, 1080, 286), 192);
  EXPECT_EQ(ServerDpi(std::nullopt, 1080, 0), 96);  // a server that knows no size
  // What the automatic scale makes of it: 3840 x 2160 gets 2 either way.
  EXPECT_EQ(PictureScale(0, ServerDpi(std::nullopt, 2160, 340), 2160), 2);
  EXPECT_EQ(PictureScale(0, ServerDpi(192, 1080, 286), 1080), 2);
  // Same height, 144 DPI instead of 192: the automatic scale stays at 1.
  EXPECT_EQ(PictureScale(0, ServerDpi(144, 1080, 286), 1080), 1);
}

TEST(SettingsOverridesTest, TextReadsAndWritesGoToTheFile) {
  MemoryProfile file;
  file.keys = {{"Names", "Mine^"}, {"Pause", "30"}};
  OverriddenProfile profile(&file, Parse({"--pause", "4"}).options);
  EXPECT_EQ(profile.ReadString("Names", ""), "Mine^");
  // An overridden key matches in any case and answers with the option as text, not the file's 30.
  EXPECT_EQ(profile.ReadString("pause", "10"), "4");
  EXPECT_TRUE(profile.WriteString("Tip", "1"));
  // The write reaches the file's own map.
  EXPECT_EQ(file.keys["Tip"], "1");
  // With no file and no options, reads give their defaults and writes fail.
  OverriddenProfile noFile(nullptr, {});
  EXPECT_EQ(noFile.ReadWholeString("Names", "x"), "x");
  EXPECT_FALSE(noFile.WriteString("Tip", "1"));
}

// Every choice the descriptor offers XScreenSaver's settings dialog is a command line the
// program accepts, and the scene choices name the scenes they say.
TEST(SaverDescriptorTest, EveryChoiceIsAnAcceptedCommandLine) {
  // The descriptor's path comes from the HOLLOWMERE_X11_DESCRIPTOR macro; the test stops if it
  // cannot be opened.
  std::ifstream in(HOLLOWMERE_X11_DESCRIPTOR);
  ASSERT_TRUE(in) << HOLLOWMERE_X11_DESCRIPTOR;
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<std::vector<std::string>> commandLines;
  // Splits on whitespace into argument words; quotes get no special treatment.
  auto words = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string w; s >> w;) out.push_back(w);
    return out;
  };
  // Every arg-set attribute value is one command line.
  const std::regex argSet(R"re(arg-set="([^"]*)")re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), argSet); it != std::sregex_iterator(); ++it)
    commandLines.push_back(words((*it)[1]));
  // Sliders: their lowest, highest and default values.
  const std::regex slider(R"re(<number[^>]*arg="([^"]*)"[^>]*low="(\d+)"[^>]*high="(\d+)"[^>]*default="(\d+)")re");
  int sliders = 0;
  // sliders counts the matches as the loop goes, for the check below.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), slider); it != std::sregex_iterator(); ++it, ++sliders)
    for (int v = 2; v <= 4; ++v)
      commandLines.push_back(words(std::regex_replace((*it)[1].str(), std::regex("%"), (*it)[v].str())));
  EXPECT_EQ(sliders, 2);  // drawing speed and pause
  const std::regex command(R"re(<command arg="([^"]*)")re");
  std::smatch m;
  // The first command element's arg is parsed as one more command line.
  ASSERT_TRUE(std::regex_search(xml, m, command));
  commandLines.push_back(words(m[1]));

  std::vector<std::int32_t> scenes, scales;
  // Scenes and scales are collected in the order the choices appear in the file; slider lines set
  // neither.
  for (const auto& line : commandLines) {
    SCOPED_TRACE(::testing::PrintToString(line));
    const SaverOptionsParse p = Parse(line);
    // Each choice must parse; a failure stops the test with the offending line traced.
    ASSERT_TRUE(p.ok) << p.error;
    if (p.options.scene) scenes.push_back(*p.options.scene);
    if (p.options.scale) scales.push_back(*p.options.scale);
  }
  // So the scene choices run 0 to 8 then random, and --scale auto parses as 0, ahead of 1 to 4.
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, kRandomSceneOverride}));
  EXPECT_EQ(scales, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  // Each scene name must appear as an exact _label value.
  for (const char* name : {"Cabin Retreat", "Sub-Zero", "Winter Holiday", "Fencescape", "Solstice", "Quick-Freeze",
                           "Snowfield", "The Fir Tree", "Snowman", "Random"})
    EXPECT_NE(xml.find(std::string("_label=\"") + name + "\""), std::string::npos) << name;
}

// The ranges and the scene list written in the usage, the option errors and the
// XScreenSaver descriptor are the ones the settings dialog has.
TEST(SaverOptions, TextsAndTheDescriptorShowTheDialogsRangesAndScenes) {
  const std::string usage = SaverUsage();
  // The usage lists each built-in scene as its index, a space and its name.
  for (int i = 0; i < kBuiltInSceneCount; ++i) {
    const std::string item = std::to_string(i) + " " + kBuiltInSceneNames[static_cast<std::size_t>(i)];
    EXPECT_NE(usage.find(item), std::string::npos) << item;
  }
  // The range lines are built from the range constants, so a limit changed there and not in the
  // text fails here.
  for (const std::string& line : {"seconds the finished picture stands, " + std::to_string(range::PauseMin) +
                                      " to " + std::to_string(range::PauseMax),
                                  "drawing speed, " + std::to_string(range::DrawMin) + " (fast) to " +
                                      std::to_string(range::DrawMax) + " (slow)"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  std::istringstream lines(usage);
  // No usage line may pass 90 characters.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;

  const struct {
    const char* value;
    std::string error;
  } beyond[] = {{"--pause", "--pause wants seconds from " + std::to_string(range::PauseMin) + " to " +
                                std::to_string(range::PauseMax)},
                {"--draw", "--draw wants a drawing speed from " + std::to_string(range::DrawMin) + " (fast) to " +
                               std::to_string(range::DrawMax) + " (slow)"}};
  for (const auto& b : beyond) {
    // 0 lies outside both ranges, so each error must begin with the range wording.
    const SaverOptionsParse p = Parse({b.value, "0"});
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.error.starts_with(b.error)) << p.error;
  }

  std::ifstream in(HOLLOWMERE_X11_DESCRIPTOR);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only sliders whose arg is an option followed by " %" count; each maps its option to its low
  // and high.
  const std::regex slider(R"re(<number[^>]*arg="(--\w+) %"[^>]*low="(\d+)"[^>]*high="(\d+)")re");
  std::map<std::string, std::pair<int, int>> sliders;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), slider); it != std::sregex_iterator(); ++it)
    sliders[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
  // A missing slider maps to (0, 0) through operator[], and fails these checks.
  EXPECT_EQ(sliders["--pause"], std::make_pair(range::PauseMin, range::PauseMax));
  EXPECT_EQ(sliders["--draw"], std::make_pair(range::DrawMin, range::DrawMax));
}

}  // namespace
}  // namespace hm
