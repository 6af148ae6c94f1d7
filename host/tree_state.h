#pragma once
#include <array>
#include <cstdint>

#include "settings/scene_settings.h"

namespace hm {

// What the tree painters share between calls. TreeSide is never cleared: it carries over
// from scene to scene. LeafLength and LeafRadius keep the tuft size of the last tree
// painted until the next painter sets them; the snow drift painter uses whatever they hold.
struct TreeState {
  // Per kind: 1 when the last tree of the kind stood in the left half, 2 in the right
  // half, 0 before the first.
  std::array<std::int32_t, kTreeKinds> TreeSide{};
  std::int32_t LeafLength = 0;  // L: length of a leaf or needle tuft
  std::int32_t LeafRadius = 0;  // R: radius of the two arcs of a tuft; L is below 2R
};

}  // namespace hm
