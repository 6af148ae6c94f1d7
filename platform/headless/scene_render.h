#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "surface/canvas.h"

namespace hm {

struct SceneRenderOptions {
  int clientWidth = 1024, clientHeight = 768;
  std::uint64_t seed = 1;
  std::int32_t scene = 0;        // settings index: 0 to 8 built in, 9 and above user scenes
  std::int16_t pauseLength = 1;  // the "Pause" setting: seconds of the end phase
  // The bytes of a settings file (CONTROL.INI). When given, the scene is shown with every
  // setting of that file ("Pause" included) but the scene choice, which is `scene`; user
  // scenes need one.
  std::optional<std::string> settings;
  // When given, every drawing call on the saver's canvas in the repetition shown is
  // written here as a canvas trace (surface/canvas_trace.h).
  std::ostream* trace = nullptr;
};

struct SceneRenderResult {
  bool ok = false;
  std::string error;         // why not, when not ok
  Canvas picture;            // the finished scene, end phase included
  double virtualSeconds = 0;  // how long the repetition takes on the saver's clock
  int ticks = 0;             // timer ticks the repetition took
};

// Called as the repetition runs, each time the virtual clock has moved (after every wait
// and DoEvents): the screen as it stands then and the milliseconds since the scene began.
using SceneWatcher = std::function<void(const Canvas& screen, std::int64_t elapsedMs)>;

// Runs one repetition of a scene once, as the full-screen saver shows it, on the virtual
// clock, to the end of the hold after its end phase, calling the watcher as it goes. The
// result holds no picture: ok, error, ticks and virtualSeconds only.
SceneRenderResult WatchScene(const SceneRenderOptions& options, const SceneWatcher& watch);

// Runs one repetition of a scene, as the full-screen saver shows it, on the
// virtual clock, and returns the picture as it stands during the hold after the end phase,
// just before the screen clears. The run is repeated from the same seed and stopped in the
// middle of the hold, so the picture is exactly what the saver shows then.
SceneRenderResult RenderScene(const SceneRenderOptions& options);

}  // namespace hm
