/*
 * Presents the settings dialog as a Win32 window over the portable SettingsDialog model. Control
 * messages become model calls, and after each change Sync copies the model back into the scene
 * box, random list, scroll bars, text boxes, label and menu checks. Sync compares before it
 * rewrites the lists, texts and check states, and it sets syncing_ so the list view's
 * notifications about its own changes are ignored. A checkbox change in the random list is
 * recorded at once, but its rule runs later from a posted message. RunSettingsDialog wires store,
 * prompts, help and editor to the model and view, then runs the dialog's messages until the
 * window's destruction posts the quit message.
 */
#include "platform/win32/settings_dialog_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "dialogs/settings_dialog_layout.h"
#include "platform/win32/about_box_win32.h"
#include "platform/win32/help_win32.h"
#include "platform/win32/message_prompts_win32.h"
#include "platform/win32/own_editor_launcher_win32.h"
#include "platform/win32/profile_store_win32.h"
#include "platform/win32/program_folder.h"
#include "settings/profile_store.h"

namespace hm {
namespace {

using namespace settings_ui;
using BarId = SettingsDialog::BarId;

// Runs the random-list rule once the list has finished its own notification.
constexpr UINT kRandomRuleMessage = WM_APP + 1;

// Pairs a scroll bar's control id with the model bar it drives; BarFor returns null for any other
// id, and OnHScroll then ignores the message.
struct BarControl {
  int id;
  BarId bar;
};
constexpr BarControl kBars[] = {{sldDraw, BarId::Draw},
                                {sldPause, BarId::Pause},
                                {sldFlake, BarId::Flake},
                                {sldWind, BarId::Wind},
                                {sldSpeed, BarId::Speed}};

const BarControl* BarFor(int id) {
  for (const BarControl& b : kBars)
    if (b.id == id) return &b;
  return nullptr;
}

// "2 ×" to "4 ×" in UTF-8 (× is U+00D7, the multiplication sign).
constexpr const char* kTimes2 = "2 \xC3\x97";
constexpr const char* kTimes3 = "3 \xC3\x97";
constexpr const char* kTimes4 = "4 \xC3\x97";

}  // namespace

SettingsDialogWin32::SettingsDialogWin32(HINSTANCE instance, SettingsDialog& model, Help& help)
    : DialogWindow(instance, Controls(), Look{kClientWidthTwips, kClientHeightTwips}),
      model_(model),
      help_(help) {}

bool SettingsDialogWin32::Open() {
  HMENU menu = BuildMenuBar({{"Settings",
                              {{menuDefault, "Reset Default Settings"},
                               {0, nullptr},
                               {0, "Picture Scale", false,
                                {{menuScaleAutomatic, "Automatic", true},
                                 {menuScaleActual, "Actual Pixels", true},
                                 {menuScale2, kTimes2, true},
                                 {menuScale3, kTimes3, true},
                                 {menuScale4, kTimes4, true}}},
                               {0, nullptr},
                               {menuEveryMonitor, "Every Monitor", true},
                               {menuPrimaryMonitor, "Primary Monitor Only", true}}},
                             {"Help",
                              {{menuContents, "Hollowmere Help Topics"},
                               {menuMoreSS, "More Screensavers"},
                               {0, nullptr},
                               {menuAbout, "About..."}}}});
  // A menu not yet attached to a window is not destroyed with one, so a failed Create frees it
  // here.
  if (!Create(kCaption, nullptr, menu)) {
    DestroyMenu(menu);
    return false;
  }
  help_.SetUp(reinterpret_cast<std::intptr_t>(Hwnd()), ProgramFolder());
  // The model loads its state before Sync copies it into the controls, and the window is shown
  // only after that, so it never appears with empty controls.
  model_.Open();
  Sync();
  Show();
  SetForegroundWindow(Hwnd());
  return true;
}

void SettingsDialogWin32::Sync() {
  // Kept true across the whole sync so that LVN_ITEMCHANGED raised by inserting items or setting
  // check states is dropped in OnNotify instead of being fed back into the model.
  syncing_ = true;
  SyncSceneBox();
  SyncRandomList();
  for (const BarControl& b : kBars) SyncBar(b.id, model_.BarOf(b.bar));
  SetText(txtDraw, model_.txtDraw);
  SetText(txtPause, model_.txtPause);
  SetText(txtFlakes, model_.txtFlakes);
  SetText(txtWind, model_.txtWind);
  SetText(txtSpeed, model_.txtSpeed);
  ShowWindow(Control(Label11), model_.mphVisible ? SW_SHOWNA : SW_HIDE);
  SyncDisplayMenu();
  syncing_ = false;
}

void SettingsDialogWin32::SyncDisplayMenu() {
  HMENU menu = GetMenu(Hwnd());
  if (!menu) return;
  // The scale items are checked by offset from menuScaleAutomatic: PixelScale 0 checks Automatic,
  // 1 Actual Pixels, 3 the third multiple; OnCommand maps back with id - menuScaleAutomatic.
  CheckMenuRadioItem(menu, menuScaleAutomatic, menuScale4, menuScaleAutomatic + model_.display.PixelScale,
                     MF_BYCOMMAND);
  CheckMenuRadioItem(menu, menuEveryMonitor, menuPrimaryMonitor,
                     model_.display.EveryMonitor ? menuEveryMonitor : menuPrimaryMonitor, MF_BYCOMMAND);
}

void SettingsDialogWin32::SyncSceneBox() {
  HWND box = Control(cmbSaver);
  // The box is refilled only when its count or some item's text differs from the model; an item of
  // 512 or more characters is left unread, compares unequal and forces the refill.
  const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  bool same = count == static_cast<int>(model_.sceneItems.size());
  for (int i = 0; same && i < count; ++i) {
    char text[512] = {};
    if (SendMessageA(box, CB_GETLBTEXTLEN, i, 0) < LRESULT(sizeof(text)))
      SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    same = model_.sceneItems[i] == text;
  }
  if (!same) {
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : model_.sceneItems)
      SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  // Selection is touched only when it differs, so a sync does not disturb a box the user is
  // working in.
  if (SendMessageA(box, CB_GETCURSEL, 0, 0) != model_.sceneSelection)
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(model_.sceneSelection), 0);
}

void SettingsDialogWin32::SyncRandomList() {
  HWND list = Control(lstRandom);
  // The same rule as the scene box: the list is rebuilt only when its count or some item text
  // differs.
  const int count = ListView_GetItemCount(list);
  bool same = count == static_cast<int>(model_.randomItems.size());
  for (int i = 0; same && i < count; ++i) {
    char text[512] = {};
    ListView_GetItemText(list, i, 0, text, sizeof(text));
    same = model_.randomItems[i].text == text;
  }
  if (!same) {
    ListView_DeleteAllItems(list);
    for (std::size_t i = 0; i < model_.randomItems.size(); ++i) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = const_cast<char*>(model_.randomItems[i].text.c_str());
      SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // After a rebuild the single column is widened to fit both the items and the header.
    ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER);
  }
  // Check states are compared item by item, so new items and changed ones both end with the
  // model's state.
  for (std::size_t i = 0; i < model_.randomItems.size(); ++i) {
    const int index = static_cast<int>(i);
    if ((ListView_GetCheckState(list, index) != 0) != model_.randomItems[i].checked)
      ListView_SetCheckState(list, index, model_.randomItems[i].checked ? TRUE : FALSE);
  }
  if (model_.randomCurrent < 0) {
    // No current item: nothing focused or selected.
    ListView_SetItemState(list, -1, 0, LVIS_FOCUSED | LVIS_SELECTED);
  }
  if ((IsWindowEnabled(list) != FALSE) != model_.randomEnabled) EnableWindow(list, model_.randomEnabled);
}

void SettingsDialogWin32::SyncBar(int id, const SettingsDialog::Bar& bar) {
  HWND control = Control(id);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_POS;
  info.nMin = bar.min;
  info.nMax = bar.max;
  info.nPos = bar.value;
  SetScrollInfo(control, SB_CTL, &info, TRUE);
  // Enabled state changes only when it differs from the model.
  if ((IsWindowEnabled(control) != FALSE) != bar.enabled) {
    // A bar that had the focus gives it to the next control before it goes grey.
    if (!bar.enabled && GetFocus() == control) SendMessageA(Hwnd(), WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(control, bar.enabled);
  }
}

void SettingsDialogWin32::SetText(int id, const std::string& text) {
  HWND control = Control(id);
  if (WindowText(control) != text) SetWindowTextA(control, text.c_str());
}

// Menu choices of scale or monitors change only the menu checks, so they resync the menu alone;
// every other change resyncs the whole dialog.
void SettingsDialogWin32::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case cmbSaver:
      if (code == CBN_SELCHANGE) {
        model_.SelectScene(static_cast<int>(SendMessageA(Control(cmbSaver), CB_GETCURSEL, 0, 0)));
        Sync();
      }
      return;
    case cmdOK: PressOk(); return;
    case cmdCancel: Close(); return;
    case cmdOwn:
      model_.MakeYourOwn();
      Sync();
      return;
    case menuDefault:
      model_.ResetDefaults();
      Sync();
      return;
    case menuScaleAutomatic:
    case menuScaleActual:
    case menuScale2:
    case menuScale3:
    case menuScale4:
      model_.ChoosePixelScale(id - menuScaleAutomatic);
      SyncDisplayMenu();
      return;
    case menuEveryMonitor:
    case menuPrimaryMonitor:
      model_.ChooseEveryMonitor(id == menuEveryMonitor);
      SyncDisplayMenu();
      return;
    case menuContents: help_.ShowTopics(); return;
    case menuMoreSS: help_.ShowContext(kMoreScreensaversTopic); return;
    case menuAbout: ShowAbout(); return;
    default: return;
  }
}

void SettingsDialogWin32::OnHScroll(HWND control, int code, int thumbPosition) {
  const BarControl* b = BarFor(GetDlgCtrlID(control));
  if (!b) return;
  const SettingsDialog::Bar& bar = model_.BarOf(b->bar);
  // The step starts from the model's value, not the control's, and the result is clamped: value 3,
  // largeStep 5, min 0 gives 3 - 5 = -2 on SB_PAGELEFT, stored as 0.
  int value = bar.value;
  switch (code) {
    case SB_LINELEFT: value -= 1; break;
    case SB_LINERIGHT: value += 1; break;
    case SB_PAGELEFT: value -= bar.largeStep; break;
    case SB_PAGERIGHT: value += bar.largeStep; break;
    case SB_LEFT: value = bar.min; break;
    case SB_RIGHT: value = bar.max; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: value = thumbPosition; break;
    // The end of a scroll: wherever the bar now stands (also after SBM_SETPOS).
    case SB_ENDSCROLL: value = GetScrollPos(control, SB_CTL); break;
    default: return;
  }
  model_.SetBar(b->bar, std::clamp(value, bar.min, bar.max));
  Sync();
}

LRESULT SettingsDialogWin32::OnNotify(NMHDR* header) {
  // Only a state change of the random list made by the user counts; changes made during Sync are
  // ignored.
  if (header->idFrom != static_cast<UINT_PTR>(lstRandom) || header->code != LVN_ITEMCHANGED || syncing_) return 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change->iItem < 0 || !(change->uChanged & LVIF_STATE)) return 0;
  // The item the user moved to stays the current one (Space then toggles it).
  if ((change->uNewState & LVIS_FOCUSED) && !(change->uOldState & LVIS_FOCUSED)) model_.randomCurrent = change->iItem;
  const UINT newImage = change->uNewState & LVIS_STATEIMAGEMASK;
  // A zero state image means no checkbox; an unchanged image means only focus or selection moved.
  if (newImage == 0 || newImage == (change->uOldState & LVIS_STATEIMAGEMASK)) return 0;
  // State image 2 is the list view's checked box, 1 its empty one.
  model_.SetRandomChecked(change->iItem, newImage == INDEXTOSTATEIMAGEMASK(2));
  // The box is recorded now; RandomItemClicked runs from the posted message with the item's index
  // in wParam.
  PostMessageA(Hwnd(), kRandomRuleMessage, static_cast<WPARAM>(change->iItem), 0);
  return 0;
}

bool SettingsDialogWin32::OnOtherMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // Returns false for every other message, leaving it unhandled here.
  if (message != kRandomRuleMessage) return false;
  model_.RandomItemClicked(static_cast<int>(wParam));
  Sync();
  result = 0;
  return true;
}

void SettingsDialogWin32::OnLeftClick(POINT client) {
  // A click on the Random Select frame where no enabled control takes it.
  const RECT frame = PlaceOf(frmRandom);
  if (!PtInRect(&frame, client)) return;
  model_.RandomFrameClicked();
  Sync();
}

void SettingsDialogWin32::OnPaint(HDC dc) { PaintTopHighlight(dc); }

void SettingsDialogWin32::PressOk() {
  // Hiding the window and running pending messages takes it off the screen before Save runs.
  ShowWindow(Hwnd(), SW_HIDE);
  RunPendingMessages();
  if (model_.Save()) {
    Close();
    return;
  }
  // Nothing was lost: the dialog comes back with every choice, and says what went wrong.
  Show();
  SetForegroundWindow(Hwnd());
  model_.ReportSaveFailure();
}

void SettingsDialogWin32::ShowAbout() {
  AboutBoxWin32 about(instance_);
  about.Run(Hwnd());
}

void SettingsDialogWin32::OnDestroy() {
  // Help goes with the dialog, and the quit message ends this thread's message loop.
  help_.Close();
  PostQuitMessage(0);
}

void RunSettingsDialog(HINSTANCE instance) {
  // Every object lives on this stack for the whole message loop; the model and view hold
  // references to them.
  Win32ProfileStore store(kSettingsFile, kSettingsSection);
  MessageBoxPrompts prompts;
  Win32HelpPlatform helpPlatform;
  Help help(helpPlatform);
  OwnEditorLauncherWin32 editor(instance, store, &help);
  SettingsDialog model(store, prompts, &editor);
  SettingsDialogWin32 view(instance, model, help);
  if (!view.Open()) return;
  // The owner window exists only after Open, so prompts and editor are given it here; each prompt
  // first resyncs the dialog so the window behind it shows the model's current state.
  prompts.SetOwner(view.Hwnd());
  prompts.SetBeforeShow([&view] { view.Sync(); });
  editor.SetOwner(view.Hwnd());
  RunDialogMessages(view.Hwnd());
}

}  // namespace hm
