// One snowfall frame at 1920 x 1080 with 800 flakes: the CPU time of drawing it, and the
// bytes the host presents for it as tile rectangles next to one bounding rectangle; and a
// frame's 800 masked flake sprites drawn the old way (five blits each) and in one pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "animation/snowfall_frames.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/snow_render.h"

namespace hm {
namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFlakes = 800;

struct BenchSaver {
  HeadlessHost host;
  Saver saver{host};
  BenchSaver() {
    saver.rnd.Seed(11);
    PrepareSnowSaver(saver, kWidth, kHeight);
    saver.settings.FlakeCount = kFlakes;
    saver.settings.SnowDelay = 10;
    saver.settings.WindSpeed = 3;
    saver.settings.PauseLength = 10;
    PaintDarkTestScene(saver);
  }
};

enum class Present { None, Tiles };

// Steps frames of the given snowfall; each iteration is one frame. With Present::Tiles
// the frame also hands its changed region over as the host would (DirtyRegion::Take;
// the copying of the pixels themselves is the host's and not measured here).
// Counters: bytes per frame presented as tile rectangles, as one bounding rectangle,
// and their ratio.
template <typename Frames, typename Setup>
void RunFrames(benchmark::State& state, Present present) {
  BenchSaver b;
  auto frames = std::make_unique<Frames>(b.saver, Setup::FromSaver(b.saver));
  // Into the middle of the snowfall: flakes everywhere, some settling.
  for (int i = 0; i < 300; ++i) frames->Step();
  b.saver.form.Dirty().Clear();

  double tileBytes = 0, boundsBytes = 0, rects = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    if (!frames->Step()) {
      state.PauseTiming();
      frames = std::make_unique<Frames>(b.saver, Setup::FromSaver(b.saver));
      frames->Step();
      state.ResumeTiming();
    }
    DirtyRegion& dirty = b.saver.form.Dirty();
    if (present == Present::Tiles) {
      // The bounding rectangle is only a figure to compare with: not timed.
      state.PauseTiming();
      const Rect bounds = dirty.Bounds();
      state.ResumeTiming();
      const auto taken = dirty.Take();
      for (const Rect& r : taken) tileBytes += 4.0 * r.Width() * r.Height();
      boundsBytes += 4.0 * bounds.Width() * bounds.Height();
      rects += static_cast<double>(taken.size());
    } else {
      dirty.Clear();
    }
    ++n;
  }
  if (present == Present::Tiles && n > 0) {
    state.counters["tile_bytes_per_frame"] = tileBytes / n;
    state.counters["bounds_bytes_per_frame"] = boundsBytes / n;
    state.counters["bounds_over_tiles"] = tileBytes > 0 ? boundsBytes / tileBytes : 0;
    state.counters["rects_per_frame"] = rects / n;
  }
}

void BM_StickyFrame(benchmark::State& state) {
  RunFrames<StickySnowfallFrames, StickySnowfallSetup>(state, Present::None);
}
void BM_StickyFramePresented(benchmark::State& state) {
  RunFrames<StickySnowfallFrames, StickySnowfallSetup>(state, Present::Tiles);
}
void BM_FineFrame(benchmark::State& state) {
  RunFrames<FineSnowfallFrames, FineSnowfallSetup>(state, Present::None);
}
void BM_FineFramePresented(benchmark::State& state) {
  RunFrames<FineSnowfallFrames, FineSnowfallSetup>(state, Present::Tiles);
}

// A frame's flake sprites: the sticky snowfall's shapes (large, dot, small) at places
// anywhere on the screen and a little beyond its left and bottom edges.
struct FlakeSprite {
  int x, y, cx, cy, w, h;
};
std::vector<FlakeSprite> FrameOfFlakes(const Saver& saver) {
  std::mt19937 rng(5);
  std::vector<FlakeSprite> out;
  const WindowState& win = saver.window;
  for (int j = 0; j <= kFlakes; ++j) {
    int column = j % 2, row = 0, w = 4, h = 4;
    if (j % 3 == 0 || j % 4 == 0) {
      if (j % 2 != 0) column = 1, row = 1, w = h = 5;
      else column = 0, row = 1, w = h = 1;
    }
    const int x = std::uniform_int_distribution<int>(-5, kWidth)(rng);
    const int y = std::uniform_int_distribution<int>(-5, kHeight + 10)(rng);
    out.push_back({x, y, win.CellLeft[column][0], win.CellTop[row][0], w, h});
  }
  return out;
}

// The sprite as five blits: compose in the work buffer, then copy it to the window.
void SpriteByBlits(Saver& s, const FlakeSprite& f) {
  Canvas& buffer = s.picbuffer;
  buffer.BitBlt(0, 0, f.w, f.h, s.picscrcap, f.x, f.y, RasterOp::SrcCopy);
  buffer.BitBlt(0, 0, f.w, f.h, s.picsource[0], f.cx, f.cy, RasterOp::SrcInvert);
  buffer.BitBlt(0, 0, f.w, f.h, s.mask[0], f.cx, f.cy, RasterOp::SrcAnd);
  buffer.BitBlt(0, 0, f.w, f.h, s.picsource[0], f.cx, f.cy, RasterOp::SrcInvert);
  s.form.BitBlt(f.x, f.y, f.w, f.h, buffer, 0, 0, RasterOp::SrcCopy);
}

void SpriteInOnePass(Saver& s, const FlakeSprite& f) {
  s.form.MaskedSpriteFrom(f.x, f.y, f.w, f.h, s.picscrcap, s.picbuffer, s.picsource[0], s.mask[0], f.cx, f.cy,
                          false);
}

template <void (*Draw)(Saver&, const FlakeSprite&)>
void BM_FlakeSprites(benchmark::State& state) {
  BenchSaver b;
  b.saver.picscrcap.BitBlt(0, 0, kWidth, kHeight, b.saver.form, 0, 0, RasterOp::SrcCopy);
  const std::vector<FlakeSprite> flakes = FrameOfFlakes(b.saver);
  for (auto _ : state) {
    for (const FlakeSprite& f : flakes) Draw(b.saver, f);
    b.saver.form.Dirty().Clear();
    benchmark::ClobberMemory();
  }
  state.counters["sprites_per_frame"] = static_cast<double>(flakes.size());
}
BENCHMARK(BM_FlakeSprites<SpriteByBlits>)->Name("BM_FlakeSprites/five_blits")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlakeSprites<SpriteInOnePass>)->Name("BM_FlakeSprites/one_pass")->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StickyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StickyFramePresented)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FineFramePresented)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
