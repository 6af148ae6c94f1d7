#pragma once
// Rules of the canvas checked as it draws, compiled in only where HOLLOWMERE_SURFACE_CHECKS
// is defined (the sanitizer and fuzz builds): a broken rule names itself on standard error
// and aborts, so the fuzzers and the sanitized tests report a clipping fault even where
// its write stays inside the pixel buffer (a span that runs past the right edge lands on
// the next row, which the address sanitizer cannot see).
#include <cstdio>
#include <cstdlib>

namespace hm {

[[noreturn]] inline void SurfaceRuleBroken(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: surface rule broken: %s\n", file, line, rule);
  std::abort();
}

}  // namespace hm

#ifdef HOLLOWMERE_SURFACE_CHECKS
#define HM_SURFACE_CHECK(rule) ((rule) ? void(0) : ::hm::SurfaceRuleBroken(#rule, __FILE__, __LINE__))
#else
#define HM_SURFACE_CHECK(rule) void(0)
#endif
