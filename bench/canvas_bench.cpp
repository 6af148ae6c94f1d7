// Canvas figures, read side by side (ratios), never pass/fail.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "surface/canvas.h"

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

}  // namespace
}  // namespace hm
