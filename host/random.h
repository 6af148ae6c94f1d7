#pragma once
#include <cstdint>

namespace hm {

// The program-wide uniform generator: single-precision values in [0, 1). A fixed seed
// gives the same sequence every time (tests and the headless renderer rely on it).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x6A09E667F3BCC909ull; }

  // 24 random bits scaled into [0, 1): every value is exact in single precision.
  float Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
  }
  float operator()() { return Next(); }

 private:
  std::uint64_t state_ = 0;
};

// The seed of one of several savers started together (one per monitor, ordinal 0 the
// first). A seed d higher gives the same stream d draws later, so savers seeded a few
// milliseconds apart would paint shifted copies of one another: the ordinal moves each
// stream by a large odd multiple instead, far from every other.
constexpr std::uint64_t SaverSeed(std::uint64_t seed, std::uint32_t ordinal) {
  return seed + std::uint64_t(ordinal) * 0xD1B54A32D192ED03ull;
}

}  // namespace hm
