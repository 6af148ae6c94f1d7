#pragma once
#include "dialogs/prompts.h"
#include "settings/profile_store.h"

namespace hm {

// The background tip: shown when a daytime scene with trees has no background. The editor
// takes `TipChoice` as the background however the tip closes; only OK can turn the tip off,
// and it writes "Tip" at once.
class TipDialog {
 public:
  static constexpr const char* kCaption = "Tip ";
  static constexpr const char* kOptions[4] = {"Mountain", "Rolling Snow", "Snow", "Solstice"};

  // `tipOff` is the editor's: OK sets it to the box's value once the file holds it.
  TipDialog(ProfileStore& profile, DialogPrompts& prompts, bool& tipOff);

  const char* Text() const;
  int TipChoice() const { return tipChoice_; }
  bool DoNotShowAgain() const { return doNotShow_; }

  void ChooseOption(int choice);
  void SetDoNotShowAgain(bool checked) { doNotShow_ = checked; }

  // OK writes "Tip" and closes. A write that fails is reported and the tip stays open.
  bool Ok();
  // Cancel, Enter, Esc and the close box: nothing is written.
  void Cancel() { closed_ = true; }
  bool Closed() const { return closed_; }

 private:
  ProfileStore& profile_;
  DialogPrompts& prompts_;
  bool& tipOff_;
  int tipChoice_ = 0;
  bool doNotShow_ = false;
  bool closed_ = false;
};

}  // namespace hm
