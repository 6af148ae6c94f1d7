#pragma once
#include <windows.h>

#include <functional>

#include "dialogs/prompts.h"

namespace hm {

// The dialogs' message boxes as the system's MessageBox, owned by a dialog window so that
// the dialog waits behind it.
class MessageBoxPrompts final : public DialogPrompts {
 public:
  explicit MessageBoxPrompts(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  // Runs before each box shows: the owner brings its controls up to its model's state, so
  // what the model changed before the message is on screen under it.
  void SetBeforeShow(std::function<void()> beforeShow) { beforeShow_ = std::move(beforeShow); }
  PromptAnswer Show(std::string_view text, std::string_view title, PromptButtons buttons,
                    PromptIcon icon) override;

 private:
  HWND owner_;
  std::function<void()> beforeShow_;
};

// The MessageBox style for the buttons and icon, and the answer for its result.
UINT MessageBoxStyle(PromptButtons buttons, PromptIcon icon);
PromptAnswer AnswerOf(int messageBoxResult);

}  // namespace hm
