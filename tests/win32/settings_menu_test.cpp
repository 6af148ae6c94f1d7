// The settings dialog's "Settings" menu as the user sees it: the "Picture Scale" submenu and
// the monitor pair, with the view built in this process so its menu can be read.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/settings_dialog.h"
#include "dialogs/settings_dialog_layout.h"
#include "help/help_topics.h"
#include "platform/win32/help_win32.h"
#include "platform/win32/message_prompts_win32.h"
#include "platform/win32/settings_dialog_win32.h"
#include "settings/profile_file_store.h"

namespace hm {
namespace {

using namespace settings_ui;

struct MenuItemSeen {
  UINT id = 0;
  std::wstring text;  // "-" for a separator
  bool submenu = false, radio = false, checked = false;
};

// Reads each item of the menu by position. A null menu gives an empty list. An item that
// GetMenuItemInfoW cannot read is skipped, so the list can be shorter than the count.
std::vector<MenuItemSeen> MenuItems(HMENU menu) {
  std::vector<MenuItemSeen> items;
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // Leaves room for the NUL, so text of up to 255 characters is read.
    info.cch = static_cast<UINT>(std::size(text) - 1);
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    MenuItemSeen seen;
    seen.id = info.wID;
    // A separator has no text, so it is shown as "-" and can be matched in the expected lists.
    seen.text = (info.fType & MFT_SEPARATOR) ? L"-" : text;
    seen.submenu = info.hSubMenu != nullptr;
    seen.radio = (info.fType & MFT_RADIOCHECK) != 0;
    seen.checked = (info.fState & MFS_CHECKED) != 0;
    items.push_back(seen);
  }
  return items;
}

class SettingsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are written before Open, so the dialog starts from scale 3 and Monitors=0. The
    // first checks in the second test depend on these values.
    std::ofstream(file_, std::ios::binary) << "[Screen Saver.Hollowmere]\r\nPixelScale=3\r\nMonitors=0\r\n";
    ASSERT_TRUE(view_.Open());
  }
  void TearDown() override {
    view_.Close();
    // The dialog's end posts the quit message meant for the program's loop.
    MSG msg;
    // Takes every pending message off the queue unhandled, so the posted quit does not reach a
    // later test's message loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    std::filesystem::remove(file_);
  }

  HMENU Settings() const { return GetSubMenu(GetMenu(view_.Hwnd()), 0); }
  // The Picture Scale submenu is item 2 of the Settings menu, after "Reset Default Settings" and a
  // separator.
  HMENU Scale() const { return GetSubMenu(Settings(), 2); }
  // The ids of the checked items: the picture scale's, then the monitor pair's.
  std::vector<UINT> Checked() const {
    std::vector<UINT> checked;
    // The scale submenu is read first, so the scale's id comes before the monitor id. The Picture
    // Scale item in Settings has no check, so it adds nothing.
    for (HMENU menu : {Scale(), Settings()})
      for (const MenuItemSeen& item : MenuItems(menu))
        if (item.checked) checked.push_back(item.id);
    return checked;
  }
  // SendMessageA returns only after the view has handled the command, so the menu can be checked
  // right after.
  void Command(int id) { SendMessageA(view_.Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  // Members are built in the order declared: the store needs file_, help_ needs helpPlatform_,
  // model_ needs store_ and prompts_, and view_ needs model_ and help_. Reordering them would hand
  // over objects not yet built.
  const std::filesystem::path file_ = std::filesystem::temp_directory_path() / "hollowmere-settings-menu.ini";
  ProfileFileStore store_{file_, kSettingsSection};
  MessageBoxPrompts prompts_;
  Win32HelpPlatform helpPlatform_;
  Help help_{helpPlatform_};
  SettingsDialog model_{store_, prompts_, nullptr};
  SettingsDialogWin32 view_{GetModuleHandleA(nullptr), model_, help_};
};

TEST_F(SettingsMenu, HoldsThePictureScaleSubmenuAndTheMonitorPairAfterReset) {
  const std::vector<MenuItemSeen> settings = MenuItems(Settings());
  std::vector<std::wstring> texts;
  for (const MenuItemSeen& item : settings) texts.push_back(item.text);
  // Separators appear as "-", so this checks the positions that Settings() and Scale() rely on.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Reset Default Settings", L"-", L"Picture Scale", L"-",
                                              L"Every Monitor", L"Primary Monitor Only"}));
  ASSERT_EQ(settings.size(), 6u);
  EXPECT_EQ(settings[0].id, static_cast<UINT>(menuDefault));
  EXPECT_FALSE(settings[0].radio);
  EXPECT_TRUE(settings[2].submenu);
  EXPECT_EQ(settings[4].id, static_cast<UINT>(menuEveryMonitor));
  EXPECT_EQ(settings[5].id, static_cast<UINT>(menuPrimaryMonitor));
  EXPECT_TRUE(settings[4].radio && settings[5].radio);

  // "×" is the multiplication sign U+00D7, whatever the code page.
  const wchar_t* const scaleTexts[] = {L"Automatic", L"Actual Pixels", L"2 \u00D7", L"3 \u00D7", L"4 \u00D7"};
  const std::vector<MenuItemSeen> scale = MenuItems(Scale());
  ASSERT_EQ(scale.size(), std::size(scaleTexts));
  for (std::size_t i = 0; i < scale.size(); ++i) {
    EXPECT_EQ(scale[i].text, scaleTexts[i]) << i;
    // The scale ids run on one by one from menuScaleAutomatic, in menu order.
    EXPECT_EQ(scale[i].id, static_cast<UINT>(menuScaleAutomatic + i)) << i;
    EXPECT_TRUE(scale[i].radio) << i;
  }

  // The Help menu is as it was.
  std::vector<std::wstring> help;
  // Help is the second top-level menu, at position 1.
  for (const MenuItemSeen& item : MenuItems(GetSubMenu(GetMenu(view_.Hwnd()), 1))) help.push_back(item.text);
  EXPECT_EQ(help, (std::vector<std::wstring>{L"Hollowmere Help Topics", L"More Screensavers", L"-", L"About..."}));
}

// One item of each group is checked: the stored one first, then the one chosen.
TEST_F(SettingsMenu, ChecksTheStoredChoiceAndMovesWithTheCommands) {
  // These are the checks read from the stored file: PixelScale=3 and Monitors=0.
  EXPECT_EQ(Checked(), (std::vector<UINT>{menuScale3, menuPrimaryMonitor}));
  const struct {
    int command;
    std::vector<UINT> checked;
  } steps[] = {
      {menuScale2, {menuScale2, menuPrimaryMonitor}},
      {menuEveryMonitor, {menuScale2, menuEveryMonitor}},
      {menuScaleAutomatic, {menuScaleAutomatic, menuEveryMonitor}},
      {menuScale4, {menuScale4, menuEveryMonitor}},
      {menuPrimaryMonitor, {menuScale4, menuPrimaryMonitor}},
      {menuScaleActual, {menuScaleActual, menuPrimaryMonitor}},
      {menuDefault, {menuScaleActual, menuPrimaryMonitor}},  // Reset leaves the display choice
  };
  for (const auto& step : steps) {
    Command(step.command);
    EXPECT_EQ(Checked(), step.checked) << step.command;
  }
  // The model holds the last display choice made, which Reset did not change.
  EXPECT_EQ(model_.display, (DisplaySettings{1, false}));
  // The menu now shows Actual Pixels, but the file still holds 3, because the commands change only
  // the model.
  EXPECT_EQ(store_.ReadString("PixelScale", ""), "3") << "nothing is stored before OK";
}

}  // namespace
}  // namespace hm
