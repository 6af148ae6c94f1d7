// A recorded canvas trace (hollowmere-render --record-trace) replayed into a canvas: the
// native side of bench/canvas-vs-gdi.sh. The trace is the file named by HOLLOWMERE_TRACE.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

void BM_TraceReplay(benchmark::State& state) {
  const char* path = std::getenv("HOLLOWMERE_TRACE");
  if (path == nullptr) {
    state.SkipWithError("set HOLLOWMERE_TRACE to a trace file");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<TraceCall> calls;
  std::string error;
  if (!in || !ReadCanvasTrace(in, calls, error)) {
    state.SkipWithError(in ? error.c_str() : "cannot read the trace");
    return;
  }
  for (auto _ : state) {
    Canvas canvas;
    TraceReplayer replayer;
    for (const TraceCall& call : calls) replayer.Draw(call, canvas);
    benchmark::DoNotOptimize(canvas.Pixels());
  }
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_TraceReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
