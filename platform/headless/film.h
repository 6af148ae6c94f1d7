#pragma once
#include <cstdint>
#include <string>

#include "platform/headless/scene_render.h"

namespace hm {

// How long each frame of a film shows when it plays back.
constexpr int kFilmFrameMs = 100;

struct FilmOptions {
  SceneRenderOptions scene;  // the scene, its size, seed and settings
  std::int64_t everyMs = 1000;  // a frame every this many milliseconds of the saver's clock
  int quality = 70;             // libwebp's lossy quality, 0 to 100
  bool lossless = false;        // every frame exactly as painted (larger files)
};

struct FilmResult {
  bool ok = false;
  std::string error;          // why not, when not ok
  int frames = 0;             // frames in the film
  std::size_t bytes = 0;      // size of the file written
  double virtualSeconds = 0;  // the repetition's length on the saver's clock
};

// Runs one repetition of the scene on the virtual clock, from the first stroke to the end
// of the hold after its end phase, takes the screen as the saver shows it at 0, every,
// 2 x every, ... milliseconds, and writes the frames as an animated WebP file (libwebp's
// WebPAnimEncoder, lossy unless asked otherwise, each frame shown for kFilmFrameMs, looping), creating the
// folders on its path.
FilmResult WriteSceneFilm(const std::string& path, const FilmOptions& options);

}  // namespace hm
