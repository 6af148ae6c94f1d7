#include "platform/win32/tip_dialog_view.h"

#include "dialogs/tip_dialog_layout.h"
#include "dialogs/own_pictures.h"
#include "platform/win32/own_view_support.h"

namespace hm {
namespace {
using namespace tip_ui;
}  // namespace

TipDialogView::TipDialogView(HINSTANCE instance, TipDialog& model, MessageBoxPrompts& prompts)
    : DialogWindow(instance, Controls(), SizableLook(kClientWidthTwips, kClientHeightTwips)),
      model_(model),
      prompts_(prompts),
      picture_(TipPicture()) {}

void TipDialogView::Run(HWND owner) {
  owner_ = owner;
  if (Create(TipDialog::kCaption, owner, nullptr)) {
    // A failed write is reported over the tip, which stays open.
    prompts_.SetOwner(Hwnd());
    RunModal(owner);
    prompts_.SetOwner(owner);
  }
  if (!model_.Closed()) model_.Cancel();
}

void TipDialogView::OnCreated() {
  // Centred on the editor.
  RECT editor;
  if (owner_ && GetWindowRect(owner_, &editor)) CentreOn(editor);
  // The picture lies under its label: it leaves the label's place to the label.
  HWND picture = Control(Picture1);
  MakeOwnerDrawnStatic(picture);
  SetWindowLongPtrA(picture, GWL_STYLE, GetWindowLongPtrA(picture, GWL_STYLE) | WS_CLIPSIBLINGS);
  SetWindowPos(Control(lblTipText), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowTextA(Control(lblTipText), model_.Text());
  // The options form one group, which the arrow keys move through.
  SetWindowLongPtrA(Control(Option1(0)), GWL_STYLE, GetWindowLongPtrA(Control(Option1(0)), GWL_STYLE) | WS_GROUP);
  SetWindowLongPtrA(Control(cmdOK), GWL_STYLE, GetWindowLongPtrA(Control(cmdOK), GWL_STYLE) | WS_GROUP);
  SendMessageA(Control(Option1(model_.TipChoice())), BM_SETCHECK, BST_CHECKED, 0);
  // Captions wider in the font in use than the places made for them: each option up to
  // the next, the check box across the window.
  for (int i = 0; i < 4; ++i) {
    const RECT place = PlaceOf(Option1(i));
    const RECT frame = PlaceOf(Frame1);
    const int right = i < 3 ? PlaceOf(Option1(i + 1)).left : frame.right;
    GrowBoxToText(Control(Option1(i)), Font(), right - place.left - 2);
  }
  const RECT box = PlaceOf(chkLoadTips);
  GrowBoxToText(Control(chkLoadTips), Font(), PlaceOf(cmdOK).right - box.left);
}

void TipDialogView::OnCommand(int id, int code, HWND control) {
  if (id >= Option1(0) && id <= Option1(3) && code == BN_CLICKED) {
    model_.ChooseOption(id - Option1(0));
  } else if (id == chkLoadTips && code == BN_CLICKED) {
    model_.SetDoNotShowAgain(SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
  } else if (id == cmdOK && code == BN_CLICKED) {
    if (model_.Ok()) Close();
  } else if (id == Command1 || id == IDCANCEL) {
    // Command1 is the default and the cancel button: Enter and Esc press it.
    model_.Cancel();
    Close();
  }
}

void TipDialogView::OnCloseRequest() {
  model_.Cancel();
  Close();
}

bool TipDialogView::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<UINT>(Picture1)) return false;
  DrawCanvas(item.hDC, picture_, item.rcItem);
  return true;
}

HBRUSH TipDialogView::OnColorStatic(HDC dc, HWND control) {
  if (control != Control(lblTipText)) return nullptr;
  // The label shows on the picture's white.
  SetBkColor(dc, RGB(255, 255, 255));
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

}  // namespace hm
