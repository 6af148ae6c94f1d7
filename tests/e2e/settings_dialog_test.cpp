// The settings dialog of the real Hollowmere.scr, driven through its controls, and what it
// leaves in CONTROL.INI.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/settings_dialog_layout.h"
#include "dialogs/twips.h"
#include "help/about_layout.h"
#include "saver_process.h"

namespace e2e {
namespace {

using namespace hm::settings_ui;
using Keys = std::vector<std::pair<std::string, std::string>>;
// The CONTROL.INI section the saver's settings are read from by Stored; keys in other sections are
// read only where a test names the section.
constexpr const char* kSection = "Screen Saver.Hollowmere";
// Dialogs are looked for by this class together with their caption and one of their control ids.
constexpr const char* kDialogClass = "HollowmereDialogWindow";

// Each test starts without CONTROL.INI (or with the one it writes) and leaves the file as
// it found it.
class SettingsDialogE2e : public ::testing::Test {
 protected:
  // The saver goes before CONTROL.INI is put back.
  void TearDown() override { saver_.reset(); }

  // ASSERT inside a void helper ends only this helper, not the test, though the test is still
  // marked failed.
  void Store(const std::string& text) { ASSERT_TRUE(WriteFileBytes(path_, text)); }
  bool FileExists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // Parses the file again on every call, so it sees what the saver wrote before it ended.
  Keys Stored() const { return SectionKeys(ReadFileBytes(path_), kSection); }
  std::string Stored(const std::string& key) const {
    for (const auto& [k, v] : Stored())
      if (k == key) return v;
    // A marker for a missing key, so a failing comparison shows the key was absent.
    return "<absent>";
  }

  // Starts the saver with this tail and waits for its settings dialog.
  DialogDriver& Open(const std::string& afterProgram = " /C") {
    // Any earlier copy is ended by its destructor when the new one takes its place.
    saver_ = std::make_unique<SaverProcess>(afterProgram);
    EXPECT_TRUE(saver_->Started());
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a missing dialog then shows up as a null Window() that the tests check.
    HWND dialog = WaitForDialog(saver_->Pid(), kCaption, kStartTimeoutMs, kDialogClass, cmbSaver);
    EXPECT_NE(dialog, nullptr) << "no settings dialog";
    driver_ = std::make_unique<DialogDriver>(dialog);
    // Gives the dialog time to handle its first messages before controls are read.
    PumpFor(100);
    return *driver_;
  }
  // True only when the saver left on its own within kEndTimeoutMs with exit code 0; a hung or
  // killed saver fails it.
  bool Ends() { return saver_->WaitForExit(kEndTimeoutMs) && saver_->ExitCode() == 0; }

  ControlIniGuard ini_;
  // Members are built in declaration order, so ini_ exists when its Path() is read here.
  const std::string path_ = ini_.Path();
  // Members are destroyed in reverse order, so the saver ends before ini_ even without TearDown.
  std::unique_ptr<SaverProcess> saver_;
  std::unique_ptr<DialogDriver> driver_;
};

struct OpenCase {
  const char* name;
  const char* afterProgram;
};
// Gives gtest the case's name for its messages instead of a dump of the struct's bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class SettingsDialogOpens : public SettingsDialogE2e, public ::testing::WithParamInterface<OpenCase> {};

// With nothing stored: Random over all ten scenes; OK writes the defaults in order and ends.
TEST_P(SettingsDialogOpens, OnRandomAndOkWritesTheDefaultsInOrder) {
  ASSERT_FALSE(FileExists());
  DialogDriver& d = Open(GetParam().afterProgram);
  ASSERT_NE(d.Window(), nullptr);
  // Ten scenes and then Random, the last entry at index 10.
  EXPECT_EQ(d.Items(cmbSaver).size(), 11u);
  EXPECT_EQ(d.Selection(cmbSaver), 10);
  EXPECT_EQ(d.Items(cmbSaver)[10], "Random");
  EXPECT_TRUE(d.Enabled(lstRandom));
  ASSERT_EQ(d.ItemCount(lstRandom), 10);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(d.Checked(lstRandom, i)) << i;
  EXPECT_EQ(d.ItemText(lstRandom, 9), "Make Your Own");
  // With Random chosen no single scene's snow applies, so its three bars are off and their labels
  // blank.
  for (int bar : {sldFlake, sldWind, sldSpeed}) EXPECT_FALSE(d.Enabled(bar)) << bar;
  for (int label : {txtFlakes, txtWind, txtSpeed}) EXPECT_EQ(d.Text(label), "") << label;
  EXPECT_FALSE(d.Visible(Label11));
  EXPECT_EQ(d.Text(txtPause), "10");
  EXPECT_EQ(d.Text(txtDraw), "2");
  EXPECT_EQ(d.BarPosition(sldPause), 10);
  EXPECT_EQ(d.BarPosition(sldDraw), 2);

  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  // Keys is a vector, so the order of the lines in the section is checked as well as their values.
  EXPECT_EQ(Stored(), (Keys{{"SaverModule", "10"},
                            {"Rand", "TTTTTTTTTT"},
                            {"Pause", "10"},
                            {"Draw", "2"},
                            {"SnowFlakes", "500>602>420>400>200>200>600>300>300>500>"},
                            {"SnowSpeeds", "10>10>10>10>15>0>10>15>10>10>"},
                            {"WindSpeeds", "2>0>2>2>7>0>3>1>3>3>"},
                            {"PixelScale", "0"},
                            {"Monitors", "1"}}));
}

// The name generator makes each case readable in the output, as in
// Switches/SettingsDialogOpens.OnRandomAndOkWritesTheDefaultsInOrder/NoSwitch; every tail here,
// the empty one too, must open the settings dialog.
INSTANTIATE_TEST_SUITE_P(Switches, SettingsDialogOpens,
                         ::testing::Values(OpenCase{"Settings", " /C"}, OpenCase{"WithColonAndWindow", " /c:4242"},
                                           OpenCase{"WithBlankAndWindow", " /C 4242"},
                                           OpenCase{"NoSwitch", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The places in twips become pixels at the display's DPI: 15 twips a pixel at 96 DPI.
class SettingsDialogAtDpi : public SettingsDialogE2e, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SettingsDialogE2e::SetUp();
    // The per-user display setting is written before the test starts its saver and put back in
    // TearDown.
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    DWORD size = sizeof(old_);
    // Remembers whether a value existed, so TearDown can restore it or delete it and leave the
    // user's setting as it was found.
    hadValue_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
                ERROR_SUCCESS;
    const DWORD dpi = static_cast<DWORD>(GetParam());
    RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
  }
  void TearDown() override {
    // The base TearDown ends the saver first, so the setting is put back only once nothing is
    // using it.
    SettingsDialogE2e::TearDown();
    if (hadValue_)
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof(old_));
    else
      RegDeleteValueA(key_, "LogPixels");
    RegCloseKey(key_);
  }
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool hadValue_ = false;
};

TEST_P(SettingsDialogAtDpi, PlacesControlsByTheirTwips) {
  const int dpi = GetParam();
  // At 96 DPI, 15 twips a pixel, cmdOK's left edge of 3000 twips is 200 pixels; at 144 DPI, 10
  // twips a pixel, it is 300.
  auto px = [dpi](int twips) { return hm::TwipsToPixels(twips, dpi); };
  DialogDriver& d = Open();
  RECT client{};
  GetClientRect(d.Window(), &client);
  EXPECT_EQ(client.right, px(kClientWidthTwips));
  EXPECT_EQ(client.bottom, px(kClientHeightTwips));
  const struct {
    int id;
    RECT twips;  // left, top, right, bottom in the client area
  } cases[] = {{cmdOK, {3000, 5220, 3975, 5595}},
               {lstRandom, {3000, 450, 4935, 4110}},
               {sldFlake, {660, 3840, 2115, 4035}},
               {frmRandom, {2880, 120, 5055, 4395}}};
  for (const auto& c : cases) {
    RECT r{};
    GetWindowRect(d.Control(c.id), &r);
    // With a count of two points the rectangle's corners go from screen coordinates to the
    // dialog's client coordinates.
    MapWindowPoints(nullptr, d.Window(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, px(c.twips.left)) << c.id;
    EXPECT_EQ(r.top, px(c.twips.top)) << c.id;
    EXPECT_EQ(r.right, px(c.twips.right)) << c.id;
    EXPECT_EQ(r.bottom, px(c.twips.bottom)) << c.id;
  }
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
}

INSTANTIATE_TEST_SUITE_P(Displays, SettingsDialogAtDpi, ::testing::Values(96, 144),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param); });

TEST_F(SettingsDialogE2e, ToolTipsCoverTheFramesAndLabelsThatHaveThem) {
  DialogDriver& d = Open();
  HWND tips = nullptr;
  for (HWND hwnd : saver_->TopLevelWindows()) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    // Tooltip windows are top-level windows owned by the dialog, not its children, so they are
    // found among the process's top-level windows by class and owner.
    if (std::string(name) == "tooltips_class32" && GetWindow(hwnd, GW_OWNER) == d.Window()) tips = hwnd;
  }
  ASSERT_NE(tips, nullptr);
  // Three frames and the Random Select frame, the twelve snow labels, the random list.
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 18);
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
}

TEST_F(SettingsDialogE2e, ChosenSceneAndSnowAreStored) {
  DialogDriver& d = Open();
  d.Select(cmbSaver, 6);  // Snowfield
  EXPECT_EQ(d.Text(txtFlakes), "600");
  EXPECT_EQ(d.Text(txtWind), "15");
  EXPECT_TRUE(d.Visible(Label11));
  EXPECT_EQ(d.Text(txtSpeed), "10");
  EXPECT_FALSE(d.Enabled(lstRandom));
  int min = 0, max = 0;
  // The flake bar's range for Snowfield.
  d.BarRange(sldFlake, min, max);
  EXPECT_EQ(min, 100);
  EXPECT_EQ(max, 800);
  d.MoveBar(sldFlake, 750);
  EXPECT_EQ(d.Text(txtFlakes), "750");
  d.ScrollBar(sldWind, SB_PAGERIGHT);  // large step 2: 3 to 5
  // The wind label reads five times the bar's position (3 shows 15, 5 shows 25), while WindSpeeds
  // stores the position itself.
  EXPECT_EQ(d.Text(txtWind), "25");
  d.ScrollBar(sldSpeed, SB_LINERIGHT);  // delay 10 to 11: shown 9
  // The speed label falls as the stored delay rises; SnowSpeeds keeps the delay, 11.
  EXPECT_EQ(d.Text(txtSpeed), "9");
  d.MoveBar(sldDraw, 7);
  EXPECT_EQ(d.Text(txtDraw), "7");

  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  EXPECT_EQ(Stored("SaverModule"), "6");
  EXPECT_EQ(Stored("Draw"), "7");
  // Only entry 6, Snowfield, changes in each list; the other scenes keep their defaults.
  EXPECT_EQ(Stored("SnowFlakes"), "500>602>420>400>200>200>750>300>300>500>");
  EXPECT_EQ(Stored("WindSpeeds"), "2>0>2>2>7>0>5>1>3>3>");
  EXPECT_EQ(Stored("SnowSpeeds"), "10>10>10>10>15>0>11>15>10>10>");
}

struct LeaveCase {
  const char* name;
  int how;  // 0 Cancel button, 1 Esc, 2 close box
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
class SettingsDialogLeaves : public SettingsDialogE2e, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SettingsDialogLeaves, WithoutWritingAnything) {
  DialogDriver& d = Open();
  d.Select(cmbSaver, 3);
  d.MoveBar(sldPause, 33);
  switch (GetParam().how) {
    case 0: d.Click(cmdCancel); break;
    case 1: d.Key(VK_ESCAPE); break;
    // Posting WM_CLOSE gives the same message the close box leads to, without finding the box on
    // screen.
    case 2: PostMessageA(d.Window(), WM_CLOSE, 0, 0); break;
  }
  ASSERT_TRUE(Ends());
  // Settings were changed before leaving, so a file that still does not exist shows that none of
  // them was written.
  EXPECT_FALSE(FileExists());
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsDialogLeaves,
                         ::testing::Values(LeaveCase{"CancelButton", 0}, LeaveCase{"Escape", 1},
                                           LeaveCase{"CloseBox", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys as a dialog takes them: an arrow key moves the focused bar, Enter presses OK.
TEST_F(SettingsDialogE2e, ArrowKeysMoveTheFocusedBarAndEnterPressesOk) {
  DialogDriver& d = Open();
  HWND bar = d.Control(sldPause);
  // With lParam TRUE, wParam is the control to focus, the dialog's own way of moving focus; it is
  // posted, so the test polls until the saver has handled it.
  PostMessageA(d.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(bar), TRUE);
  ASSERT_TRUE(WaitUntil([&] { return d.Focus() == bar; }));
  // Moves Pause from 10 to 11.
  d.KeyToFocus(VK_RIGHT);
  EXPECT_TRUE(WaitUntil([&] { return d.Text(txtPause) == "11"; }));
  // Enter in a dialog presses the default button, OK, which stores the new Pause.
  d.KeyToFocus(VK_RETURN);
  ASSERT_TRUE(Ends());
  EXPECT_EQ(Stored("Pause"), "11");
}

// Tab walks the controls that take input, in order, skipping the disabled snow bars.
TEST_F(SettingsDialogE2e, TabMovesThroughTheControlsInOrder) {
  DialogDriver& d = Open();
  // cmbSaver at both ends: a Tab from Cancel wraps back to the first control.
  const int order[] = {cmbSaver, sldDraw, sldPause, lstRandom, cmdOwn, cmdOK, cmdCancel, cmbSaver};
  auto name = [](HWND hwnd) {
    char text[64] = {};
    GetClassNameA(hwnd, text, sizeof(text));
    return std::string(text) + " id " + std::to_string(GetDlgCtrlID(hwnd));
  };
  // The wait is not asserted; the EXPECT after it reports the control that has the focus by class
  // and id.
  WaitUntil([&] { return d.Focus() == d.Control(order[0]); });
  EXPECT_EQ(d.Focus(), d.Control(order[0])) << "the scene box has the focus first, not " << name(d.Focus());
  for (std::size_t i = 1; i < std::size(order); ++i) {
    d.KeyToFocus(VK_TAB);
    HWND want = d.Control(order[i]);
    WaitUntil([&] { return d.Focus() == want; });
    EXPECT_EQ(d.Focus(), want) << "step " << i << ": " << name(d.Focus());
  }
  d.KeyToFocus(VK_ESCAPE);
  ASSERT_TRUE(Ends());
  EXPECT_FALSE(FileExists());
}

// The random list from the keyboard: the arrow keys move through it, Space toggles an item.
TEST_F(SettingsDialogE2e, SpaceTogglesTheFocusedSceneOfTheRandomList) {
  DialogDriver& d = Open();
  PostMessageA(d.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d.Control(lstRandom)), TRUE);
  ASSERT_TRUE(WaitUntil([&] { return d.Focus() == d.Control(lstRandom); }));
  // After this Down, Space clears item 0, so the first Down lands on the first item.
  d.KeyToFocus(VK_DOWN);
  d.KeyToFocus(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return !d.Checked(lstRandom, 0); }));
  d.KeyToFocus(VK_DOWN);
  d.KeyToFocus(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return !d.Checked(lstRandom, 1); }));
  EXPECT_FALSE(d.Checked(lstRandom, 0));
  EXPECT_TRUE(d.Checked(lstRandom, 2));
  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  // Rand holds one letter per scene in list order, T checked and F not: items 0 and 1 were
  // cleared.
  EXPECT_EQ(Stored("Rand"), "FFTTTTTTTT");
}

TEST_F(SettingsDialogE2e, UncheckingTheOnlyCheckedSceneChecksItAgainBeforeSayingWhy) {
  DialogDriver& d = Open();
  // Each of these leaves at least one scene checked, so no message should appear.
  for (int i = 0; i < 9; ++i) d.SetChecked(lstRandom, i, false);
  PumpFor(200);
  // A short look for a box that must not be there.
  EXPECT_EQ(WaitForMessageBox(saver_->Pid(), 300).hwnd, nullptr) << "unchecking one of several is silent";
  d.SetChecked(lstRandom, 9, false);
  const MessageBoxSeen box = WaitForMessageBox(saver_->Pid(), kStartTimeoutMs);
  ASSERT_NE(box.hwnd, nullptr);
  EXPECT_EQ(box.title, "Random Selection");
  EXPECT_EQ(box.text, "At least one item must be selected.");
  // The item is checked again while the box is still up, not after it is answered.
  EXPECT_TRUE(d.Checked(lstRandom, 9)) << "the item is checked again under the message";
  PressOk(box.hwnd);
  ASSERT_TRUE(WaitUntilGone(box.hwnd, kEndTimeoutMs));
  EXPECT_TRUE(WaitUntil([&] { return d.Checked(lstRandom, 9); }));
  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  EXPECT_EQ(Stored("Rand"), "FFFFFFFFFT");
}

TEST_F(SettingsDialogE2e, ResetDefaultSettingsThenOkWritesTheDefaults) {
  // Keys in an order other than the defaults', with display settings that Reset must leave alone.
  Store("[Screen Saver.Hollowmere]\r\nSaverModule=3\r\nPause=45\r\nDraw=9\r\nRand=TFTFTFTFTF\r\n"
        "SnowFlakes=800>800>800>800>800>800>800>800>800>800>\r\nPixelScale=4\r\nMonitors=0\r\n");
  DialogDriver& d = Open();
  EXPECT_EQ(d.Selection(cmbSaver), 3);
  EXPECT_EQ(d.Text(txtFlakes), "800");
  EXPECT_FALSE(d.Enabled(lstRandom));
  d.Menu(menuDefault);
  EXPECT_TRUE(WaitUntil([&] { return d.Selection(cmbSaver) == 10; }));
  EXPECT_TRUE(d.Enabled(lstRandom));
  EXPECT_EQ(d.Text(txtPause), "10");
  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  // Existing keys keep their lines with new values, and the keys the file lacked are added after
  // them.
  EXPECT_EQ(Stored(), (Keys{{"SaverModule", "10"},
                            {"Pause", "10"},
                            {"Draw", "2"},
                            {"Rand", "TTTTTTTTTT"},
                            {"SnowFlakes", "500>602>420>400>200>200>600>300>300>500>"},
                            {"PixelScale", "4"},
                            {"Monitors", "0"},
                            {"SnowSpeeds", "10>10>10>10>15>0>10>15>10>10>"},
                            {"WindSpeeds", "2>0>2>2>7>0>3>1>3>3>"}}))
      << "existing keys keep their lines; the display settings are not part of Reset";
}

// The "Picture Scale" submenu opens from the keyboard (Alt, Down to open "Settings", Down
// past the separator to "Picture Scale", Right) beside the Settings menu. (The items' check
// marks are read in the Wine tests of the view: under Wine a menu of another process
// cannot be read.)
TEST_F(SettingsDialogE2e, PictureScaleSubmenuOpensFromTheKeyboard) {
  DialogDriver& d = Open();
  auto openMenus = [&] {
    int n = 0;
    for (HWND hwnd : saver_->TopLevelWindows()) {
      char name[16] = {};
      GetClassNameA(hwnd, name, sizeof(name));
      // "#32768" is the system class of popup menus; each open menu level is one such visible
      // top-level window, so two means the Settings menu and its submenu.
      if (IsWindowVisible(hwnd) && std::string(name) == "#32768") ++n;
    }
    return n;
  };
  // SC_KEYMENU with lParam 0 starts menu mode as a lone Alt press does.
  PostMessageA(d.Window(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  PumpFor(200);
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT}) {
    d.Key(key);
    PumpFor(200);
  }
  EXPECT_TRUE(WaitUntil([&] { return openMenus() == 2; })) << openMenus() << " menus open";
  Screenshot("settings-menu");
  // Closes the open menus so the dialog takes the Cancel click afterwards.
  PostMessageA(d.Window(), WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return openMenus() == 0; }));
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
  EXPECT_FALSE(FileExists());
}

// The menu commands, sent as an outside tool sends them, change the display choice; Reset
// leaves it; OK stores it, Cancel nothing.
struct DisplayCase {
  const char* name;
  bool ok;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
class SettingsDisplayMenu : public SettingsDialogE2e, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(SettingsDisplayMenu, ChoiceIsStoredByOkOnly) {
  const std::string before = "[Screen Saver.Hollowmere]\r\nSaverModule=3\r\nPixelScale=3\r\nMonitors=0\r\n";
  Store(before);
  DialogDriver& d = Open();
  d.Menu(menuScale2);
  d.Menu(menuEveryMonitor);
  // Reset comes after the display commands and must not undo them; it selects Random.
  d.Menu(menuDefault);
  EXPECT_TRUE(WaitUntil([&] { return d.Selection(cmbSaver) == 10; }));
  // Compared byte for byte, so not even formatting may change before OK.
  EXPECT_EQ(ReadFileBytes(path_), before) << "nothing is stored before OK";

  d.Click(GetParam().ok ? cmdOK : cmdCancel);
  ASSERT_TRUE(Ends());
  if (GetParam().ok) {
    EXPECT_EQ(Stored("PixelScale"), "2");
    EXPECT_EQ(Stored("Monitors"), "1");
    // SaverModule 10 is Random, chosen by the Reset.
    EXPECT_EQ(Stored("SaverModule"), "10");
  } else {
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsDisplayMenu,
                         ::testing::Values(DisplayCase{"Ok", true}, DisplayCase{"Cancel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialogE2e, ClickOnTheRandomFrameSelectsRandom) {
  Store("[Screen Saver.Hollowmere]\r\nSaverModule=4\r\n");
  DialogDriver& d = Open();
  EXPECT_FALSE(d.Enabled(lstRandom));
  // Inside the frame, above its list (96 DPI under Wine).
  d.ClickAt(POINT{hm::TwipsToPixels(2880 + 300, 96), hm::TwipsToPixels(120 + 200, 96)});
  EXPECT_TRUE(WaitUntil([&] { return d.Selection(cmbSaver) == 10; }));
  EXPECT_TRUE(d.Enabled(lstRandom));
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
}

TEST_F(SettingsDialogE2e, AboutBoxOpensFromTheMenuAndClosesWithOk) {
  DialogDriver& d = Open();
  d.Menu(menuAbout);
  HWND about = nullptr;
  const DWORD start = GetTickCount();
  while (!about && GetTickCount() - start < kStartTimeoutMs) {
    HWND candidate = FindDialog(saver_->Pid(), kCaption, kDialogClass, hm::about::LblVersion);
    // The About box has the settings dialog's caption and class, so the settings dialog itself is
    // ruled out by handle.
    if (candidate && candidate != d.Window()) about = candidate;
    PumpFor(20);
  }
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(TitleOf(GetDlgItem(about, hm::about::LblVersion)), "Version 2.4  Win 95,98,NT,ME");
  EXPECT_EQ(TitleOf(GetDlgItem(about, hm::about::lblTitle)), "Hollowmere Screensaver");
  EXPECT_FALSE(IsWindowEnabled(d.Window())) << "the About box is modal";
  // Posted, so the saver presses the button from its own message loop.
  PostMessageA(GetDlgItem(about, hm::about::cmdOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilGone(about, kEndTimeoutMs));
  const DWORD closed = GetTickCount();
  while (!IsWindowEnabled(d.Window()) && GetTickCount() - closed < kEndTimeoutMs) PumpFor(20);
  EXPECT_TRUE(IsWindowEnabled(d.Window())) << "the dialog takes input again";
  EXPECT_TRUE(saver_->Running());
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
}

TEST_F(SettingsDialogE2e, SecondCopyEndsWithoutASecondDialog) {
  DialogDriver& d = Open();
  // Started while the first copy holds its dialog; it must end on its own with code 0 and leave
  // the first dialog shown.
  SaverProcess second(" /C");
  ASSERT_TRUE(second.WaitForExit(kStartTimeoutMs)) << "a second copy keeps running";
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(saver_->Running());
  EXPECT_TRUE(IsWindowVisible(d.Window()));
  d.Click(cmdCancel);
  ASSERT_TRUE(Ends());
}

// A settings file that cannot be written: the dialog stays, says so, and the file is untouched.
struct UnwritableCase {
  const char* name;
  bool readOnly;  // else another program holds the file open without sharing writes
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
class SettingsFileUnwritable : public SettingsDialogE2e, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SettingsFileUnwritable, KeepsTheDialogOpenAndTheFileWhole) {
  const std::string before = "[Desktop]\r\nScreenSaveActive=1\r\n[Screen Saver.Hollowmere]\r\nPause=20\r\n";
  Store(before);
  HANDLE held = INVALID_HANDLE_VALUE;
  if (GetParam().readOnly) {
    ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    // A write-access probe: if it opens, read-only files do not stop this user and the case cannot
    // be shown.
    HANDLE probe = CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      GTEST_SKIP() << "this user may write read-only files (Wine run by root)";
    }
  } else {
    // Sharing reads only, this open makes any other open for writing fail while held stays open.
    held = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }
  // Undoes both ways of blocking the write; held is reset, so calling it twice closes the handle
  // only once.
  auto release = [&] {
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  };

  DialogDriver& d = Open();
  EXPECT_EQ(d.Text(txtPause), "20");
  d.MoveBar(sldPause, 30);
  d.Click(cmdOK);
  const MessageBoxSeen box = WaitForMessageBox(saver_->Pid(), kStartTimeoutMs);
  // Released before the ASSERT can end the test, so the file is left writable for ini_ to put
  // back.
  if (!box.hwnd) release();
  ASSERT_NE(box.hwnd, nullptr) << "no message about the failed write; running: " << saver_->Running()
                                << "; file now:\n" << ReadFileBytes(path_);
  EXPECT_EQ(box.title, "Hollowmere Screensaver");
  // The message names the settings file's path.
  EXPECT_NE(box.text.find(ControlIniPath()), std::string::npos) << box.text;
  EXPECT_TRUE(IsWindowVisible(d.Window())) << "the dialog is shown again";
  PressOk(box.hwnd);
  ASSERT_TRUE(WaitUntilGone(box.hwnd, kEndTimeoutMs));
  EXPECT_TRUE(saver_->Running());
  EXPECT_EQ(d.Text(txtPause), "30") << "the choice is still there";
  release();
  // The failed save left the file exactly as stored.
  EXPECT_EQ(ReadFileBytes(path_), before);

  // Once the file can be written, OK saves and ends.
  d.Click(cmdOK);
  ASSERT_TRUE(Ends());
  // The retry after release stores the choice kept in the dialog, 30.
  EXPECT_EQ(Stored("Pause"), "30");
  EXPECT_EQ(Stored("SaverModule"), "10");
  // The other section keeps its only key unchanged.
  EXPECT_EQ(SectionKeys(ReadFileBytes(path_), "Desktop"), (Keys{{"ScreenSaveActive", "1"}}));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileUnwritable,
                         ::testing::Values(UnwritableCase{"ReadOnly", true}, UnwritableCase{"InUse", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
