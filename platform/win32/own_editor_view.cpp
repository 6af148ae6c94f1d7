/*
 * Puts the scene editor on screen as a modal window with a menu, combo boxes, option check boxes
 * and a button the program draws itself. User actions go to the model through OnCommand, Press and
 * OnLeftClick. Sync then rewrites every control from the model's EditorControls, and while it
 * runs, syncing_ keeps the notifications its own changes raise away from the model. The model is
 * built with this view, whose Show methods open the name, ornaments and tip dialogs modally over
 * the editor. Run reports whether the editor closed through an accepted OK.
 */
#include "platform/win32/own_editor_view.h"

#include "dialogs/own_editor_layout.h"
#include "dialogs/own_pictures.h"
#include "dialogs/twips.h"
#include "platform/win32/name_dialog_view.h"
#include "platform/win32/ornaments_dialog_view.h"
#include "platform/win32/own_view_support.h"
#include "platform/win32/tip_dialog_view.h"

namespace hm {
namespace {
using namespace own_ui;

template <std::size_t N>
void Fill(HWND list, const char* const (&items)[N]) {
  // Adds the strings in array order; positions match the array indexes only if the combo box does
  // not sort.
  for (const char* item : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// The picture halfway to the face colour, for a disabled button.
Canvas Faded(const Canvas& picture, Colour face) {
  // Each channel becomes (c + 3 × face) / 4, three quarters of the way to the face colour: a black
  // pixel on a face of 192 becomes 144.
  Canvas faded(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const Colour c = Canvas::FromPixel(picture.Row(y)[x]);
      faded.SetPixel(x, y, Colour{static_cast<std::uint8_t>((c.r + face.r * 3) / 4),
                                  static_cast<std::uint8_t>((c.g + face.g * 3) / 4),
                                  static_cast<std::uint8_t>((c.b + face.b * 3) / 4)});
    }
  return faded;
}

// Gives CB_ERR (-1) when nothing is selected.
int Selection(HWND list) { return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0)); }

}  // namespace

OwnEditorView::OwnEditorView(HINSTANCE instance, ProfileStore& profile, Help* help)
    : DialogWindow(instance, Controls(), SizableLook(kClientWidthTwips, kClientHeightTwips)),
      model_(profile, prompts_, *this),
      help_(help) {}

bool OwnEditorView::Run(HWND owner) {
  HMENU menu =
      BuildMenuBar({{"Scene", {{mnuNew, "New..."}, {0, ""}, {mnuSave, "Save"}, {mnuSaveAs, "Save As..."}}},
                    {"Edit", {{mnuRename, "Rename"}, {0, ""}, {mnuDelete, "Delete"}, {mnuDelAll, "Delete All"}}},
                    {"Help", {{mnuTopics, "Help Topics"}}}});
  // When the window cannot be made, no window owns the menu, so it is destroyed here.
  if (!Create(kCaption, owner, menu)) {
    if (menu) DestroyMenu(menu);
    return false;
  }
  // The editor owns the prompts before Load, so any message raised while loading shows over it.
  prompts_.SetOwner(Hwnd());
  model_.Load();
  Sync();
  RunModal(owner);
  // saved_ is set only by an OK the model accepts.
  return saved_;
}

void OwnEditorView::OnCreated() {
  Centre();
  Fill(Control(cmbSnow), kSnowItems);
  Fill(Control(cmbSky), kSkyItems);
  Fill(Control(CmbGrass), kBackgroundItems);
  for (int list : kTreeLists) Fill(Control(list), kTreeItems);
  // Option box 0 is hidden, and the loop below widens boxes 1 and up only.
  ShowWindow(Control(OptC(0)), SW_HIDE);
  // Captions wider in the font in use than their places: up to the right column, or to
  // the edge of the frame.
  const int rightColumn = PlaceOf(OptC(11)).left;
  for (int k = 1; k < kUserOptions; ++k) {
    const RECT box = PlaceOf(OptC(k));
    // Boxes 2 to 4 may grow up to the left edge of box 11's column, the rest up to 4 short of
    // their frame's right edge, less a 2 gap: a box at left 20 in a frame ending at 300 can reach
    // 274 wide.
    const bool leftColumn = k == 2 || k == 3 || k == 4;
    const RECT frame = PlaceOf(k == 7 || k == 8 || k == 5 || k == 6 || k == 9 || k == 12 ? Frame3 : Frame1);
    GrowBoxToText(Control(OptC(k)), Font(), (leftColumn ? rightColumn : frame.right - 4) - box.left - 2);
  }
  // The graphical "Ornaments" button: bulbs beside the caption in Arial 9.
  MakeOwnerDrawnButton(Control(cmdOrn));
  buttonFont_ = CreateDialogFont(kOrnamentsFace, kOrnamentsPoints, Dpi());
  buttonPicture_ = OrnamentsButtonPicture(SystemColour(COLOR_BTNFACE));
  // The faded copy is made once, from the face colour of this moment.
  fadedPicture_ = Faded(buttonPicture_, SystemColour(COLOR_BTNFACE));
}

void OwnEditorView::OnDpiChanged() {
  if (buttonFont_) DeleteObject(buttonFont_);
  // Only the font is remade for the new DPI; the pictures are scaled when drawn.
  buttonFont_ = CreateDialogFont(kOrnamentsFace, kOrnamentsPoints, Dpi());
}

void OwnEditorView::OnDestroy() {
  if (buttonFont_) DeleteObject(buttonFont_);
  // Nulled so nothing deletes or selects the freed font; drawing then uses the stock GUI font.
  buttonFont_ = nullptr;
}

// ---- showing the model

void OwnEditorView::SyncList(int id, int position) {
  HWND list = Control(id);
  // The selection is set only when it differs; a position of -1 clears it.
  if (Selection(list) != position) SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void OwnEditorView::Sync() {
  // Does nothing until the window exists.
  if (!Hwnd()) return;
  // While this flag is set, OnCommand drops every notification, so the updates below never reach
  // the model as user actions.
  syncing_ = true;
  const EditorControls& c = model_.Controls();
  HWND own = Control(cmbOwn);
  const int count = static_cast<int>(SendMessageA(own, CB_GETCOUNT, 0, 0));
  // The scene list is rebuilt only when its count or any item's text differs; otherwise it is left
  // alone.
  bool same = count == static_cast<int>(c.scenes.items.size());
  for (int i = 0; same && i < count; ++i) {
    char text[256] = {};
    // An item too long for the buffer is not read and compares as empty, which marks the list as
    // changed unless that scene name is empty.
    if (SendMessageA(own, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof(text)))
      SendMessageA(own, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    same = c.scenes.items[static_cast<std::size_t>(i)] == text;
  }
  if (!same) {
    SendMessageA(own, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : c.scenes.items)
      SendMessageA(own, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SyncList(cmbOwn, c.scenes.current);
  SyncList(cmbSnow, c.snow);
  SyncList(cmbSky, c.sky);
  SyncList(CmbGrass, c.background);
  for (int kind = 0; kind < kTreeKinds; ++kind) SyncList(kTreeLists[kind], c.trees[static_cast<std::size_t>(kind)]);
  for (int k = 0; k < kUserOptions; ++k) {
    const OptionBox& box = c.options.box[static_cast<std::size_t>(k)];
    HWND check = Control(OptC(k));
    SendMessageA(check, BM_SETCHECK, box.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // The enabled state is changed only when it differs.
    if ((IsWindowEnabled(check) != FALSE) != box.enabled) EnableWindow(check, box.enabled);
  }
  EnableWindow(Control(cmbSky), c.options.skyEnabled);
  EnableWindow(Control(cmdOrn), c.ornamentsEnabled);
  syncing_ = false;
}

void OwnEditorView::DoEvents() {
  Sync();
  // UpdateWindow paints at once, so the model's changes show while it keeps working.
  if (Hwnd()) UpdateWindow(Hwnd());
}

// ---- the small dialogs

void OwnEditorView::ShowNameDialog(NameDialog& dialog) {
  // Synced before, so the editor shows the model's state under the dialog, and after, since the
  // dialog can change it.
  Sync();
  NameDialogView view(instance_, dialog, prompts_);
  view.Run(Hwnd());
  Sync();
}

void OwnEditorView::ShowOrnamentsDialog(OrnamentsDialog& dialog) {
  OrnamentsDialogView view(instance_, dialog);
  view.Run(Hwnd());
}

void OwnEditorView::ShowTipDialog(TipDialog& dialog) {
  Sync();
  TipDialogView view(instance_, dialog, prompts_);
  view.Run(Hwnd());
}

// ---- the user's actions

void OwnEditorView::Press(int id) {
  switch (id) {
    case mnuNew: model_.New(); break;
    case mnuSave: model_.Save(); break;
    case mnuSaveAs: model_.SaveAs(); break;
    case mnuRename: model_.Rename(); break;
    case mnuDelete: model_.Delete(); break;
    case mnuDelAll: model_.DeleteAll(); break;
    case mnuTopics:
      if (help_) help_->ShowTopics();
      break;
    case cmdOrn: model_.OpenOrnaments(); break;
    case cmdOK:
      // A refused OK leaves the editor open and goes on to Sync; an accepted one closes without
      // syncing.
      if (model_.Ok()) {
        saved_ = true;
        Close();
        return;
      }
      break;
    // Cancel closes without a call to the model, and saved_ stays false.
    case cmdCancel: Close(); return;
    // Ids not handled above return without a Sync.
    default: return;
  }
  Sync();
}

void OwnEditorView::OnCommand(int id, int code, HWND control) {
  if (syncing_) return;
  if (code == CBN_SELCHANGE) {
    // May be -1 when nothing is selected, and it is passed on as is.
    const int position = Selection(control);
    if (id == cmbOwn) model_.ChooseEntry(position);
    else if (id == cmbSnow) model_.ChooseSnow(position);
    else if (id == cmbSky) model_.ChooseSky(position);
    else if (id == CmbGrass) model_.ChooseBackground(position);
    // Tree lists are found by their place in kTreeLists, and that place is the kind passed on.
    for (int kind = 0; kind < kTreeKinds; ++kind)
      if (id == kTreeLists[kind]) model_.ChooseTreeCount(kind, position);
    Sync();
    return;
  }
  if (id >= OptC(0) && id <= OptC(kUserOptions - 1)) {
    if (code == BN_CLICKED) {
      // The index is the id's offset from OptC0; the check state is read after the click.
      model_.ClickOption(id - OptC0, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
      Sync();
    }
    return;
  }
  // Menus send code 0; buttons BN_CLICKED (also 0). Enter and Esc (IDOK, IDCANCEL) press nothing.
  if (code == 0 || code == 1) Press(id);
}

void OwnEditorView::OnLeftClick(POINT client) {
  // "Sky Color": the frame takes the click where its box, while disabled, does not.
  const RECT frame = PlaceOf(Frame4);
  if (PtInRect(&frame, client)) {
    model_.ClickSkyFrame();
    Sync();
  }
}

void OwnEditorView::OnPaint(HDC dc) { PaintTopHighlight(dc); }

void OwnEditorView::DrawOrnamentsButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // A pushed button shifts the picture and the text one pixel right and down.
  const int shift = pushed ? 1 : 0;
  // The bulbs on the left, faded when the button is disabled.
  const int scale = WholeZoomForDpi(Dpi());
  // WholeZoomForDpi gives a whole factor: at 2, a 16 by 12 picture covers 32 by 24 pixels.
  const int pictureWidth = buttonPicture_.Width() * scale, pictureHeight = buttonPicture_.Height() * scale;
  const int height = r.bottom - r.top;
  // Centred down the button: a 24-pixel picture on a 30-pixel button starts 3 below the top.
  RECT picture{r.left + ScaleToDpi(4, Dpi()) + shift, r.top + (height - pictureHeight) / 2 + shift, 0, 0};
  picture.right = picture.left + pictureWidth;
  picture.bottom = picture.top + pictureHeight;
  DrawCanvas(dc, disabled ? fadedPicture_ : buttonPicture_, picture);
  RECT text = r;
  // The text starts 3 scaled pixels right of the picture and fills the rest on one line, centred
  // vertically.
  text.left = picture.right + ScaleToDpi(3, Dpi());
  OffsetRect(&text, shift, shift);
  HGDIOBJ font = buttonFont_ ? static_cast<HGDIOBJ>(buttonFont_) : GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextA(dc, "Ornaments", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // The DC gets its earlier font back before it is returned.
  SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = r;
    // The focus rectangle is inset 4 scaled pixels from each edge.
    InflateRect(&focus, -ScaleToDpi(4, Dpi()), -ScaleToDpi(4, Dpi()));
    DrawFocusRect(dc, &focus);
  }
}

bool OwnEditorView::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<UINT>(cmdOrn)) return false;
  DrawOrnamentsButton(item);
  return true;
}

}  // namespace hm
