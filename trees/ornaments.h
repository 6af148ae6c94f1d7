#pragma once
#include <array>
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Ornament kinds: bulbs 0 to 2 (blue, red, white), sparkles 3 to 8 (red, blue, purple,
// white, gold, green). Only the sparkles twinkle.
constexpr int kFirstSparkleKind = 3;

// The sheet and glint sprites as the window's cell tables number them.
constexpr int kOrnamentSheet = 1;
constexpr int kGlintSheet = 3;

// Cell of a kind on the ornament sheet: column kind mod 3, row kind / 3.
constexpr int OrnamentCellColumn(int kind) { return kind % 3; }
constexpr int OrnamentCellRow(int kind) { return kind / 3; }

// True when OrnamentKinds(kind) is 1 (kinds outside 0 to 8 never are).
bool OrnamentKindEnabled(const Saver& saver, int kind);

// Where one painter call hangs its ornaments: a counter per kind, starting at 0, that
// fills the slots of the decoration tables from slot 0. A later tree therefore writes over
// the slots of an earlier one.
class OrnamentRecorder {
 public:
  explicit OrnamentRecorder(Saver& saver) : saver_(saver) {}

  // True while the kind has fewer than 101 ornaments from this call.
  bool HasRoom(int kind) const;
  // Puts kind at (x, y) (the top-left corner of its cell) into the next slot of the kind
  // when there is room; returns whether it did. Positions are 16-bit: a value outside
  // that range fails with an overflow.
  bool Record(int kind, std::int32_t x, std::int32_t y);
  // How many ornaments of the kind this call has recorded.
  int Count(int kind) const;

 private:
  Saver& saver_;
  std::array<int, kOrnamentKinds> count_{};
};

// Paints every recorded ornament of the kind over what lies beneath, saving the canvas
// under each one into the screen copy first; one slot per DrawSpeed x 10 ms, all 101
// slots, empty or not. Slots with x or y of 0 or less are left alone.
void HangOrnaments(Saver& saver, int kind);

// One twinkle step: the glints of the last step turn back into ornaments, then eleven
// recorded sparkle ornaments, chosen at random after re-seeding the generator from the
// clock, flash a white star. Does nothing at all when no sparkle kind is enabled. Never waits.
void TwinkleSparkles(Saver& saver);

}  // namespace hm
