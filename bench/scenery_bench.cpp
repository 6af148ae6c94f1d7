// The CPU time of the landscape, tree and scenery painters at full HD and 4K with the pacing waits
// skipped, per pixel they write, beside a plain fill of as many pixels in the same run.
// Figures to read as ratios, never pass/fail.
//
// Counters of each painter:
//   pixels_written     pixel writes of one call (a pixel painted twice counts twice)
//   overdraw           pixels_written over the pixels of the drawing area
//   ns_per_pixel       the painter's CPU time per pixel written
//   fill_ns_per_pixel  the same for the machine's best fill (bench/best_fill.h: -O3, the
//                      widest vector unit there is) of pixels_written pixels over a buffer
//                      of the drawing area's size
//   ratio_to_fill      ns_per_pixel over fill_ns_per_pixel: what drawing shapes costs
//                      beyond storing their pixels
//   tree_fill_ns_per_pixel  std::fill as the tree itself is compiled, for comparison
//   calls              drawing calls on the canvas of one call (one more call, traced
//                      after the timing: GetPixel reads are not among them)
//   pixels_per_call    pixels_written over calls
//   ns_per_call        the painter's CPU time over calls: what one shape costs
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bench/best_fill.h"
#include "host/host.h"
#include "host/runtime_error.h"
#include "host/saver_window.h"
#include "platform/headless/painter_table.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

// Pacing and events cost nothing here: no clock, no presenting, no input.
class NoWaitHost final : public Host {
 public:
  void WaitAndYield(std::int32_t) override {}
  void DoEvents() override {}
  void Refresh() override {}
  double Timer() override { return 0.0; }
  [[noreturn]] void Unload() override { throw UnloadRequested{}; }
};

// Processor time of this (single-threaded) benchmark process.
double ThreadCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// CPU nanoseconds per pixel of std::fill, compiled as the tree is, writing `pixels` pixels, a drawing area at a
// time, repeated until the measurement is long enough to trust.
double FillNsPerPixel(std::uint64_t pixels, std::size_t area) {
  if (pixels == 0) return 0.0;
  std::vector<std::uint32_t> buffer(area);
  std::uint32_t colour = 0x00FFFFFF;
  std::uint64_t filled = 0;
  const double start = ThreadCpuSeconds();
  double elapsed = 0.0;
  do {
    for (std::uint64_t left = pixels; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, area));
      std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n), colour--);
      benchmark::DoNotOptimize(buffer.data());
      benchmark::ClobberMemory();
      left -= n;
    }
    filled += pixels;
    elapsed = ThreadCpuSeconds() - start;
  } while (elapsed < 0.2);
  return elapsed * 1e9 / static_cast<double>(filled);
}

// One painter called as the scene scripts call it (the painter table's defaults) on a
// drawing area of the client size given by the benchmark's arguments.
void BM_Painter(benchmark::State& state, const char* name) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  NoWaitHost host;
  Saver saver(host);
  saver.rnd.Seed(3);
  SetDrawingArea(saver, width, height);
  saver.settings.DrawSpeed = 2;
  PrepareForPainting(saver);
  const PaintCall call{FindPainter(name), {}};
  if (call.painter == nullptr) {
    state.SkipWithError("no such painter");
    return;
  }
  saver.form.CountWrites(true);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    RunPaintCall(saver, call);
    benchmark::DoNotOptimize(saver.form.Pixels());
  }
  const double cpu = ThreadCpuSeconds() - start;
  const auto iterations = static_cast<double>(state.iterations());
  const double written = static_cast<double>(saver.form.WriteCount()) / iterations;
  saver.form.CountWrites(false);

  const std::size_t area = static_cast<std::size_t>(width) * height;
  const double nsPerPixel = written > 0 ? cpu * 1e9 / iterations / written : 0.0;
  const double fillNs = BestFill(static_cast<std::uint64_t>(written), area).nsPerPixel;
  const double treeFillNs = FillNsPerPixel(static_cast<std::uint64_t>(written), area);
  state.counters["pixels_written"] = written;
  state.counters["overdraw"] = written / static_cast<double>(area);
  state.counters["ns_per_pixel"] = nsPerPixel;
  state.counters["fill_ns_per_pixel"] = fillNs;
  state.counters["ratio_to_fill"] = fillNs > 0 ? nsPerPixel / fillNs : 0.0;
  state.counters["tree_fill_ns_per_pixel"] = treeFillNs;

  // The calls of one more painting, counted from its trace (one line a call after the header).
  std::ostringstream trace;
  {
    CanvasTraceWriter writer(trace, saver.form);
    saver.form.RecordTo(&writer);
    RunPaintCall(saver, call);
    saver.form.RecordTo(nullptr);
  }
  const std::string text = trace.str();
  const double calls = static_cast<double>(std::count(text.begin(), text.end(), '\n')) - 2;  // header, size
  state.counters["calls"] = calls;
  state.counters["pixels_per_call"] = calls > 0 ? written / calls : 0.0;
  state.counters["ns_per_call"] = calls > 0 ? cpu * 1e9 / iterations / calls : 0.0;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Painter, PaintSky, "PaintSky")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintMountains, "PaintMountains")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintRollingSnow, "PaintRollingSnow")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintSnowfield, "PaintSnowfield")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintSolsticeGround, "PaintSolsticeGround")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintFluffyCloud, "PaintFluffyCloud")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintFirTree, "PaintFirTree")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintHolidayTree, "PaintHolidayTree")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintBirchTree, "PaintBirchTree")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintPoplarTree, "PaintPoplarTree")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintLeafTree, "PaintLeafTree")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintCabin, "PaintCabin")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintFence, "PaintFence")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Painter, PaintSnowman, "PaintSnowman")->Apply(Sizes);

}  // namespace
}  // namespace hm
