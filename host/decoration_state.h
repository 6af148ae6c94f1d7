#pragma once
#include <array>
#include <cstdint>

#include "settings/scene_settings.h"

namespace hm {

constexpr int kGlintCount = 11;      // twinkles shown by one twinkle step
constexpr int kOrnamentSlots = 101;  // recorded ornaments per kind

// Where the ornaments of the current scene hang and which of them twinkle, and the
// ordinal of the tree being painted. Cleared at the end of every scene.
struct DecorationState {
  // The eleven twinkles of the last twinkle step: position and ornament kind.
  std::array<std::int16_t, kGlintCount> GlintX{}, GlintY{}, GlintKind{};
  // [slot][kind]: top-left corner of an ornament's cell; x or y of 0 is an empty slot.
  std::array<std::array<std::int16_t, kOrnamentKinds>, kOrnamentSlots> OrnamentX{}, OrnamentY{};
  // Ordinal (1, 2, 3) of the tree being painted among the trees of its kind; 0 when a
  // scene script paints a tree directly.
  std::int16_t TreeOrdinal = 0;

  // The end-of-scene clean-up: glint and ornament positions and the tree ordinal to 0.
  void ClearForNextScene() {
    GlintX.fill(0);
    GlintY.fill(0);
    for (auto& slot : OrnamentX) slot.fill(0);
    for (auto& slot : OrnamentY) slot.fill(0);
    TreeOrdinal = 0;
  }
};

}  // namespace hm
