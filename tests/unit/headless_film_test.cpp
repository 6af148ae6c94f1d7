/*
 * Checks the headless film feature: how ParseRenderArguments turns --film, --every and --scene
 * into render options or a one-line error, and how WriteSceneFilm writes a scene as an animated
 * WebP. The film tests write to a temporary file and decode it back with libwebp's animation
 * decoder into canvas size, frame count, final timestamp and the first and last RGBA frames. They
 * compare these with the frame count and run time WriteSceneFilm reports, and with RenderScene's
 * still picture for the same options. The two Rgb helpers bring the decoded frames and a Canvas
 * into the same 0x00RRGGBB vectors so they can be compared directly.
 */
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/film.h"
#include "platform/headless/render_options.h"
#include "platform/headless/scene_render.h"

namespace hm {
namespace {

// Thin wrapper so the tables below can pass braced lists of string views.
RenderParse Parse(std::vector<std::string_view> args) { return ParseRenderArguments(args); }

TEST(FilmArguments, TakeTheFilmWithOrWithoutTheScenePicture) {
  // --every is read in seconds and stored in milliseconds: 0.5 gives 500 and 2 gives 2000. Without
  // --every the interval is 1000. A file name right after --scene N is the still picture, so with
  // --film alone scenePath stays empty.
  const struct {
    std::vector<std::string_view> args;
    std::string film, picture;
    std::int64_t everyMs;
  } cases[] = {
      {{"--scene", "8", "--film", "f.webp"}, "f.webp", "", 1000},
      {{"--film=f.webp", "--every", "0.5", "--scene", "3"}, "f.webp", "", 500},
      {{"--scene", "3", "a.png", "--film", "f.webp", "--every=2"}, "f.webp", "a.png", 2000},
      {{"--scene", "0", "--film", "f.webp", "--every", "0.1"}, "f.webp", "", 100},
      {{"--scene", "0", "--film", "f.webp", "--every", "60"}, "f.webp", "", 60000},
  };
  for (const auto& c : cases) {
    const RenderParse p = Parse(c.args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.filmPath, c.film);
    EXPECT_EQ(p.options.scenePath, c.picture);
    EXPECT_EQ(p.options.filmEveryMs, c.everyMs);
  }
}

TEST(FilmArguments, RejectAFilmWithoutAScene) {
  // Errors are compared whole. Against the previous test, 0.1 and 60 are both accepted, so the
  // bounds are inclusive. The rejected --every text is echoed as typed, including forms that are
  // not plain numbers, such as 1s and nan.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--film", "f.webp"}, "--film goes with --scene N"},
      {{"--film", "f.webp", "--sprites", "s.png"}, "--film goes with --scene N"},
      {{"--scene", "3", "a.png", "--every", "2"}, "--every goes with --film FILE"},
      {{"--scene", "3"}, "--scene wants a scene from 0 to 18 (9 and above: user scenes, with --ini), then a file name"},
      {{"--scene", "3", "--every", "2"},
       "--scene wants a scene from 0 to 18 (9 and above: user scenes, with --ini), then a file name"},
      {{"--scene", "3", "--film="}, "--film wants a file name: "},
      {{"--scene", "3", "--film", "f.webp", "--every", "0.05"}, "--every wants seconds from 0.1 to 60: 0.05"},
      {{"--scene", "3", "--film", "f.webp", "--every", "61"}, "--every wants seconds from 0.1 to 60: 61"},
      {{"--scene", "3", "--film", "f.webp", "--every", "-1"}, "--every wants seconds from 0.1 to 60: -1"},
      {{"--scene", "3", "--film", "f.webp", "--every", "1s"}, "--every wants seconds from 0.1 to 60: 1s"},
      {{"--scene", "3", "--film", "f.webp", "--every", "nan"}, "--every wants seconds from 0.1 to 60: nan"},
  };
  for (const auto& c : cases) {
    const RenderParse p = Parse(c.args);
    // The expected message is streamed on failure so a case that wrongly parses can still be told
    // apart.
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

struct DecodedFilm {
  int width = 0, height = 0, frames = 0;
  int lastTimestampMs = 0;              // where the last frame ends, in play time
  std::vector<std::uint8_t> first, last;  // RGBA of the first and the last frame
};

// Reads the whole file and decodes it frame by frame. An unreadable or non-WebP file makes the
// decoder null, which returns every field at zero and both frame vectors empty, so the callers'
// size and frame checks fail.
DecodedFilm Decode(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  DecodedFilm film;
  WebPData data = {bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (decoder == nullptr) return film;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  film.width = static_cast<int>(info.canvas_width);
  film.height = static_cast<int>(info.canvas_height);
  // Each frame from WebPAnimDecoderGetNext is a full canvas of RGBA pixels, for example 96 x 64 x
  // 4 = 24576 bytes.
  const std::size_t size = static_cast<std::size_t>(film.width) * film.height * 4;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    // A decode failure partway through stops the loop but keeps the frames already read.
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) break;
    // Post-increment means only the first pass sees 0 and copies into first. Every pass overwrites
    // last, so after the loop it holds the final frame.
    if (film.frames++ == 0) film.first.assign(pixels, pixels + size);
    film.last.assign(pixels, pixels + size);
    // The last timestamp kept is the one returned with the final frame.
    film.lastTimestampMs = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return film;
}

// The pixels of an RGBA frame in the canvas's form, 0x00RRGGBB.
std::vector<std::uint32_t> Rgb(const std::vector<std::uint8_t>& rgba) {
  // Alpha is dropped: red goes to bits 16-23, green to 8-15 and blue to 0-7. For example, RGBA
  // bytes 10, 20, 30, 255 give 0x000A141E.
  std::vector<std::uint32_t> pixels(rgba.size() / 4);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t(rgba[i * 4]) << 16) | (std::uint32_t(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
  return pixels;
}

std::vector<std::uint32_t> Rgb(const Canvas& canvas) {
  // Copies the Width x Height values starting at Pixels() as one contiguous run.
  return {canvas.Pixels(), canvas.Pixels() + static_cast<std::size_t>(canvas.Width()) * canvas.Height()};
}

// A film of a whole scene: one frame at the start and one every interval of the saver's
// clock to the end of the hold, played back at kFilmFrameMs a frame; it begins on the
// black screen and ends on the finished picture the still renderer shows (lossless here,
// so pixel for pixel).
TEST(SceneFilm, HoldsAFrameForEveryIntervalFromTheBlackScreenToTheFinishedPicture) {
  // The random suffix keeps repeated or parallel runs from sharing a file. The file is removed as
  // soon as it is decoded.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("film" + std::to_string(std::random_device{}()) + ".webp");
  FilmOptions options;
  options.scene.clientWidth = 96;
  options.scene.clientHeight = 64;
  options.scene.scene = 7;  // The Fir Tree
  options.scene.seed = 11;
  options.everyMs = 1500;
  options.lossless = true;
  const FilmResult result = WriteSceneFilm(path.string(), options);
  ASSERT_TRUE(result.ok) << result.error;
  const DecodedFilm film = Decode(path);
  std::filesystem::remove(path);

  // Rounds the reported virtual seconds to whole milliseconds. The expected count is one start
  // frame plus one per whole interval, so a 10.2 s run at 1500 ms gives 10200 / 1500 + 1 = 7.
  const auto runMs = static_cast<std::int64_t>(result.virtualSeconds * 1000.0 + 0.5);
  EXPECT_EQ(result.frames, runMs / options.everyMs + 1);
  EXPECT_EQ(film.width, 96);
  EXPECT_EQ(film.height, 64);
  // Only more than one decoded frame is required, because the decoded count can fall below
  // result.frames.
  EXPECT_GT(film.frames, 1);
  EXPECT_EQ(film.lastTimestampMs, result.frames * kFilmFrameMs);  // identical frames merged, time kept

  // The still render of the same options must report the same virtual run time. Its picture must
  // equal the film's last frame, while the first frame is all zero, that is, black.
  const SceneRenderResult still = RenderScene(options.scene);
  ASSERT_TRUE(still.ok) << still.error;
  EXPECT_DOUBLE_EQ(still.virtualSeconds, result.virtualSeconds);
  EXPECT_EQ(Rgb(film.first), std::vector<std::uint32_t>(96 * 64, 0));
  EXPECT_TRUE(Rgb(film.last) == Rgb(still.picture));
}

TEST(SceneFilm, AFilmThatCannotBeWrittenFailsWithTheReason) {
  FilmOptions options;
  options.scene.clientWidth = 32;
  options.scene.clientHeight = 32;
  options.everyMs = 60000;
  // A folder under /proc that does not exist cannot be created there, so writing fails and the
  // error must name that folder.
  const std::string path = "/proc/hollowmere-no-such-folder/f.webp";
  const FilmResult result = WriteSceneFilm(path, options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("/proc/hollowmere-no-such-folder"), std::string::npos) << result.error;

  options.scene.scene = 9;  // a user scene without a settings file
  const FilmResult noScene = WriteSceneFilm("unused.webp", options);
  EXPECT_FALSE(noScene.ok);
  EXPECT_NE(noScene.error.find("user scene"), std::string::npos) << noScene.error;
}

}  // namespace
}  // namespace hm
