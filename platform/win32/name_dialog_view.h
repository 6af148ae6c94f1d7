#pragma once
#include <windows.h>

#include "dialogs/name_dialog.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/message_prompts_win32.h"

namespace hm {

// The scene name dialog frmUserOwn on screen, modal over the editor.
class NameDialogView final : public DialogWindow {
 public:
  // A refused name is reported over the dialog through `prompts`.
  NameDialogView(HINSTANCE instance, NameDialog& model, MessageBoxPrompts& prompts);
  // Shows the dialog and returns once it is closed; a dialog that could not be shown
  // counts as cancelled.
  void Run(HWND owner);

 private:
  void OnCreated() override;
  void OnCommand(int id, int code, HWND control) override;
  void OnCloseRequest() override;
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  NameDialog& model_;
  MessageBoxPrompts& prompts_;
};

}  // namespace hm
