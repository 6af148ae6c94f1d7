#pragma once
#include <array>
#include <cstdint>

#include "settings/scene_settings.h"

namespace hm {

inline constexpr int kBuiltInSceneCount = 9;  // settings indexes 0 .. 8
inline constexpr int kFirstUserScene = 9;     // user entry e is settings index e + 9
inline constexpr int kSolstice = 4;           // the first Random choice while "Rand" was never saved

inline constexpr std::array<const char*, kBuiltInSceneCount> kBuiltInSceneNames = {
    "Cabin Retreat", "Sub-Zero", "Winter Holiday", "Fencescape", "Solstice",
    "Quick-Freeze",  "Snowfield", "The Fir Tree",  "Snowman"};

// The trees a built-in scene plants: TreeCountPlus1 and NextTreeOrdinal per kind
// (0 Birch, 1 Fir, 2 Leaf, 3 Poplar, 4 Holiday).
struct TreePreset {
  std::array<std::int16_t, kTreeKinds> TreeCountPlus1;
  std::array<std::int16_t, kTreeKinds> NextTreeOrdinal;
};

inline constexpr std::array<TreePreset, kBuiltInSceneCount> kTreePresets = {{
    {{0, 3, 0, 0, 0}, {0, 1, 0, 0, 0}},  // Cabin Retreat: 2 firs
    {{6, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},  // Sub-Zero: 5 birches
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // Winter Holiday: its script plants its own
    {{2, 2, 0, 3, 3}, {1, 1, 0, 1, 1}},  // Fencescape: 1 birch, 1 fir, 2 poplars, 2 holiday trees
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // Solstice
    {{0, 0, 0, 6, 0}, {0, 0, 0, 1, 0}},  // Quick-Freeze: 5 poplars
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // Snowfield
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // The Fir Tree: its script plants its own
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // Snowman
}};

}  // namespace hm
