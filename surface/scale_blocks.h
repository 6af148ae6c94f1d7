#pragma once
#include <cstddef>
#include <cstdint>

#include "surface/canvas.h"
#include "surface/geometry.h"

namespace hm {

// Shows a canvas enlarged by a whole factor, each pixel a scale x scale block (nearest
// neighbour: crisp, no blending). `area` is a rectangle of the enlarged picture, whose
// pixel (0, 0) is the canvas's, and must lie inside it; its pixels go to `out`, row by row,
// `outStride` pixels apart.
void ScaleBlocks(const Canvas& canvas, int scale, const Rect& area, std::uint32_t* out,
                 std::size_t outStride);

}  // namespace hm
