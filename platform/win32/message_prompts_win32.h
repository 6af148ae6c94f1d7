#pragma once
#include <windows.h>

#include "dialogs/prompts.h"

namespace hm {

// The dialogs' message boxes as the system's MessageBox, owned by a dialog window so that
// the dialog waits behind it.
class MessageBoxPrompts final : public DialogPrompts {
 public:
  explicit MessageBoxPrompts(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  PromptAnswer Show(std::string_view text, std::string_view title, PromptButtons buttons,
                    PromptIcon icon) override;

 private:
  HWND owner_;
};

// The MessageBox style for the buttons and icon, and the answer for its result.
UINT MessageBoxStyle(PromptButtons buttons, PromptIcon icon);
PromptAnswer AnswerOf(int messageBoxResult);

}  // namespace hm
