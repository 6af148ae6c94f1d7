// Compiled at -O3 whatever the tree's build type (see bench/CMakeLists.txt), with the wider
// vector units chosen at run time where the processor has them: a fill that is not
// vectorised would make every painter look cheap beside it.
#include "bench/best_fill.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace hm {
namespace {

using FillFn = void (*)(std::uint32_t*, std::size_t, std::uint32_t);

void FillPlain(std::uint32_t* p, std::size_t n, std::uint32_t v) { std::fill(p, p + n, v); }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("avx2"))) void FillAvx2(std::uint32_t* p, std::size_t n, std::uint32_t v) {
  for (std::size_t i = 0; i < n; ++i) p[i] = v;
}
__attribute__((target("avx512f,prefer-vector-width=512"))) void FillAvx512(std::uint32_t* p, std::size_t n,
                                                                           std::uint32_t v) {
  for (std::size_t i = 0; i < n; ++i) p[i] = v;
}
#define HM_X86_FILLS 1
#endif

struct Candidate {
  const char* name;
  FillFn fn;
  bool usable;
};

std::vector<Candidate> Candidates() {
  std::vector<Candidate> c{{"fill -O3", FillPlain, true}};
#ifdef HM_X86_FILLS
  __builtin_cpu_init();
  c.push_back({"fill -O3 avx2", FillAvx2, __builtin_cpu_supports("avx2") != 0});
  c.push_back({"fill -O3 avx512", FillAvx512, __builtin_cpu_supports("avx512f") != 0});
#endif
  return c;
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// CPU nanoseconds per pixel of one fill, repeated until the measurement is long enough.
double Measure(FillFn fn, std::uint64_t pixels, std::vector<std::uint32_t>& buffer) {
  std::uint32_t colour = 0x00FFFFFF;
  std::uint64_t filled = 0;
  const double start = CpuSeconds();
  double elapsed = 0.0;
  do {
    for (std::uint64_t left = pixels; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
      fn(buffer.data(), n, colour--);
      // Keeps the stores: the compiler cannot see that nobody reads the buffer.
      asm volatile("" : : "r"(buffer.data()) : "memory");
      left -= n;
    }
    filled += pixels;
    elapsed = CpuSeconds() - start;
  } while (elapsed < 0.1);
  return elapsed * 1e9 / static_cast<double>(filled);
}

}  // namespace

FillBaseline BestFill(std::uint64_t pixels, std::size_t area) {
  FillBaseline best;
  if (pixels == 0 || area == 0) return best;
  std::vector<std::uint32_t> buffer(area);
  for (const Candidate& c : Candidates()) {
    if (!c.usable) continue;
    const double ns = Measure(c.fn, pixels, buffer);
    if (best.nsPerPixel == 0.0 || ns < best.nsPerPixel) best = FillBaseline{c.name, ns};
  }
  return best;
}

}  // namespace hm
