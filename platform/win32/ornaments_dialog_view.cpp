/*
 * Shows the ornaments dialog modally, with one check box per ornament kind, a blink box and a
 * picture column the program draws itself. Each click goes to the model, and Sync then copies the
 * model's ornament, blink and blink-enabled state back to the boxes, so a click the model
 * overrides is undone on screen. OK and Cancel tell the model and close. The picture is built once
 * in OnCreated and painted on WM_DRAWITEM.
 */
#include "platform/win32/ornaments_dialog_view.h"

#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_pictures.h"
#include "dialogs/twips.h"
#include "platform/win32/own_view_support.h"

namespace hm {
namespace {
using namespace ornaments_ui;
constexpr int kImageTopTwips = 240;  // Image1's top inside the frame
constexpr int kBoxHeightTwips = 375;
}  // namespace

OrnamentsDialogView::OrnamentsDialogView(HINSTANCE instance, OrnamentsDialog& model)
    : DialogWindow(instance, Controls(), [] { Look l = SizableLook(kClientWidthTwips, kClientHeightTwips); l.removeStyle |= WS_SYSMENU; return l; }()), model_(model) {}

void OrnamentsDialogView::Run(HWND owner) {
  if (Create(kCaption, owner, nullptr)) RunModal(owner);
  if (!model_.Closed()) model_.Cancel();
}

void OrnamentsDialogView::OnCreated() {
  Centre();
  // The picture at 96 DPI: each ornament on the middle of its box's row.
  std::array<int, kOrnamentKinds> centres{};
  // Each centre is the box's top measured from the image top, plus half a box height, at 96 DPI: a
  // box at 1000 twips gives 1000 - 240 + 187 = 947 twips, about 63 pixels.
  for (int j = 0; j < kOrnamentKinds; ++j)
    centres[static_cast<std::size_t>(j)] =
        TwipsToPixels(CheckTop(j) - kImageTopTwips + kBoxHeightTwips / 2, kDefaultDpi);
  // The picture takes Image1's size from the layout, converted at 96 DPI like the centres.
  const ControlRow* image = FindControl(Controls(), Image1);
  picture_ = OrnamentsColumnPicture(SystemColour(COLOR_BTNFACE), TwipsToPixels(image->place.width, kDefaultDpi),
                                    TwipsToPixels(image->place.height, kDefaultDpi), centres);
  MakeOwnerDrawnStatic(Control(Image1));
  const RECT blink = PlaceOf(chkBlink);
  // The blink box may widen to fit its caption, but it stops 2 short of the OK button's left edge.
  GrowBoxToText(Control(chkBlink), Font(), PlaceOf(cmdOK).left - blink.left - 2);
  // Runs last so the boxes show the model's state once the controls exist.
  Sync();
}

void OrnamentsDialogView::Sync() {
  for (int j = 0; j < kOrnamentKinds; ++j)
    SendMessageA(Control(Check1(j)), BM_SETCHECK, model_.Ornament(j) ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(Control(chkBlink), BM_SETCHECK, model_.Blink() ? BST_CHECKED : BST_UNCHECKED, 0);
  EnableWindow(Control(chkBlink), model_.BlinkEnabled());
}

void OrnamentsDialogView::OnCommand(int id, int code, HWND control) {
  // Ornament boxes are taken as the id range Check1(0) to Check1 of the last kind; id - Check1(0)
  // is the kind index.
  if (id >= Check1(0) && id <= Check1(kOrnamentKinds - 1) && code == BN_CLICKED) {
    model_.ClickOrnament(id - Check1(0), SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    Sync();
  } else if (id == chkBlink && code == BN_CLICKED) {
    model_.ClickBlink(SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    Sync();
  } else if (id == cmdOK && code == BN_CLICKED) {
    model_.Ok();
    Close();
  } else if (id == cmdCancel && code == BN_CLICKED) {
    model_.Cancel();
    Close();
  }
}

bool OrnamentsDialogView::OnDrawItem(const DRAWITEMSTRUCT& item) {
  // Other owner-drawn items are left to the base window by returning false.
  if (item.CtlID != static_cast<UINT>(Image1)) return false;
  DrawCanvas(item.hDC, picture_, item.rcItem);
  return true;
}

}  // namespace hm
