#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace hm {

constexpr int kTreeKinds = 5;      // 0 Birch, 1 Fir, 2 Leaf, 3 Poplar, 4 Holiday
constexpr int kOrnamentKinds = 9;  // Blue, Red, White Bulbs; Red, Blue, Purple, White, Gold, Green Sparkles
constexpr int kUserOptions = 14;

// The settings of the saver and of the scene it shows, as loaded from the settings file.
struct SceneSettings {
  std::int32_t SceneIndex = 0;
  std::int16_t LastOwnEntry = 0;
  std::int16_t PauseLength = 0;
  std::int32_t DrawSpeed = 0;
  std::int16_t FlakeCount = 0;
  std::int32_t SnowDelay = 0;
  std::int16_t WindSpeed = 0;
  std::vector<bool> RandomPool;  // settings indexes 0 .. LastOwnEntry + 9
  bool RandomListUnsaved = false;
  bool RandomMode = false;
  std::int16_t RandomChoice = 0;
  std::array<std::int16_t, kTreeKinds> TreeCountPlus1{};
  std::array<std::int16_t, kTreeKinds> NextTreeOrdinal{};
  // A user scene's single holiday tree with ornaments is painted large and centred-left,
  // after the other trees. Cleared when a scene repetition starts.
  bool BigHolidayTree = false;
  std::array<bool, 3> UserSnow{};        // 0 Sticky, 1 Fine, 2 None
  std::array<bool, 5> UserBackground{};  // 0 Mountain, 1 Rolling Snow, 2 Snow, 3 Solstice, 4 None
  std::int16_t UserSky = 0;              // 0 Dawn .. 5 Whiteout
  std::array<bool, kUserOptions> UserOption{};
  std::array<std::int16_t, kOrnamentKinds> OrnamentKinds{};
  bool Blink = false;
  std::array<std::array<bool, 3>, kTreeKinds> UserTrees{};  // [kind][count - 1]
  bool UserHasTrees = false;
};

}  // namespace hm
