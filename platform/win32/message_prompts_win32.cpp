/*
 * Maps the dialogs' prompt buttons and icons to a MessageBox style, shows the box and maps the
 * button pressed back to a prompt answer. Show runs the before-show hook first, then gives the box
 * the dialog window as owner only while that handle is still a window.
 */
#include "platform/win32/message_prompts_win32.h"

#include <string>

namespace hm {

UINT MessageBoxStyle(PromptButtons buttons, PromptIcon icon) {
  UINT style = 0;
  switch (buttons) {
    case PromptButtons::Ok: style = MB_OK; break;
    case PromptButtons::OkCancel: style = MB_OKCANCEL; break;
    case PromptButtons::YesNo: style = MB_YESNO; break;
    case PromptButtons::YesNoCancel: style = MB_YESNOCANCEL; break;
  }
  switch (icon) {
    case PromptIcon::None: break;
    case PromptIcon::Information: style |= MB_ICONINFORMATION; break;
    case PromptIcon::Exclamation: style |= MB_ICONEXCLAMATION; break;
    case PromptIcon::Question: style |= MB_ICONQUESTION; break;
    case PromptIcon::Critical: style |= MB_ICONHAND; break;
  }
  return style;
}

// IDOK and any other result, including 0 from a box that could not be shown, read as Ok.
PromptAnswer AnswerOf(int result) {
  switch (result) {
    case IDYES: return PromptAnswer::Yes;
    case IDNO: return PromptAnswer::No;
    case IDCANCEL: return PromptAnswer::Cancel;
    default: return PromptAnswer::Ok;
  }
}

PromptAnswer MessageBoxPrompts::Show(std::string_view text, std::string_view title, PromptButtons buttons,
                                     PromptIcon icon) {
  // The hook runs before the owner check, so it runs even when the box ends up without an owner.
  if (beforeShow_) beforeShow_();
  // Copied into strings because MessageBoxA needs null-terminated text.
  const std::string body(text), caption(title);
  // Without an owner the box is made task-modal, so no other window of the program takes input.
  const UINT style = MessageBoxStyle(buttons, icon) | (owner_ && IsWindow(owner_) ? 0 : MB_TASKMODAL);
  return AnswerOf(MessageBoxA(owner_ && IsWindow(owner_) ? owner_ : nullptr, body.c_str(), caption.c_str(), style));
}

}  // namespace hm
