#pragma once
// A full-screen saver on the virtual clock with a black canvas, for the tree tests.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/headless/headless_host.h"
#include "painter_test_support.h"

namespace hm::treetest {

struct TreeSaver : PainterSaver {
  explicit TreeSaver(int clientWidth = 1024, int clientHeight = 768, std::uint64_t seed = 11)
      : PainterSaver(clientWidth, clientHeight, seed) {}
};

// How many random numbers a call takes from the saver's generator.
inline int DrawsUsed(Saver& saver, const std::function<void()>& call) {
  Random probe = saver.rnd;
  call();
  for (int n = 0; n < 100000; ++n, probe.Next()) {
    Random a = probe, b = saver.rnd;
    if (a.Next() == b.Next() && a.Next() == b.Next() && a.Next() == b.Next()) return n;
  }
  return -1;
}

// The pixels of a canvas that differ from a snapshot, as points.
struct Pt {
  int x, y;
  std::uint32_t rgb;  // 0x00RRGGBB
};
inline std::vector<std::uint32_t> Snapshot(const Canvas& c) {
  return {c.Pixels(), c.Pixels() + static_cast<std::size_t>(c.Width()) * c.Height()};
}
inline std::vector<Pt> Changed(const Canvas& c, const std::vector<std::uint32_t>& before) {
  std::vector<Pt> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const std::uint32_t p = c.Pixels()[std::size_t(y) * c.Width() + x];
      if (p != before[std::size_t(y) * c.Width() + x]) out.push_back({x, y, p});
    }
  return out;
}

struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  bool Empty() const { return right < left; }
};
inline Bounds BoundsOf(const std::vector<Pt>& pts) {
  Bounds b;
  for (const Pt& p : pts) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

inline int Red(std::uint32_t rgb) { return (rgb >> 16) & 0xFF; }
inline int Green(std::uint32_t rgb) { return (rgb >> 8) & 0xFF; }
inline int Blue(std::uint32_t rgb) { return rgb & 0xFF; }

}  // namespace hm::treetest
