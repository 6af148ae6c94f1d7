#pragma once
#include <array>

#include "dialogs/own_scene_store.h"

namespace hm {

// Chooses the ornaments of the current entry's fir and Holiday trees and whether they
// blink. Blinking is offered only for a single Holiday tree with at least one ornament.
class OrnamentsDialog {
 public:
  static constexpr const char* kNames[kOrnamentKinds] = {
      "Blue Bulbs",   "Red Bulbs",       "White Bulbs",    "Red Sparkles",  "Blue Sparkles",
      "Purple Sparkles", "White Sparkles", "Gold Sparkles", "Green Sparkles"};
  static constexpr const char* kBlinkTip = "Makes sparkle lights blink on Holiday Tree.";

  // `holidayCount` is what the editor's Holiday box shows.
  OrnamentsDialog(OwnEntry& entry, int holidayCount);

  bool Ornament(int j) const { return ornaments_[static_cast<std::size_t>(j)]; }
  bool Blink() const { return blink_; }
  bool BlinkEnabled() const { return blinkEnabled_; }

  void ClickOrnament(int j, bool checked);
  void ClickBlink(bool checked);

  // OK stores the boxes into the entry; Cancel leaves it as it was.
  void Ok();
  void Cancel() { closed_ = true; }
  bool Closed() const { return closed_; }

 private:
  bool AnyOrnament() const;

  OwnEntry& entry_;
  int holidayCount_;
  std::array<bool, kOrnamentKinds> ornaments_{};
  bool blink_ = false;
  bool blinkEnabled_ = true;
  bool closed_ = false;
};

}  // namespace hm
