#pragma once
#include <windows.h>

#include "dialogs/tip_dialog.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/message_prompts_win32.h"
#include "surface/canvas.h"

namespace hm {

// The background tip frmTip on screen, modal over the editor and centred on it.
class TipDialogView final : public DialogWindow {
 public:
  TipDialogView(HINSTANCE instance, TipDialog& model, MessageBoxPrompts& prompts);
  // Shows the tip and returns once it is closed.
  void Run(HWND owner);

 private:
  void OnCreated() override;
  void OnCommand(int id, int code, HWND control) override;
  void OnCloseRequest() override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  HBRUSH OnColorStatic(HDC dc, HWND control) override;

  TipDialog& model_;
  MessageBoxPrompts& prompts_;
  HWND owner_ = nullptr;
  Canvas picture_;
};

}  // namespace hm
