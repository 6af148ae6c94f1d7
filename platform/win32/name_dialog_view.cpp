/*
 * Shows the name dialog over its owner, loads the model's text into the name box and passes OK,
 * Cancel or a close request on to the model. While the dialog runs, the shared prompts are owned
 * by it so that messages show over it, and afterwards they go back to the owner. A one-shot timer
 * moves the focus into the name box once the window is up.
 */
#include "platform/win32/name_dialog_view.h"

#include "dialogs/name_dialog_layout.h"
#include "dialogs/own_scene_store.h"
#include "platform/win32/own_view_support.h"

namespace hm {
namespace {
using namespace name_ui;
// Timer1: puts the keyboard focus into the name box once the window is up.
constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusDelayMs = 56;
}  // namespace

NameDialogView::NameDialogView(HINSTANCE instance, NameDialog& model, MessageBoxPrompts& prompts)
    : DialogWindow(instance, Controls(), [&] { Look l = SizableLook(kClientWidthTwips, kClientHeightTwips); l.removeExStyle = WS_EX_DLGMODALFRAME; return l; }()),
      model_(model),
      prompts_(prompts) {}

void NameDialogView::Run(HWND owner) {
  if (Create(model_.Caption(), owner, nullptr)) {
    prompts_.SetOwner(Hwnd());
    RunModal(owner);
    prompts_.SetOwner(owner);
  }
  // Runs whether or not the window was created, so a dialog that could not be shown still cancels
  // the model.
  if (!model_.Closed()) model_.Cancel();
}

void NameDialogView::OnCreated() {
  // Centred across, a third of the free height from the top.
  CentreOn(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, 3);
  // The box is limited to kNameLength characters before the model's text goes in.
  SendMessageA(Control(txtName), EM_LIMITTEXT, kNameLength, 0);
  SetWindowTextA(Control(txtName), model_.Text().c_str());
  SetTimer(Hwnd(), kFocusTimer, kFocusDelayMs, nullptr);
}

void NameDialogView::OnCommand(int id, int code, HWND) {
  switch (id) {
    case cmdOK:  // also Enter: the default button
      model_.SetText(WindowText(Control(txtName)));
      // When Ok refuses the text, the dialog stays open for another try.
      if (model_.Ok()) Close();
      break;
    case cmdCancel:
      model_.Cancel();
      Close();
      break;
    default:
      break;
  }
}

void NameDialogView::OnCloseRequest() {
  model_.Cancel();
  Close();
}

bool NameDialogView::OnOtherMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_TIMER && wParam == kFocusTimer) {
    // Killed at the first tick so it fires once; EM_SETSEL with 0 and -1 selects the whole text,
    // so typing replaces it.
    KillTimer(Hwnd(), kFocusTimer);
    SetFocus(Control(txtName));
    SendMessageA(Control(txtName), EM_SETSEL, 0, -1);
    result = 0;
    return true;
  }
  return false;
}

}  // namespace hm
