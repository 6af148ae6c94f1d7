// The "Make Your Own" editor of the real Hollowmere.scr, opened from the settings dialog and
// driven through its controls, and what it leaves in CONTROL.INI.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/name_dialog_layout.h"
#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_editor_layout.h"
#include "dialogs/settings_dialog_layout.h"
#include "dialogs/tip_dialog_layout.h"
#include "saver_process.h"

namespace e2e {
namespace {

namespace own = hm::own_ui;
namespace orn = hm::ornaments_ui;
namespace tip = hm::tip_ui;
namespace name = hm::name_ui;
namespace settings = hm::settings_ui;
using Keys = std::vector<std::pair<std::string, std::string>>;
constexpr const char* kSection = "Screen Saver.Hollowmere";
constexpr const char* kDialogClass = "HollowmereDialogWindow";
constexpr DWORD kDialogTimeoutMs = 10000;

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kDialogTimeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    PumpFor(20);
  }
  return true;
}

// A text box's text through its own message (the system's GetWindowText does not ask a
// control of another process).
std::string EditText(HWND edit) {
  char text[256] = {};
  SendMessageA(edit, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
  return text;
}

bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Answers a message box with one of its buttons (IDYES, IDNO, IDOK).
void Answer(HWND box, int button) {
  if (HWND b = GetDlgItem(box, button))
    PostMessageA(b, BM_CLICK, 0, 0);
  else
    PostMessageA(box, WM_COMMAND, button, 0);
}

// Each test starts with the CONTROL.INI it writes (or none) and leaves the file as it found it.
class OwnEditorE2e : public ::testing::Test {
 protected:
  // The saver goes before CONTROL.INI is put back.
  void TearDown() override { saver_.reset(); }

  void Store(const std::string& text) { ASSERT_TRUE(WriteFileBytes(path_, text)); }
  std::string Stored(const std::string& key) const {
    for (const auto& [k, v] : SectionKeys(ReadFileBytes(path_), kSection))
      if (k == key) return v;
    return "<absent>";
  }

  // The settings dialog, then the editor through its "Make Your Own" button.
  DialogDriver& OpenEditor() {
    saver_ = std::make_unique<SaverProcess>(" /C");
    EXPECT_TRUE(saver_->Started());
    HWND dialog = WaitForDialog(saver_->Pid(), settings::kCaption, kStartTimeoutMs, kDialogClass, settings::cmbSaver);
    EXPECT_NE(dialog, nullptr) << "no settings dialog";
    settingsDialog_ = std::make_unique<DialogDriver>(dialog);
    settingsDialog_->Click(settings::cmdOwn);
    return *(editor_ = Wait(own::kCaption, own::cmbOwn));
  }
  std::unique_ptr<DialogDriver> Wait(const char* title, int controlId) {
    HWND window = WaitForDialog(saver_->Pid(), title, kDialogTimeoutMs, kDialogClass, controlId);
    EXPECT_NE(window, nullptr) << "no window " << title;
    PumpFor(100);
    return std::make_unique<DialogDriver>(window);
  }
  MessageBoxSeen Box() {
    MessageBoxSeen box = WaitForMessageBox(saver_->Pid(), kDialogTimeoutMs);
    EXPECT_NE(box.hwnd, nullptr) << "no message box";
    return box;
  }
  // Checks or unchecks a box through its click and waits until the editor has taken it.
  void Click(DialogDriver& d, int id, bool checkedAfter) {
    d.Click(id);
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(d.Control(id)) == checkedAfter; })) << id;
  }
  void CloseEditorThenSettings(int editorButton, int settingsButton) {
    HWND editor = editor_->Window();
    editor_->Click(editorButton);
    ASSERT_TRUE(WaitUntilGone(editor, kDialogTimeoutMs));
    // The settings dialog takes input again only once the editor's modal loop has ended;
    // a click before that can be lost on a busy machine.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(settingsDialog_->Window()) != 0; }))
        << "the settings dialog stays disabled";
    settingsDialog_->Click(settingsButton);
    ASSERT_TRUE(saver_->WaitForExit(kEndTimeoutMs));
  }

  ControlIniGuard ini_;
  const std::string path_ = ini_.Path();
  std::unique_ptr<SaverProcess> saver_;
  std::unique_ptr<DialogDriver> settingsDialog_, editor_;
};

// Our section between two others that must stay exactly as they are.
constexpr const char* kOtherSections =
    "[Desktop]\r\nPause=99\r\nWallpaper=snow.bmp\r\n[Screen Saver.Hollowmere]\r\nPause=10\r\n"
    "[Other]\r\nNames=keep^\r\n";

std::string Section(const std::string& file, const std::string& name) {
  const std::string header = "[" + name + "]";
  const std::size_t at = file.find(header);
  if (at == std::string::npos) return "<absent>";
  const std::size_t end = file.find("\r\n[", at + header.size());
  return file.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

TEST_F(OwnEditorE2e, TwoScenesComposedInTheEditorReachTheSettingsFile) {
  Store(kOtherSections);
  DialogDriver& d = OpenEditor();
  EXPECT_EQ(d.Items(own::cmbOwn), std::vector<std::string>{"Make Your Own"});
  EXPECT_FALSE(d.Visible(own::OptC(0)));
  EXPECT_FALSE(d.Enabled(own::cmdOrn));
  Screenshot("own-editor");

  d.Select(own::ListFir, 2);
  EXPECT_TRUE(d.Enabled(own::cmdOrn));
  // Daytime with trees and no background: the tip asks for one.
  d.Click(own::OptC(7));
  auto t = Wait("Tip ", tip::Command1);
  EXPECT_TRUE(IsChecked(t->Control(tip::Option1(0))));
  EXPECT_EQ(t->Text(tip::lblTipText), "Choosing Daytime with Trees requires a background.  Please select one below.");
  t->Click(tip::Option1(2));
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(t->Control(tip::Option1(2))); }));
  Screenshot("own-editor-tip");
  HWND tipWindow = t->Window();
  t->Click(tip::cmdOK);
  ASSERT_TRUE(WaitUntilGone(tipWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Selection(own::CmbGrass), 2);
  EXPECT_TRUE(IsChecked(d.Control(own::OptC(7))));
  EXPECT_TRUE(d.Enabled(own::cmbSky));
  EXPECT_FALSE(d.Enabled(own::OptC(9)));

  EXPECT_FALSE(d.Enabled(own::OptC(11)));
  Click(d, own::OptC(2), true);
  EXPECT_TRUE(d.Enabled(own::OptC(11)));
  Click(d, own::OptC(11), true);
  d.Select(own::cmbSnow, 1);

  // A second scene: the changes of the first are kept when asked.
  d.Menu(own::mnuNew);
  MessageBoxSeen save = Box();
  EXPECT_EQ(save.title, "Hollowmere");
  EXPECT_EQ(save.text, "Do you want to save the changes you made to 'Make Your Own'?");
  Answer(save.hwnd, IDYES);
  auto n = Wait("New Scene", name::txtName);
  EXPECT_EQ(EditText(n->Control(name::txtName)), "");
  SendMessageA(n->Control(name::txtName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lakeside"));
  Screenshot("own-editor-name");
  HWND nameWindow = n->Window();
  n->Click(name::cmdOK);
  ASSERT_TRUE(WaitUntilGone(nameWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Items(own::cmbOwn), (std::vector<std::string>{"Make Your Own", "Lakeside"}));
  EXPECT_EQ(d.Selection(own::cmbOwn), 1);
  EXPECT_EQ(d.Selection(own::ListFir), 0);
  EXPECT_EQ(d.Selection(own::CmbGrass), 4);
  EXPECT_FALSE(IsChecked(d.Control(own::OptC(7))));

  d.Select(own::ListHoli, 1);
  d.Click(own::cmdOrn);
  auto o = Wait(orn::kCaption, orn::chkBlink);
  EXPECT_FALSE(o->Enabled(orn::chkBlink));
  Click(*o, orn::Check1(1), true);
  ASSERT_TRUE(WaitUntil([&] { return o->Enabled(orn::chkBlink); }));
  Click(*o, orn::chkBlink, true);
  Screenshot("own-editor-ornaments");
  HWND ornamentsWindow = o->Window();
  o->Click(orn::cmdOK);
  ASSERT_TRUE(WaitUntilGone(ornamentsWindow, kDialogTimeoutMs));

  CloseEditorThenSettings(own::cmdOK, settings::cmdOK);
  const std::string file = ReadFileBytes(path_);
  EXPECT_EQ(Stored("ListCount"), "1");
  EXPECT_EQ(Stored("Names"), "Make Your Own^Lakeside^");
  EXPECT_EQ(Stored("SaverModule"), "10");
  EXPECT_EQ(Stored("OwnChoice"), "1");
  EXPECT_EQ(Stored("AllOptsB"), "12");
  EXPECT_EQ(Stored("AllOptsG"), "24");
  EXPECT_EQ(Stored("AllOptsS"), "22");
  EXPECT_EQ(Stored("AllOptsC0"), "00100001000100");
  EXPECT_EQ(Stored("AllOptsC1"), "00000000000000");
  EXPECT_EQ(Stored("AllOrns0"), "000000011");  // the stored default: gold and green sparkles
  EXPECT_EQ(Stored("AllOrns1"), "010000000");
  EXPECT_EQ(Stored("Blink"), "01");
  EXPECT_EQ(Stored("AllOptsFir"), "20");
  EXPECT_EQ(Stored("AllOptsHoli"), "01");
  EXPECT_EQ(Stored("AllOptsBirch"), "00");
  EXPECT_EQ(Stored("Tip"), "0");
  EXPECT_EQ(Section(file, "Desktop"), "[Desktop]\r\nPause=99\r\nWallpaper=snow.bmp\r\n");
  EXPECT_EQ(Section(file, "Other"), "[Other]\r\nNames=keep^\r\n");
}

TEST_F(OwnEditorE2e, TheTenthSceneIsTheLast) {
  std::string names;
  for (int i = 0; i < 10; ++i) names += "Scene " + std::to_string(i) + "^";
  Store("[" + std::string(kSection) + "]\r\nListCount=9\r\nNames=" + names + "\r\n");
  DialogDriver& d = OpenEditor();
  ASSERT_EQ(d.Items(own::cmbOwn).size(), 10u);
  d.Menu(own::mnuNew);
  MessageBoxSeen limit = Box();
  EXPECT_EQ(limit.text,
            "Hollowmere allows you to save 10 'Make Your Own' scenes.\r\nYou have reached your 10 scene limit.");
  Answer(limit.hwnd, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(limit.hwnd, kDialogTimeoutMs));
  EXPECT_EQ(d.Items(own::cmbOwn).size(), 10u);
  CloseEditorThenSettings(own::cmdCancel, settings::cmdCancel);
  EXPECT_EQ(Stored("Names"), names);
}

TEST_F(OwnEditorE2e, DeleteAllThenOkLeavesTheBaseSceneEvenWhenTheSettingsAreCancelled) {
  // The settings dialog shows entry 2 and opens the editor on it.
  Store("[" + std::string(kSection) + "]\r\nSaverModule=11\r\nListCount=2\r\nNames=A^B^C^\r\nAllOptsFir=123\r\n");
  DialogDriver& d = OpenEditor();
  EXPECT_EQ(d.Selection(own::cmbOwn), 2);
  EXPECT_EQ(d.Selection(own::ListFir), 3);
  d.Menu(own::mnuDelAll);
  MessageBoxSeen sure = Box();
  EXPECT_EQ(sure.text, "Are you sure you want to delete all of your scenes?");
  Answer(sure.hwnd, IDYES);
  ASSERT_TRUE(WaitUntil([&] { return d.Items(own::cmbOwn).size() == 1; }));
  EXPECT_EQ(d.Items(own::cmbOwn)[0], "Make Your Own");
  EXPECT_EQ(d.Selection(own::ListFir), 0);
  CloseEditorThenSettings(own::cmdOK, settings::cmdCancel);
  EXPECT_EQ(Stored("ListCount"), "0");
  EXPECT_EQ(Stored("Names"), "Make Your Own^");
  EXPECT_EQ(Stored("AllOptsFir"), "0");
  EXPECT_EQ(Stored("SaverModule"), "9");
}

TEST_F(OwnEditorE2e, CancelWritesNothingButTheTipsChoiceStays) {
  const std::string before = "[" + std::string(kSection) + "]\r\nAllOptsFir=1\r\nAllOptsB=1\r\n";
  Store(before);
  DialogDriver& d = OpenEditor();
  d.Click(own::OptC(7));
  auto t = Wait("Tip ", tip::Command1);
  Click(*t, tip::chkLoadTips, true);
  HWND tipWindow = t->Window();
  t->Click(tip::cmdOK);
  ASSERT_TRUE(WaitUntilGone(tipWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Selection(own::CmbGrass), 0);  // the tip's first choice
  d.Select(own::cmbSnow, 2);
  CloseEditorThenSettings(own::cmdCancel, settings::cmdCancel);
  EXPECT_EQ(ReadFileBytes(path_), before + "Tip=1\r\n");
}

// The "Sky Color" frame, Enter in the tip and in the name dialog, and the name rules, the
// way a user meets them; Cancel then leaves the file as it was.
TEST_F(OwnEditorE2e, SkyFrameKeysAndNameRules) {
  const std::string before = "[" + std::string(kSection) + "]\r\nAllOptsFir=1\r\nAllOptsC0=00000000010000\r\n";
  Store(before);
  DialogDriver& d = OpenEditor();
  EXPECT_TRUE(IsChecked(d.Control(own::OptC(9))));  // Stars
  EXPECT_FALSE(d.Enabled(own::OptC(7)));
  EXPECT_FALSE(d.Enabled(own::cmbSky));

  // A click on the disabled sky box reaches its frame: Daytime, and with a fir the tip.
  RECT sky{};
  GetWindowRect(d.Control(own::cmbSky), &sky);
  MapWindowPoints(nullptr, d.Window(), reinterpret_cast<POINT*>(&sky), 2);
  d.ClickAt(POINT{(sky.left + sky.right) / 2, (sky.top + sky.bottom) / 2});
  auto t = Wait("Tip ", tip::Command1);
  t->Click(tip::Option1(3));
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(t->Control(tip::Option1(3))); }));
  HWND tipWindow = t->Window();
  t->Key(VK_RETURN);  // Enter presses Cancel; the choice still stands
  ASSERT_TRUE(WaitUntilGone(tipWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Selection(own::CmbGrass), 3);
  EXPECT_TRUE(IsChecked(d.Control(own::OptC(7))));
  EXPECT_TRUE(d.Enabled(own::OptC(7)));
  EXPECT_TRUE(d.Enabled(own::cmbSky));
  EXPECT_FALSE(IsChecked(d.Control(own::OptC(9))));
  EXPECT_FALSE(d.Enabled(own::OptC(9)));

  // Keep the changes, then a name with the list separator, then one that is free.
  d.Menu(own::mnuSave);
  d.Menu(own::mnuNew);
  auto n = Wait("New Scene", name::txtName);
  SendMessageA(n->Control(name::txtName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lake^side"));
  n->Key(VK_RETURN);
  MessageBoxSeen caret = Box();
  EXPECT_EQ(caret.text,
            "A scene name cannot contain the character '^'. Please choose a different name for your scene.");
  Answer(caret.hwnd, IDOK);
  ASSERT_TRUE(WaitUntilGone(caret.hwnd, kDialogTimeoutMs));
  EXPECT_TRUE(IsWindow(n->Window()));
  SendMessageA(n->Control(name::txtName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lakeside"));
  HWND nameWindow = n->Window();
  n->Key(VK_RETURN);
  ASSERT_TRUE(WaitUntilGone(nameWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Items(own::cmbOwn), (std::vector<std::string>{"Make Your Own", "Lakeside"}));

  // A built-in scene's name in capitals is taken.
  d.Menu(own::mnuRename);
  auto r = Wait("Rename", name::txtName);
  EXPECT_EQ(EditText(r->Control(name::txtName)), "Lakeside");
  SendMessageA(r->Control(name::txtName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("SNOWMAN"));
  r->Click(name::cmdOK);
  MessageBoxSeen taken = Box();
  EXPECT_EQ(taken.text, "'SNOWMAN' already exists. Please choose a different name for your scene.");
  Answer(taken.hwnd, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(taken.hwnd, kDialogTimeoutMs));
  HWND renameWindow = r->Window();
  r->Click(name::cmdCancel);
  ASSERT_TRUE(WaitUntilGone(renameWindow, kDialogTimeoutMs));
  EXPECT_EQ(d.Items(own::cmbOwn)[1], "Lakeside");

  CloseEditorThenSettings(own::cmdCancel, settings::cmdCancel);
  EXPECT_EQ(ReadFileBytes(path_), before);
}

// Another program holds the settings file open: OK says so and the editor stays with
// everything it holds; the file is untouched until OK can write it.
TEST_F(OwnEditorE2e, AFileThatCannotBeWrittenKeepsTheEditorOpenAndTheFileWhole) {
  const std::string before = "[Desktop]\r\nScreenSaveActive=1\r\n[Screen Saver.Hollowmere]\r\nPause=20\r\n";
  Store(before);
  DialogDriver& d = OpenEditor();
  d.Select(own::ListBirch, 3);
  HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  d.Click(own::cmdOK);
  const MessageBoxSeen box = WaitForMessageBox(saver_->Pid(), kDialogTimeoutMs);
  if (!box.hwnd) CloseHandle(held);
  ASSERT_NE(box.hwnd, nullptr) << "no message about the failed write; file now:\n" << ReadFileBytes(path_);
  EXPECT_EQ(box.title, "Hollowmere");
  EXPECT_NE(box.text.find(ControlIniPath()), std::string::npos) << box.text;
  PressOk(box.hwnd);
  ASSERT_TRUE(WaitUntilGone(box.hwnd, kDialogTimeoutMs));
  CloseHandle(held);
  EXPECT_TRUE(IsWindowVisible(d.Window()));
  EXPECT_EQ(d.Selection(own::ListBirch), 3);
  EXPECT_EQ(ReadFileBytes(path_), before);

  CloseEditorThenSettings(own::cmdOK, settings::cmdCancel);
  EXPECT_EQ(Stored("AllOptsBirch"), "3");
  EXPECT_EQ(Stored("Pause"), "20");
  EXPECT_EQ(SectionKeys(ReadFileBytes(path_), "Desktop"), (Keys{{"ScreenSaveActive", "1"}}));
}

}  // namespace
}  // namespace e2e
