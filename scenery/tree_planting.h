#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Plants at most one tree of each pending kind per call, with the scene's positions and sizes;
// x, top and rows are set back to 0 after each tree.
void PlantTrees(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);
// Fills in x, top and rows for one tree of a user scene.
void PlaceUserTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows, std::int32_t& kind);

}  // namespace hm
