#pragma once
// The baseline painters are measured against: the fastest plain fill of 32-bit pixels
// this machine has, whatever the tree's own optimisation level.
#include <cstddef>
#include <cstdint>

namespace hm {

struct FillBaseline {
  const char* name = "";     // the fill that won
  double nsPerPixel = 0.0;  // its CPU nanoseconds per pixel
};

// Fills `pixels` pixels, a buffer of `area` pixels at a time (as a painter writes over a
// drawing area of that size), with each fill this machine can run; the fastest one.
FillBaseline BestFill(std::uint64_t pixels, std::size_t area);

}  // namespace hm
