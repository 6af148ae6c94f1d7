/*
 * Runs the tip's option choice and its OK, which writes the "Tip" key through the profile store
 * and then sets the editor's flag.
 */
#include "dialogs/tip_dialog.h"

#include "dialogs/own_messages.h"
#include "settings/settings_keys.h"

namespace hm {

TipDialog::TipDialog(ProfileStore& profile, DialogPrompts& prompts, bool& tipOff)
    : profile_(profile), prompts_(prompts), tipOff_(tipOff) {}

const char* TipDialog::Text() const { return own_text::TipText; }

void TipDialog::ChooseOption(int choice) {
  // Any other number is ignored, so TipChoice() stays an index into kOptions.
  if (choice >= 0 && choice < 4) tipChoice_ = choice;
}

bool TipDialog::Ok() {
  if (closed_) return true;
  if (!profile_.WriteString(key::Tip, doNotShow_ ? "1" : "0")) {
    prompts_.Show(own_text::TipWriteFailed(profile_.FilePath(), profile_.WriteError()), own_text::Title,
                  PromptButtons::Ok, PromptIcon::Critical);
    return false;
  }
  // The flag is set only after the write has succeeded, so it never claims a value the file lacks.
  tipOff_ = doNotShow_;
  closed_ = true;
  return true;
}

}  // namespace hm
