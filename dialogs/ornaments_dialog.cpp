/*
 * Keeps a working copy of one entry's ornament and blink flags. The constructor reads the flags,
 * and the click handlers edit only the copy, keeping Blink enabled only while some ornament is on
 * and the Holiday count is exactly 1. Only Ok writes the copy back into the entry.
 */
#include "dialogs/ornaments_dialog.h"

namespace hm {

OrnamentsDialog::OrnamentsDialog(OwnEntry& entry, int holidayCount) : entry_(entry), holidayCount_(holidayCount) {
  for (std::size_t j = 0; j < ornaments_.size(); ++j) ornaments_[j] = entry_.ornaments[j] != 0;
  blink_ = entry_.blink != 0;
  if (AnyOrnament() && holidayCount_ == 1) {
    blinkEnabled_ = true;
  } else {
    blink_ = false;
    blinkEnabled_ = false;
  }
}

bool OrnamentsDialog::AnyOrnament() const {
  for (bool on : ornaments_)
    if (on) return true;
  return false;
}

void OrnamentsDialog::ClickOrnament(int j, bool checked) {
  if (j < 0 || j >= kOrnamentKinds) return;
  ornaments_[static_cast<std::size_t>(j)] = checked;
  // Clearing the last ornament also clears blink.
  if (!AnyOrnament()) {
    blink_ = false;
    blinkEnabled_ = false;
  } else if (holidayCount_ == 1) {
    blinkEnabled_ = true;
  }
}

void OrnamentsDialog::ClickBlink(bool checked) {
  if (blinkEnabled_) blink_ = checked;
}

void OrnamentsDialog::Ok() {
  for (std::size_t j = 0; j < ornaments_.size(); ++j) entry_.ornaments[j] = ornaments_[j] ? 1 : 0;
  entry_.blink = blink_ ? 1 : 0;
  closed_ = true;
}

}  // namespace hm
