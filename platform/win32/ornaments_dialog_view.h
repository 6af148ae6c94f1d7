#pragma once
#include <windows.h>

#include "dialogs/ornaments_dialog.h"
#include "platform/win32/dialog_window.h"
#include "surface/canvas.h"

namespace hm {

// The ornaments dialog frmOrnament on screen, modal over the editor.
class OrnamentsDialogView final : public DialogWindow {
 public:
  OrnamentsDialogView(HINSTANCE instance, OrnamentsDialog& model);
  // Shows the dialog and returns once it is closed (a dialog that could not be shown
  // counts as cancelled).
  void Run(HWND owner);

 private:
  void OnCreated() override;
  void OnCommand(int id, int code, HWND control) override;
  void OnCloseRequest() override {}  // no close box: OK or Cancel
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  void Sync();

  OrnamentsDialog& model_;
  Canvas picture_;
};

}  // namespace hm
