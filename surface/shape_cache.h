#pragma once
// Internal to surface/: the small shapes a painter draws again and again, kept once traced.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm {

// One row's run of a traced shape, relative to the shape's origin: row y, columns x0..x1
// (both included). Small, so a shape of many rows stays cheap to keep and to walk.
struct ShapeSpan {
  std::int16_t y = 0, x0 = 0, x1 = 0;
};

// A direct-mapped table of recently traced shapes: each key has one slot, chosen by its
// hash; a key that finds its slot held by another is traced again into it. Key needs ==;
// Shape is traced by the caller's function into the slot's shape, whose buffers are reused.
template <class Key, class Shape, int kBits>
class ShapeCache {
 public:
  template <class Trace>
  const Shape& Find(const Key& key, std::uint64_t hash, Trace trace) {
    Entry& e = entries_[(hash * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
    if (!e.used || !(e.key == key)) {
      trace(e.shape);
      e.key = key;
      e.used = true;
    }
    return e.shape;
  }

 private:
  struct Entry {
    Key key{};
    bool used = false;
    Shape shape;
  };
  std::vector<Entry> entries_ = std::vector<Entry>(std::size_t(1) << kBits);
};

}  // namespace hm
