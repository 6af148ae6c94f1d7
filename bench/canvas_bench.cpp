// Canvas figures, read side by side (ratios), never pass/fail.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "surface/canvas.h"
#include "surface/scale_blocks.h"
#include "trees/leaf_lens.h"

namespace hm {
namespace {

// One snowfall frame's worth of small cell blits (1600 cells of 5 x 5) on a full-HD canvas,
// with the masked-sprite sequence (copy, XOR, AND, XOR, copy) per flake.
void BM_SnowfallFrameBlits(benchmark::State& state) {
  Canvas screen(1920, 1080), copy(1920, 1080), work(5, 5), sheet(10, 10), mask(10, 10);
  sheet.FillColor = kWhite;
  sheet.Circle(2, 2, 2, kWhite);
  mask.FillColor = kWhite;
  mask.Box(0, 0, 9, 9, kWhite);
  std::uint32_t seed = 1;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (auto _ : state) {
    for (int i = 0; i < 1600; ++i) {
      const int x = static_cast<int>(next() % 1925) - 3, y = static_cast<int>(next() % 1085) - 3;
      work.BitBlt(0, 0, 5, 5, copy, x, y, RasterOp::SrcCopy);
      work.BitBlt(0, 0, 5, 5, sheet, 0, 0, RasterOp::SrcInvert);
      work.BitBlt(0, 0, 5, 5, mask, 0, 0, RasterOp::SrcAnd);
      work.BitBlt(0, 0, 5, 5, sheet, 0, 0, RasterOp::SrcInvert);
      screen.BitBlt(x, y, 5, 5, work, 0, 0, RasterOp::SrcCopy);
    }
    benchmark::DoNotOptimize(screen.Pixels());
    screen.Dirty().Take();
  }
  state.SetItemsProcessed(state.iterations() * 1600 * 5);
}
BENCHMARK(BM_SnowfallFrameBlits);

void BM_BitBlt5x5(benchmark::State& state) {
  Canvas screen(1920, 1080), cell(5, 5);
  int x = 0;
  for (auto _ : state) {
    screen.BitBlt(x, 500, 5, 5, cell, 0, 0, RasterOp::SrcCopy);
    x = (x + 7) % 1915;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BitBlt5x5);

void BM_StretchBltMirror5x5(benchmark::State& state) {
  Canvas screen(1920, 1080), cell(5, 5);
  int x = 0;
  for (auto _ : state) {
    screen.StretchBlt(x, 500, 5, 5, cell, 4, 0, -5, 5, RasterOp::SrcCopy);
    x = (x + 7) % 1915;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StretchBltMirror5x5);

// Lines of the given width, 100 pixels long, at varying angles.
void BM_Line(benchmark::State& state) {
  Canvas screen(1920, 1080);
  screen.DrawWidth = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    const int dx = (i * 13) % 200 - 100, dy = 100 - std::abs(dx);
    screen.Line(960, 540, 960 + dx, 540 + dy, Colour{200, 100, 50});
    ++i;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Line)->Arg(1)->Arg(2)->Arg(5);

// A leaf pair's worth of chords: radius 30 circles, 15-pixel needles.
void BM_ChordNeedle(benchmark::State& state) {
  Canvas screen(1920, 1080);
  const Pen pen{0, Colour{0, 90, 0}};
  const Brush brush{Colour{20, 32, 0}};
  for (auto _ : state) {
    screen.Chord(493, 481, 553, 541, 500, 500, 515, 502, pen, brush);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChordNeedle);

// The chords of leaf pairs as the trees draw them (two lenses of two chords each), spread
// over the canvas, for the tuft sizes of the trees: length and radius as arguments (fir
// 10..15 and 30, birch 20..24 and 20, leaf tree 12 and 8, poplar 7 and 4). Items are chords.
void BM_ChordLeaves(benchmark::State& state) {
  Canvas screen(1920, 1080);
  const int length = static_cast<int>(state.range(0)), spread = static_cast<int>(state.range(1));
  const int radius = static_cast<int>(state.range(2));
  const Pen pen{0, Colour{0, 90, 0}};
  const Brush brush{Colour{20, 32, 0}};
  std::uint32_t seed = 1;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  auto unit = [&] { return (next() >> 8) / 16777216.0; };
  for (auto _ : state) {
    const int x = static_cast<int>(next() % 1920), y = static_cast<int>(next() % 1080);
    const int l = length + static_cast<int>(next() % static_cast<unsigned>(spread + 1));
    for (const LeafLens& leaf : {LowerRightLeaf(x, y, l, radius, unit()), UpperLeftLeaf(x, y, l, radius, unit())})
      for (const LeafChord& c : {leaf.first, leaf.second})
        screen.Chord(c.left, c.top, c.right, c.bottom, c.x1, c.y1, c.x2, c.y2, pen, brush);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ChordLeaves)->Args({10, 5, 30})->Args({20, 4, 20})->Args({12, 0, 8})->Args({7, 0, 4});

// A 1920 x 1080 canvas shown enlarged on a 3840 x 2160 monitor (scale 2; 3 and 4 for the
// same output on the smaller canvases), beside its peer: copying the same output bytes as
// they are, which is what presenting at scale 1 costs per device pixel.
void BM_ScaleBlocksWholeScreen(benchmark::State& state) {
  const int scale = int(state.range(0));
  Canvas canvas(3840 / scale, 2160 / scale);
  const Rect area{0, 0, canvas.Width() * scale, canvas.Height() * scale};
  std::vector<std::uint32_t> out(std::size_t(area.Width()) * std::size_t(area.Height()));
  for (auto _ : state) {
    ScaleBlocks(canvas, scale, area, out.data(), std::size_t(area.Width()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(out.size()) * 4);
}
BENCHMARK(BM_ScaleBlocksWholeScreen)->Arg(2)->Arg(3)->Arg(4);

void BM_CopyWholeScreenPeer(benchmark::State& state) {
  std::vector<std::uint32_t> in(std::size_t(3840) * 2160, 1), out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(out.size()) * 4);
}
BENCHMARK(BM_CopyWholeScreenPeer);

}  // namespace
}  // namespace hm
