// Every dialog after a change of DPI (WM_DPICHANGED with the new DPI and a suggested
// place): its client area and the places of its controls are those of its twip table at
// the new DPI, whatever border and boxes the dialog has.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "dialogs/control_layout.h"
#include "dialogs/name_dialog.h"
#include "dialogs/name_dialog_layout.h"
#include "dialogs/ornaments_dialog.h"
#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_editor_layout.h"
#include "dialogs/own_scene_store.h"
#include "dialogs/settings_dialog_layout.h"
#include "dialogs/tip_dialog.h"
#include "dialogs/tip_dialog_layout.h"
#include "dialogs/twips.h"
#include "help/about_layout.h"
#include "platform/win32/about_box_win32.h"
#include "platform/win32/message_prompts_win32.h"
#include "platform/win32/name_dialog_view.h"
#include "platform/win32/ornaments_dialog_view.h"
#include "platform/win32/own_editor_view.h"
#include "platform/win32/tip_dialog_view.h"
#include "tests/win32/dialog_test_support.h"

namespace hm {
namespace {
using dialog_test::Settings;

struct Table {
  std::span<const ControlRow> controls;
  int widthTwips, heightTwips;
};

// Sends the change to `dpi` and checks the client area and every control's place.
void ExpectLaidOutAt(HWND dialog, const Table& table, int dpi) {
  dialog_test::SendDpiChange(dialog, dpi);
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, TwipsToPixels(table.widthTwips, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(table.heightTwips, dpi));
  for (const ControlRow& row : table.controls) {
    HWND control = GetDlgItem(dialog, row.id);
    if (!control) continue;
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    const PixelRect want = PlaceInPixels(table.controls, row, dpi);
    EXPECT_EQ(r.left, want.left) << row.name;
    EXPECT_EQ(r.top, want.top) << row.name;
  }
}

// Runs a modal dialog; once it shows, the DPI changes to each of `dpis` in turn and the
// dialog is checked, then closed.
void RunAndChangeDpi(const std::function<void()>& runModal, const Table& table) {
  dialog_test::RunAndLook(runModal, [&](HWND dialog) {
    for (int dpi : {144, 120, 96}) {
      SCOPED_TRACE(dpi);
      ExpectLaidOutAt(dialog, table, dpi);
    }
  });
}

const HINSTANCE kInstance = GetModuleHandleA(nullptr);

TEST(DialogDpiChange, TheSettingsDialogKeepsItsTwipTable) {
  dialog_test::LookAtSettingsDialog([](HWND dialog) {
    for (int dpi : {144, 120, 96}) {
      SCOPED_TRACE(dpi);
      ExpectLaidOutAt(dialog, {settings_ui::Controls(), settings_ui::kClientWidthTwips,
                               settings_ui::kClientHeightTwips}, dpi);
    }
  });
}

TEST(DialogDpiChange, TheEditorAndItsDialogsKeepTheirTwipTables) {
  Settings store;
  MessageBoxPrompts prompts;
  {
    SCOPED_TRACE("editor");
    OwnEditorView editor(kInstance, store, nullptr);
    RunAndChangeDpi([&] { editor.Run(nullptr); },
                    {own_ui::Controls(), own_ui::kClientWidthTwips, own_ui::kClientHeightTwips});
  }
  {
    SCOPED_TRACE("name");
    SceneNames names{{"Make Your Own"}, 0};
    bool busy = false;
    NameDialog model(NameMode::New, names, busy, prompts);
    NameDialogView view(kInstance, model, prompts);
    RunAndChangeDpi([&] { view.Run(nullptr); },
                    {name_ui::Controls(), name_ui::kClientWidthTwips, name_ui::kClientHeightTwips});
  }
  {
    SCOPED_TRACE("ornaments");
    OwnEntry entry;
    OrnamentsDialog model(entry, 1);
    OrnamentsDialogView view(kInstance, model);
    RunAndChangeDpi([&] { view.Run(nullptr); },
                    {ornaments_ui::Controls(), ornaments_ui::kClientWidthTwips, ornaments_ui::kClientHeightTwips});
  }
  {
    SCOPED_TRACE("tip");
    bool tipOff = false;
    TipDialog model(store, prompts, tipOff);
    TipDialogView view(kInstance, model, prompts);
    RunAndChangeDpi([&] { view.Run(nullptr); },
                    {tip_ui::Controls(), tip_ui::kClientWidthTwips, tip_ui::kClientHeightTwips});
  }
  {
    SCOPED_TRACE("about");
    AboutBoxWin32 about(kInstance);
    RunAndChangeDpi([&] { about.Run(nullptr); },
                    {about::Controls(), about::kClientWidthTwips, about::kClientHeightTwips});
  }
}

}  // namespace
}  // namespace hm
