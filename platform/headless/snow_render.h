#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/saver.h"

namespace hm {

enum class SnowfallKind { Sticky, Fine };

// "sticky" or "fine"; nothing for anything else.
std::optional<SnowfallKind> ParseSnowfallKind(std::string_view text);

// A full-screen drawing area of clientWidth x clientHeight with the sprite sheets loaded.
void PrepareSnowSaver(Saver& saver, int clientWidth, int clientHeight);

// A dark night scene for looking at snow: a deep blue sky, a darker strip of hills
// and a dark ground.
void PaintDarkTestScene(Saver& saver);

struct SnowRenderOptions {
  int clientWidth = 1024, clientHeight = 768;
  std::uint64_t seed = 1;
  std::int16_t flakeCount = 800;
  std::int32_t snowDelay = 10;
  std::int16_t windSpeed = 3;
  std::int16_t pauseLength = 2;
};

// Paints the dark test scene, runs one sticky or fine snowfall to its end on the virtual
// clock (no sleeping) and returns the window's image: the scene with the settled snow.
Canvas RenderSnowfall(SnowfallKind kind, const SnowRenderOptions& options = {});

}  // namespace hm
