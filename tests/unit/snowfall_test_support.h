#pragma once
// A full-screen saver on the virtual clock with the snowflake sheet loaded and a dark
// scene painted, for the snowfall tests.
#include <cstdint>
#include <vector>

#include "host/saver.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/snow_render.h"

namespace hm::snowtest {

struct SnowSaver {
  HeadlessHost host;
  Saver saver{host};

  explicit SnowSaver(int clientWidth = 1024, int clientHeight = 768, std::uint64_t seed = 7) {
    saver.rnd.Seed(seed);
    PrepareSnowSaver(saver, clientWidth, clientHeight);
    host.SetScreen(&saver.form);
    saver.settings.FlakeCount = 200;
    saver.settings.SnowDelay = 10;
    saver.settings.WindSpeed = 2;
    saver.settings.PauseLength = 1;
    PaintDarkTestScene(saver);
    saver.form.Dirty().Clear();
  }
};

inline std::vector<std::uint32_t> Pixels(const Canvas& c) {
  return {c.Pixels(), c.Pixels() + static_cast<std::size_t>(c.Width()) * c.Height()};
}

// Snow: every channel bright (white and the pale blue of the flakes).
inline bool IsSnow(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) >= 200 && ((rgb >> 8) & 0xFF) >= 200 && (rgb & 0xFF) >= 200;
}

// Pixels of rows [top, bottom) of a canvas that differ between two snapshots.
inline int ChangedInRows(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                         int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x) n += a[std::size_t(y) * width + x] != b[std::size_t(y) * width + x];
  return n;
}

inline int SnowInRows(const Canvas& c, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < c.Width(); ++x) n += IsSnow(c.Pixels()[std::size_t(y) * c.Width() + x]);
  return n;
}

}  // namespace hm::snowtest
