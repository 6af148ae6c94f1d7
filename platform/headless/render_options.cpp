/*
 * Turns hollowmere-render's command line into RenderOptions and runs the jobs it asks for.
 * Options() is a table of flags, each with a lambda that stores and checks its value.
 * ParseRenderArguments walks the arguments, taking values either after '=' or from the next
 * argument, and handles --paint, --scene and --snowfall apart because they also take a file name.
 * It then rejects flags given without the ones they depend on. RunRender does the jobs in a fixed
 * order (icon, sprites, snowfall, preview, paint, film, scene) and stops at the first failure.
 * RenderMain joins the two.
 */
#include "platform/headless/render_options.h"
#include "platform/headless/snow_render.h"
#include "animation/preview.h"
#include "host/picture_scale.h"
#include "host/runtime_error.h"
#include "host/saver_window.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

#include "platform/headless/film.h"
#include "platform/headless/headless_saver.h"
#include "platform/headless/icon_file.h"
#include "platform/headless/paint_list.h"
#include "platform/headless/png.h"
#include "platform/headless/scene_render.h"
#include "platform/headless/sprite_board.h"
#include "settings/settings_keys.h"
#include "surface/scale_blocks.h"
#include "settings/file_bytes.h"

namespace hm {
namespace {

// Milliseconds of the preview's virtual clock after which its host unloads it.
constexpr std::int64_t kPreviewRenderMs = 5000;
// User scenes are settings indexes 9 to 18 (ten entries at most).
constexpr std::uint64_t kLastUserScene = 18;

// from_chars takes no sign or leading space, and the whole text must be used, so "12x" and "-1"
// fail; values too big for 64 bits report out of range and fail too.
bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x' or 'X': "1024x768" gives 1024 and 768, while "x768" fails on the empty
// width. The bounds are checked on the 64-bit values before narrowing to int.
bool ParseSize(std::string_view text, int& width, int& height) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  if (w < kMinRenderSize || h < kMinRenderSize || w > kMaxRenderSize || h > kMaxRenderSize)
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The picture at the device size: each canvas pixel a block of the scale, the rest black.
RgbImage Shown(const Canvas& canvas, const ScaledArea& area, int width, int height) {
  // At scale 1 with a canvas already the device size, the canvas is copied as it is.
  if (area.scale == 1 && canvas.Width() == width && canvas.Height() == height) return RgbImage::FromCanvas(canvas);
  RgbImage image(width, height, 0);
  const Rect enlarged{0, 0, canvas.Width() * area.scale, canvas.Height() * area.scale};
  // ScaleBlocks writes the enlarged canvas into the black picture, starting at row area.top and
  // column area.left, with a row stride of the full width. For a width of 1000, top 4 and left 6,
  // the first pixel written is index 4*1000 + 6 = 4006.
  ScaleBlocks(canvas, area.scale, enlarged,
              image.pixels.data() + std::size_t(area.top) * std::size_t(width) + std::size_t(area.left),
              std::size_t(width));
  return image;
}

// Seconds with an optional fraction ("2", "0.5") into whole milliseconds, within the limits.
bool ParseSecondsAsMs(std::string_view text, std::int64_t lowMs, std::int64_t highMs, std::int64_t& ms) {
  double seconds = 0;
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The test !(seconds >= 0) also rejects NaN. "inf" parses but fails the upper bound below.
  if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= 0)) return false;
  // Adding 0.5 before truncation rounds half up: "0.1" gives 100.5, stored as 100.
  const double rounded = seconds * 1000.0 + 0.5;
  // The upper test allows anything that truncates to highMs. With a high of 60000, "60" (60000.5)
  // passes and "60.001" (60001.5) fails; with a low of 100, "0.09" (90.5) fails.
  if (rounded < static_cast<double>(lowMs) || rounded >= static_cast<double>(highMs) + 1) return false;
  ms = static_cast<std::int64_t>(rounded);
  return true;
}

// Used both for a bad --scene number and, at the end of parsing, for a scene given with neither a
// picture nor a film.
constexpr std::string_view kSceneValueError =
    "--scene wants a scene from 0 to 18 (9 and above: user scenes, with --ini), then a file name";

// A film's frames: from a tenth of a second to a minute of the saver's clock apart.
constexpr std::int64_t kMinFilmEveryMs = 100;
constexpr std::int64_t kMaxFilmEveryMs = 60000;

// One command-line flag. The name is matched exactly, after any "=value" has been cut off.
// valueError leads the message, followed by ": " and the rejected value; it is empty for --paint
// and --help, whose apply never fails.
struct OptionRow {
  std::string_view name;
  bool takesValue;
  // Stores the value; false when it is not acceptable.
  std::function<bool(RenderOptions&, std::string_view)> apply;
  std::string_view valueError;
};

// Built once, on the first call, as a function-local static. Some lambdas store the value before
// checking it, which does no harm because parsing stops on the first false.
const std::vector<OptionRow>& Options() {
  static const std::vector<OptionRow> rows = {
      {"--size", true,
       [](RenderOptions& o, std::string_view v) { return ParseSize(v, o.width, o.height); },
       "--size wants WIDTHxHEIGHT, each from 16 to 8192"},
      {"--scale", true,
       [](RenderOptions& o, std::string_view v) {
         std::uint64_t n = 0;
         if (v == "auto") {
           // 0 stands for auto; RunRender resolves it through PictureScale.
           o.scale = 0;
           return true;
         }
         if (!ParseUnsigned(v, n) || n < 1 || n > std::uint64_t(range::PixelScaleMax)) return false;
         o.scale = int(n);
         return true;
       },
       "--scale wants a picture scale from 1 to 4, or auto"},
      {"--seed", true,
       [](RenderOptions& o, std::string_view v) {
         // The seed must stay below HeadlessSaver::kSeedLimit.
         return ParseUnsigned(v, o.seed) && o.seed < HeadlessSaver::kSeedLimit;
       },
       "--seed wants a whole number from 0 to 86399999"},
      {"--sprites", true,
       [](RenderOptions& o, std::string_view v) {
         o.spritesPath = std::string(v);
         return !v.empty();
       },
       "--sprites wants a file name"},
      {"--snowfall", true,
       [](RenderOptions& o, std::string_view v) {
         o.snowfallKind = std::string(v);
         // The text is kept as given; RunRender parses it again and also prints it.
         return ParseSnowfallKind(v).has_value();
       },
       "--snowfall wants sticky or fine, then a file name"},
      {"--preview", true,
       [](RenderOptions& o, std::string_view v) {
         o.previewPath = std::string(v);
         return !v.empty();
       },
       "--preview wants a file name"},
      {"--scene", true,
       [](RenderOptions& o, std::string_view v) {
         std::uint64_t n = 0;
         // Checked against 18 before narrowing; the end checks treat a negative scene as none
         // given.
         if (!ParseUnsigned(v, n) || n > kLastUserScene) return false;
         o.scene = static_cast<std::int32_t>(n);
         return true;
       },
       kSceneValueError},
      {"--ini", true,
       [](RenderOptions& o, std::string_view v) {
         o.iniPath = std::string(v);
         return !v.empty();
       },
       "--ini wants the name of a settings file"},
      {"--record-trace", true,
       [](RenderOptions& o, std::string_view v) {
         o.tracePath = std::string(v);
         return !v.empty();
       },
       "--record-trace wants a file name"},
      {"--icon", true,
       [](RenderOptions& o, std::string_view v) {
         o.iconPath = std::string(v);
         return !v.empty();
       },
       "--icon wants a file name"},
      {"--film", true,
       [](RenderOptions& o, std::string_view v) {
         o.filmPath = std::string(v);
         return !v.empty();
       },
       "--film wants a file name"},
      {"--every", true,
       [](RenderOptions& o, std::string_view v) {
         // Set even when the value is rejected, so the end check for --every without --film sees
         // that it was given.
         o.everyGiven = true;
         return ParseSecondsAsMs(v, kMinFilmEveryMs, kMaxFilmEveryMs, o.filmEveryMs);
       },
       "--every wants seconds from 0.1 to 60"},
      // The list is parsed by the argument loop, which also takes the file after it.
      {"--paint", true, [](RenderOptions&, std::string_view) { return true; }, ""},
      {"--help", false, [](RenderOptions& o, std::string_view) { return o.help = true; }, ""},
  };
  return rows;
}

}  // namespace

// The short form, printed after a parse error or when there is nothing to do.
std::string RenderSynopsis() {
  return "usage: hollowmere-render [--size WIDTHxHEIGHT] [--scale N|auto] [--seed N] [--sprites OUTPUT.png]\n"
         "                         [--snowfall sticky|fine OUTPUT.png] [--preview OUTPUT.png]\n"
         "                         [--paint LIST OUTPUT.png] [--ini FILE] [--scene N OUTPUT.png]\n"
         "                         [--record-trace FILE] [--icon OUTPUT.ico]\n"
         "                         [--scene N --film OUTPUT.webp [--every SECONDS]]\n"
         "  hollowmere-render --help  explains the options and lists the painters\n";
}

// The full text for --help, with the painter list from PainterHelp appended.
std::string RenderUsage() {
  return "usage: hollowmere-render [--size WIDTHxHEIGHT] [--scale N|auto] [--seed N] [--sprites OUTPUT.png]\n"
         "                         [--snowfall sticky|fine OUTPUT.png] [--preview OUTPUT.png]\n"
         "                         [--paint LIST OUTPUT.png] [--ini FILE] [--scene N OUTPUT.png]\n"
         "                         [--record-trace FILE] [--icon OUTPUT.ico]\n"
         "                         [--scene N --film OUTPUT.webp [--every SECONDS]]\n"
         "  --size WIDTHxHEIGHT  client size of the saver window (default 1024x768)\n"
         "  --scale N|auto       picture scale (default 1, actual pixels): --scene, --snowfall\n"
         "                       and --paint paint on a canvas of --size over N and write it\n"
         "                       at --size, each pixel an N x N block, the rest black bands;\n"
         "                       auto: the saver's automatic scale at 96 DPI (2 at 3840x2160)\n"
         "  --seed N             random seed, 0 to 86399999 (default 1): the same seed\n"
         "                       paints the same picture\n"
         "  --sprites FILE.png   write the four sprite sheets and the preview landscape,\n"
         "                       enlarged, with their masks and drawn over dark and light\n"
         "  --snowfall KIND FILE.png  paint a dark scene, let a sticky or fine snowfall run\n"
         "                       to its end and write what stays on the screen\n"
         "  --preview FILE.png   the preview shown in the Display settings: the landscape\n"
         "                       with snow falling, after 5 seconds, at the preview's\n"
         "                       own size of 152 x 112 whatever --size says\n"
         "  --paint LIST FILE.png  call painters by name, in order, on a black drawing area\n"
         "                       and write it; LIST is NAME[=ARG:ARG...],NAME... with whole\n"
         "                       numbers, e.g. --paint PaintSky=3,PaintMountains,PaintTreeline\n"
         "  --scene N FILE.png   one repetition of scene N (0 Cabin Retreat, 1 Sub-Zero,\n"
         "                       2 Winter Holiday, 3 Fencescape, 4 Solstice, 5 Quick-Freeze,\n"
         "                       6 Snowfield, 7 The Fir Tree, 8 Snowman) as the saver paints\n"
         "                       it, end phase included, just before the screen clears;\n"
         "                       9 and above: the user scenes of the --ini file\n"
         "  --ini FILE           show --scene with the settings of this CONTROL.INI file\n"
         "                       (section [Screen Saver.Hollowmere]): its user scenes, snow\n"
         "                       and pause; a value it cannot read takes its default\n"
         "  --record-trace FILE  write every drawing call of --scene on the saver's canvas\n"
         "                       to FILE, a canvas trace (see surface/canvas_trace.h)\n"
         "  --icon FILE.ico      the program icon, 16, 32, 48 and 256 pixels square\n"
         "  --film FILE.webp     with --scene N (its picture file may then be left out): the\n"
         "                       repetition as an animated WebP, from the first stroke to\n"
         "                       the screen clearing, with the saver's default pause of 10 s\n"
         "                       (or the --ini file's), each frame played for 0.1 s\n"
         "  --every SECONDS      a film frame every SECONDS of the saver's clock, 0.1 to 60\n"
         "                       (default 1)\n"
         "  --help               show this text\n"
         "\n"
         "Painters for --paint and their arguments, given in order after '=' and separated\n"
         "by ':' (PaintStars=1:0:1). Arguments left out at the end take the defaults below,\n"
         "the values the scene scripts pass, where W and H are the drawing area's largest x\n"
         "and y, HW and HH their halves and R a random fraction from 0 to 1, rounded to a\n"
         "whole number. An argument named like a scene flag (StarsWholeSky, StarsHalfSky,\n"
         "DaySky, FirMode, DeepDrifts, DeadLeaves) sets that flag, 0 or 1, for the one call.\n"
         "Tufts and drifts use the birch's leaf size, 22 and 20.\n"
         "Sky kinds: 0 Dawn, 1 Daylight, 2 Sunset, 3 Twilight, 4 Tempest, 5 Whiteout;\n"
         "leaf kinds: 0 green, 1 autumn, 2 pale; tree kinds: 0 Birch, 1 Fir, 2 Leaf, 3 Poplar,\n"
         "4 Holiday.\n" +
         PainterHelp();
}

// Example: "--size=800x600 --scene 3 out.png" sets the size from the inline value, takes "3" as
// the scene and "out.png" as its picture. The first error returns with ok still false.
RenderParse ParseRenderArguments(std::span<const std::string_view> args) {
  RenderParse result;
  bool paintSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view value;
    bool inlineValue = false;
    // Only arguments starting with "--" are split, and only at the first '=', so
    // "--paint=PaintSky=3" keeps "PaintSky=3" as the list.
    if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& r : Options())
      if (r.name == arg) row = &r;
    // A stray word that is not a flag, such as a file name in the wrong place, is also reported
    // here.
    if (row == nullptr) {
      result.error = "unknown argument: " + std::string(args[i]);
      return result;
    }
    if (row->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(row->name) + " needs a value";
        return result;
      }
      // The next argument is taken as the value, even if it starts with "--".
      value = args[++i];
    } else if (!row->takesValue && inlineValue) {
      result.error = std::string(row->name) + " takes no value";
      return result;
    }
    // --paint bypasses its row's apply: the list is parsed here, and a following file name is
    // required. A second --paint is refused rather than merged.
    if (row->name == "--paint") {
      if (paintSeen) {
        result.error = "--paint given twice: put all the painters in one list";
        return result;
      }
      paintSeen = true;
      PaintListParse list = ParsePaintList(value);
      if (!list.ok) {
        result.error = "--paint: " + list.error;
        return result;
      }
      result.options.paintCalls = std::move(list.calls);
      // The file name must be present, non-empty and must not start with "--", so "--paint LIST
      // --seed 2" fails here.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        result.error = "--paint wants the file name of the picture after the list";
        return result;
      }
      result.options.paintPath = std::string(args[++i]);
      continue;
    }
    if (!row->apply(result.options, value)) {
      result.error = std::string(row->valueError) + ": " + std::string(value);
      return result;
    }
    if (row->name == "--scene") {
      // The picture's file; with --film it may be left out, which the end checks.
      if (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("--"))
        result.options.scenePath = std::string(args[++i]);
    }
    // Only emptiness is checked here, so the argument after the kind is always taken as the file.
    if (row->name == "--snowfall") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        result.error = std::string(row->valueError);
        return result;
      }
      result.options.snowfallPath = std::string(args[++i]);
    }
  }
  // These checks run in order, and only the first one that fails is reported.
  if (result.options.scene >= 0 && result.options.scenePath.empty() && result.options.filmPath.empty()) {
    result.error = std::string(kSceneValueError);
    return result;
  }
  if (!result.options.filmPath.empty() && result.options.scene < 0) {
    result.error = "--film goes with --scene N";
    return result;
  }
  if (result.options.everyGiven && result.options.filmPath.empty()) {
    result.error = "--every goes with --film FILE";
    return result;
  }
  if (!result.options.tracePath.empty() && result.options.scenePath.empty()) {
    result.error = "--record-trace goes with --scene N OUTPUT.png";
    return result;
  }
  if (!result.options.iniPath.empty() && result.options.scene < 0) {
    result.error = "--ini goes with --scene N OUTPUT.png";
    return result;
  }
  // Scenes 9 to 18 come from the settings file, so they need --ini.
  if (result.options.scene > 8 && result.options.iniPath.empty()) {
    result.error = "--scene " + std::to_string(result.options.scene) +
                   " is a user scene: give the settings file that holds it with --ini FILE";
    return result;
  }
  result.ok = true;
  return result;
}

// Each finished job has already written its file and printed a line to out. A later failure
// returns kRenderFailed without removing files already written.
int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
  if (options.help) {
    out << RenderUsage();
    return kRenderOk;
  }
  // HasWork decides whether any output was asked for; --help is handled before it.
  if (!options.HasWork()) {
    err << "nothing to render\n" << RenderSynopsis();
    return kRenderUsage;
  }
  if (!options.iconPath.empty()) {
    std::string error;
    if (!WriteIconFile(options.iconPath, &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << "icon: " << options.iconPath << " (16, 32, 48 and 256 pixels)\n";
  }
  // The scene, snowfall and painters paint on the logical canvas.
  const ScaledArea area = ScaleArea(options.width, options.height,
                                    PictureScale(options.scale, 96, options.height));
  // This saver feeds only the sprite board below; the other jobs build their own.
  HeadlessSaver headless(options.width, options.height, options.seed);
  headless.Load();
  if (!options.spritesPath.empty()) {
    RgbImage board = SpriteBoard(headless.saver());
    std::string error;
    if (!WritePngFile(options.spritesPath, board, &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << "sprites: " << options.spritesPath << " (" << board.width << " x " << board.height
        << ")\n";
  }
  if (!options.snowfallPath.empty()) {
    SnowRenderOptions snow;
    // The snowfall is painted on the logical canvas, then enlarged by Shown to the device size.
    snow.clientWidth = area.canvasWidth;
    snow.clientHeight = area.canvasHeight;
    snow.seed = options.seed;
    // Dereferences the kind parsed again; the argument parse has already refused kinds that do not
    // parse.
    Canvas picture = RenderSnowfall(*ParseSnowfallKind(options.snowfallKind), snow);
    std::string error;
    if (!WritePngFile(options.snowfallPath, Shown(picture, area, options.width, options.height), &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << options.snowfallKind << " snowfall: " << options.snowfallPath << " (" << options.width << " x "
        << options.height << ")\n";
  }
  if (!options.previewPath.empty()) {
    // The preview runs for ever; stop it after a few seconds of its virtual clock.
    HeadlessSaver preview(kPreviewWidth, kPreviewHeight, options.seed, /*preview=*/true);
    preview.Load();
    // The animation has no end of its own. Its run ends when the unload at kPreviewRenderMs
    // surfaces as UnloadRequested, which is caught as the expected way out.
    preview.host().UnloadAtMs(kPreviewRenderMs);
    try {
      PreviewAnimation(preview.saver());
    } catch (const UnloadRequested&) {
    }
    const Canvas& picture = preview.saver().form;
    std::string error;
    if (!WritePngFile(options.previewPath, RgbImage::FromCanvas(picture), &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << "preview: " << options.previewPath << " (" << picture.Width() << " x " << picture.Height()
        << ")\n";
  }
  if (!options.paintPath.empty()) {
    // A fresh saver at the canvas size, with the same seed, so the painters' random defaults
    // repeat for a given seed.
    HeadlessSaver painting(area.canvasWidth, area.canvasHeight, options.seed);
    painting.Load();
    Saver& saver = painting.saver();
    // Must come before the calls: it clears to black and sets the leaf size that tufts and drifts
    // use.
    PrepareForPainting(saver);
    // Checks every call against the canvas limits before painting anything.
    const PaintRunResult run = RunPaintCalls(saver, options.paintCalls);
    if (!run.ok) {
      err << run.error << "\n";
      return kRenderFailed;
    }
    std::string error;
    if (!WritePngFile(options.paintPath, Shown(saver.form, area, options.width, options.height), &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << "paint: " << options.paintPath << " (" << options.width << " x " << options.height << ", "
        << options.paintCalls.size() << (options.paintCalls.size() == 1 ? " painter, " : " painters, ")
        << painting.host().ElapsedMs() / 1000.0 << " s on the virtual clock)\n";
  }
  // Shared by the film and the scene picture; built even when neither is asked for.
  SceneRenderOptions scene;
  scene.clientWidth = area.canvasWidth;
  scene.clientHeight = area.canvasHeight;
  scene.seed = options.seed;
  scene.scene = options.scene;
  if (!options.iniPath.empty()) {
    scene.settings = ReadFileBytes(options.iniPath);
    if (!scene.settings) {
      err << "--ini: cannot read " << options.iniPath << "\n";
      return kRenderFailed;
    }
  }
  // The film runs before the scene picture, and each renders the scene on its own.
  if (!options.filmPath.empty()) {
    FilmOptions film;
    film.scene = scene;
    film.scene.pauseLength = defaults::Pause;  // as the saver shows it; an --ini file's Pause wins
    film.everyMs = options.filmEveryMs;
    const FilmResult run = WriteSceneFilm(options.filmPath, film);
    if (!run.ok) {
      err << "scene " << options.scene << " film: " << run.error << "\n";
      return kRenderFailed;
    }
    out << "film: " << options.filmPath << " (" << options.width << " x " << options.height << ", "
        << run.frames << " frames, one every " << static_cast<double>(options.filmEveryMs) / 1000.0 << " s of "
        << run.virtualSeconds << " s on the saver's clock, " << run.bytes << " bytes)\n";
  }
  if (!options.scenePath.empty()) {
    std::ofstream trace;
    // The trace file is opened before rendering, so a path that cannot be written fails before any
    // work. scene.trace points at this local stream, which lives until after RenderScene returns.
    if (!options.tracePath.empty()) {
      trace.open(options.tracePath, std::ios::binary | std::ios::trunc);
      if (!trace) {
        err << "--record-trace: cannot write " << options.tracePath << "\n";
        return kRenderFailed;
      }
      scene.trace = &trace;
    }
    const SceneRenderResult run = RenderScene(scene);
    if (!run.ok) {
      err << "scene " << options.scene << ": " << run.error << "\n";
      return kRenderFailed;
    }
    if (!options.tracePath.empty()) {
      // Closing flushes the trace, so write errors show in the check that follows.
      trace.close();
      if (!trace) {
        err << "--record-trace: cannot write " << options.tracePath << "\n";
        return kRenderFailed;
      }
      out << "trace: " << options.tracePath << "\n";
    }
    std::string error;
    if (!WritePngFile(options.scenePath, Shown(run.picture, area, options.width, options.height), &error)) {
      err << error << "\n";
      return kRenderFailed;
    }
    out << "scene " << options.scene << ": " << options.scenePath << " (" << options.width << " x "
        << options.height;
    // The scale is printed only when the canvas was enlarged.
    if (area.scale > 1) out << " at scale " << area.scale;
    out << ", " << run.ticks << (run.ticks == 1 ? " tick, " : " ticks, ") << run.virtualSeconds
        << " s on the saver's clock)\n";
  }
  return kRenderOk;
}

// Parse errors give kRenderUsage with the synopsis; otherwise RunRender's code is returned.
int RenderMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  RenderParse parse = ParseRenderArguments(args);
  if (!parse.ok) {
    err << parse.error << "\n" << RenderSynopsis();
    return kRenderUsage;
  }
  return RunRender(parse.options, out, err);
}

}  // namespace hm
