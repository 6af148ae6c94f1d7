// The settings dialog's state and rules, without its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/editor_launcher.h"
#include "dialogs/prompts.h"
#include "dialogs/own_scene_store.h"
#include "dialogs/settings_dialog.h"
#include "settings/name_list.h"
#include "platform/headless/headless_saver.h"

namespace hm {
namespace {

using Bar = SettingsDialog::BarId;

// The settings file in memory; records the order of writes and can refuse them from a key on.
class Store : public MemoryProfile {
 public:
  // Once failFrom is set, the write of that key and every write after it reaches the base with
  // failWrites holding a reason. The failure tests expect such writes to fail and that reason to
  // reach the dialog's message. An empty failFrom turns the refusal off.
  bool WriteString(std::string_view key, std::string_view value) override {
    if (!failFrom.empty() && (failing || key == failFrom)) {
      // failing stays set until a test clears it by hand, so keys written after the named one are
      // refused too, even though their names differ from it.
      failing = true;
      failWrites = "Access denied";
    }
    bool ok = MemoryProfile::WriteString(key, value);
    // Only writes the base accepted are recorded, so the size of written counts the keys stored
    // before the first refusal.
    if (ok) written.emplace_back(key);
    return ok;
  }
  std::vector<std::string> written;
  std::string failFrom;  // this key and every later write fail
  bool failing = false;
};

// One message as the dialog asked for it, kept so a test can compare its text and title.
struct Prompt {
  std::string text, title;
};
class Prompts : public DialogPrompts {
 public:
  // Every prompt is answered Ok whatever its buttons, and recorded in order, so a test can count
  // the messages the dialog showed and read each one.
  PromptAnswer Show(std::string_view text, std::string_view title, PromptButtons, PromptIcon) override {
    shown.push_back({std::string(text), std::string(title)});
    return PromptAnswer::Ok;
  }
  std::vector<Prompt> shown;
};

// The editor double: runs a change on the settings file as the real editor's OK would.
class Editor : public EditorLauncher {
 public:
  // Run always reports success. onRun lets a test change the store while the editor runs, so the
  // dialog's rereading afterwards can be checked; runs stays zero when the dialog never starts the
  // editor.
  bool Run() override {
    ++runs;
    if (onRun) onRun();
    return true;
  }
  std::function<void()> onRun;
  int runs = 0;
};

class SettingsDialogTest : public ::testing::Test {
 protected:
  // The stored values replace the whole store before the dialog opens, because Open reads them.
  // The default argument opens on an empty store, which is the all-defaults case.
  SettingsDialog& Open(std::map<std::string, std::string, std::less<>> keys = {}) {
    store.keys = std::move(keys);
    dialog.Open();
    return dialog;
  }
  // One flag per random-list item, in list order.
  std::vector<bool> Checks() const {
    std::vector<bool> out;
    for (const auto& item : dialog.randomItems) out.push_back(item.checked);
    return out;
  }
  // Gives "<absent>" for a key the store never had, so a test can tell a missing key from an empty
  // value.
  std::string Key(const char* k) const {
    auto it = store.keys.find(k);
    return it == store.keys.end() ? "<absent>" : it->second;
  }
  // Joins the flakes, wind and speed captions with "|". The wind unit appears only when mphVisible
  // is set, so "||" means all three captions are blank and the unit is hidden.
  std::string Snow() const {
    return dialog.txtFlakes + "|" + dialog.txtWind + (dialog.mphVisible ? " m.p.h." : "") + "|" + dialog.txtSpeed;
  }

  // The store, prompts and editor are declared before dialog so they are built first, since dialog
  // is handed references to them when it is constructed.
  Store store;
  Prompts prompts;
  Editor editor;
  SettingsDialog dialog{store, prompts, &editor};
};

// The built-in box texts in order. Index 9 is the text the first user scene shows when no names
// are stored, and the user scenes take that slot and the ones after it.
const std::vector<std::string> kTenScenes = {"Cabin Retreat", "Sub-Zero",     "Winter Holiday", "Fencescape",
                                             "Solstice",      "Quick-Freeze", "Snowfield",      "The Fir Tree",
                                             "Snowman",       "Make Your Own"};

// With an empty store the scene index defaults to 10, the Random item after the ten scenes. So the
// Random list is enabled, every item is checked and the three snow bars are off.
TEST_F(SettingsDialogTest, NothingStoredOpensOnRandomOverAllTenScenes) {
  Open();
  std::vector<std::string> box = kTenScenes;
  box.push_back("Random");
  EXPECT_EQ(dialog.sceneItems, box);
  EXPECT_EQ(dialog.sceneSelection, 10);
  EXPECT_EQ(dialog.SceneIndex, 10);
  EXPECT_TRUE(dialog.randomEnabled);
  EXPECT_EQ(dialog.randomCurrent, -1);
  EXPECT_EQ(Checks(), std::vector<bool>(10, true));
  for (Bar b : {Bar::Flake, Bar::Wind, Bar::Speed}) EXPECT_FALSE(dialog.BarOf(b).enabled);
  EXPECT_EQ(Snow(), "||");
  EXPECT_EQ(dialog.txtPause, "10");
  EXPECT_EQ(dialog.sldPause.value, 10);
  EXPECT_EQ(dialog.txtDraw, "2");
  EXPECT_EQ(dialog.sldDraw.value, 2);

  // Save writes the keys in this fixed order. The write-failure test relies on it to know how many
  // keys reach the file before a refused one.
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(store.written, (std::vector<std::string>{"SaverModule", "Rand", "Pause", "Draw", "SnowFlakes",
                                                     "SnowSpeeds", "WindSpeeds", "PixelScale", "Monitors"}));
  EXPECT_EQ(Key("SaverModule"), "10");
  EXPECT_EQ(Key("Rand"), "TTTTTTTTTT");
  EXPECT_EQ(Key("Pause"), "10");
  EXPECT_EQ(Key("Draw"), "2");
  // Each snow list has one entry per scene, each followed by '>', and no entry for Random. These
  // ten values are the defaults that later tests compare against.
  EXPECT_EQ(Key("SnowFlakes"), "500>602>420>400>200>200>600>300>300>500>");
  EXPECT_EQ(Key("SnowSpeeds"), "10>10>10>10>15>0>10>15>10>10>");
  EXPECT_EQ(Key("WindSpeeds"), "2>0>2>2>7>0>3>1>3>3>");
  EXPECT_EQ(Key("PixelScale"), "0") << "automatic";
  EXPECT_EQ(Key("Monitors"), "1") << "every monitor";
  EXPECT_TRUE(prompts.shown.empty());
}

// The picture scale and monitor items show the stored values; what cannot be read shows the
// default, and OK writes back what is shown.
TEST_F(SettingsDialogTest, DisplaySettingsAreReadOnOpenAndWrittenBackAsShown) {
  const struct {
    const char* pixelScale;  // nullptr: absent
    const char* monitors;
    int scale;
    bool everyMonitor;
    const char* writtenScale;
    const char* writtenMonitors;
  } cases[] = {
      {nullptr, nullptr, 0, true, "0", "1"},
      {"3", "0", 3, false, "3", "0"},
      {"1", "1", 1, true, "1", "1"},
      {" 4 ", "0 ", 4, false, "4", "0"},
      {"5", "2", 0, true, "0", "1"},      // beyond the range
      {"-1", "-1", 0, true, "0", "1"},
      {"2x", "yes", 0, true, "0", "1"},  // no whole numbers
      {"", "", 0, true, "0", "1"},
  };
  // Surrounding spaces are dropped, and anything that is not a whole number in range falls back to
  // the default. PixelScale takes 0 to 4 with 0 as default; Monitors takes 0 or 1 with 1 as
  // default. So " 4 " reads as 4 and is written as "4", while "5" reads as 0.
  for (const auto& c : cases) {
    const std::string label = std::string(c.pixelScale ? c.pixelScale : "<absent>") + " / " +
                              (c.monitors ? c.monitors : "<absent>");
    // Each case gets its own store and dialog, so no value carries over from the case before.
    Store s;
    if (c.pixelScale) s.keys["PixelScale"] = c.pixelScale;
    if (c.monitors) s.keys["Monitors"] = c.monitors;
    SettingsDialog d(s, prompts, &editor);
    d.Open();
    EXPECT_EQ(d.display.PixelScale, c.scale) << label;
    EXPECT_EQ(d.display.EveryMonitor, c.everyMonitor) << label;
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(s.keys["PixelScale"], c.writtenScale) << label;
    EXPECT_EQ(s.keys["Monitors"], c.writtenMonitors) << label;
  }
}

// The menu commands change the choice and store nothing; Reset leaves it; OK writes it.
TEST_F(SettingsDialogTest, DisplayChoicesAreStoredByOkOnly) {
  Open({{"PixelScale", "2"}, {"Monitors", "1"}});
  // ChoosePixelScale accepts 0 through 4. A rejected value returns false and keeps the previous
  // choice, which is 4 after the loop above.
  for (int scale : {0, 1, 2, 3, 4}) {
    EXPECT_TRUE(dialog.ChoosePixelScale(scale));
    EXPECT_EQ(dialog.display.PixelScale, scale);
  }
  for (int scale : {-1, 5, 96}) {
    EXPECT_FALSE(dialog.ChoosePixelScale(scale)) << scale;
    EXPECT_EQ(dialog.display.PixelScale, 4) << scale;
  }
  dialog.ChoosePixelScale(3);
  dialog.ChooseEveryMonitor(false);
  EXPECT_FALSE(dialog.display.EveryMonitor);
  dialog.ChooseEveryMonitor(true);
  dialog.ChooseEveryMonitor(false);
  // ResetDefaults is called after the display choices to show it leaves them alone. Those choices
  // still reach the file only through Save.
  dialog.ResetDefaults();
  EXPECT_EQ(dialog.display, (DisplaySettings{3, false})) << "Reset keeps the display choice";
  EXPECT_TRUE(store.written.empty()) << "nothing is stored before OK";
  EXPECT_EQ(Key("PixelScale"), "2");
  EXPECT_EQ(Key("Monitors"), "1");

  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("PixelScale"), "3");
  EXPECT_EQ(Key("Monitors"), "0");
}

// What a chosen scene shows in the snow labels and which controls it enables.
TEST_F(SettingsDialogTest, ChoosingASceneLoadsItsSnowAndEnablesTheRightControls) {
  // Captions come from the scene's column. Wind is shown in steps of five miles per hour, and
  // speed as 20 minus the stored value. So scene 4, with stored flakes 200, wind 7 and speed 15,
  // shows "200|35 m.p.h.|5".
  const struct {
    int scene;
    const char* snow;  // flakes | wind | speed as shown
    bool barsEnabled, listEnabled;
  } cases[] = {
      {0, "500|10 m.p.h.|10", true, false},  {4, "200|35 m.p.h.|5", true, false},
      {5, "||", false, false},               // Quick-Freeze: bars off, labels blank
      {6, "600|15 m.p.h.|10", true, false},  {9, "500|15 m.p.h.|10", true, false},
      {10, "||", false, true},               // Random
  };
  Open({{"SaverModule", "0"}});
  for (const auto& c : cases) {
    // All selections are made on one open dialog, so the cases also show that leaving Quick-Freeze
    // for scene 6 turns the bars back on.
    dialog.SelectScene(c.scene);
    EXPECT_EQ(dialog.SceneIndex, c.scene);
    EXPECT_EQ(Snow(), c.snow) << c.scene;
    for (Bar b : {Bar::Flake, Bar::Wind, Bar::Speed}) EXPECT_EQ(dialog.BarOf(b).enabled, c.barsEnabled) << c.scene;
    EXPECT_EQ(dialog.randomEnabled, c.listEnabled) << c.scene;
  }
}

// Opening on a stored Quick-Freeze or Random leaves the snow bars off and their labels
// blank from the start, without a scene being chosen afterwards.
TEST_F(SettingsDialogTest, OpeningOnQuickFreezeOrRandomDisablesTheSnowBarsAndBlanksTheirLabels) {
  // With ListCount n there are n+1 user scenes from box index 9, so Random sits at 10+n. With n =
  // 2 the stored 10 is the second user scene. Its column 10 gives flakes 500, wind 3 shown as 15
  // m.p.h. and speed 10 shown as 20 - 10 = 10.
  const struct {
    const char* listCount;
    const char* saverModule;
    const char* snow;
    bool barsEnabled, listEnabled;
  } cases[] = {
      {"0", "5", "||", false, false},               // Quick-Freeze
      {"0", "10", "||", false, true},               // Random
      {"2", "12", "||", false, true},               // Random after two more user scenes
      {"2", "10", "500|15 m.p.h.|10", true, false},  // there a user scene
      {"0", "4", "200|35 m.p.h.|5", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saverModule);
    // The snow lists hold twelve entries, enough for the scenes of every case.
    Open({{"ListCount", c.listCount}, {"Names", "A^B^C^"}, {"SaverModule", c.saverModule},
          {"SnowFlakes", "500>602>420>400>200>200>600>300>300>500>500>500>"},
          {"SnowSpeeds", "10>10>10>10>15>0>10>15>10>10>10>10>"},
          {"WindSpeeds", "2>0>2>2>7>0>3>1>3>3>3>3>"}});
    EXPECT_EQ(dialog.SceneIndex, std::stoi(c.saverModule));
    EXPECT_EQ(Snow(), c.snow);
    for (Bar b : {Bar::Flake, Bar::Wind, Bar::Speed}) EXPECT_EQ(dialog.BarOf(b).enabled, c.barsEnabled);
    EXPECT_EQ(dialog.randomEnabled, c.listEnabled);
  }
}

TEST_F(SettingsDialogTest, BarCaptionsShowSpeedReversedAndWindInMilesPerHour) {
  // Snowfield, scene 6, starts at flakes 600, wind 3 and speed 10. Each case moves one bar and
  // leaves the others as the earlier cases set them.
  Open({{"SaverModule", "6"}});
  const struct {
    Bar bar;
    int value;
    const char* snow;
  } cases[] = {{Bar::Speed, 0, "600|15 m.p.h.|20"}, {Bar::Speed, 20, "600|15 m.p.h.|0"},
               {Bar::Wind, 9, "600|45 m.p.h.|0"},   {Bar::Wind, 0, "600|0 m.p.h.|0"},
               {Bar::Flake, 800, "800|0 m.p.h.|0"}};
  for (const auto& c : cases) {
    // SetBar stores the raw bar position in the scene's column and redraws the caption. A Speed
    // position of 0 shows 20, a position of 20 shows 0, and Wind 9 shows 45 m.p.h.
    EXPECT_TRUE(dialog.SetBar(c.bar, c.value));
    EXPECT_EQ(Snow(), c.snow);
  }
  // An out-of-range position returns false and leaves both the bar and the table at 800.
  EXPECT_FALSE(dialog.SetBar(Bar::Flake, 801)) << "beyond the bar's range";
  EXPECT_EQ(dialog.sldFlake.value, 800);
  // SnowTable is indexed by row, then scene: row 2 holds flakes, row 1 speed and row 0 wind. The
  // speed row holds the position 20, not the shown caption 0.
  EXPECT_EQ(dialog.SnowTable[2][6], 800);
  EXPECT_EQ(dialog.SnowTable[1][6], 20);
  EXPECT_EQ(dialog.SnowTable[0][6], 0);
  // Pause and Draw have no scene column, and their captions show the position as it is.
  EXPECT_TRUE(dialog.SetBar(Bar::Pause, 60));
  EXPECT_EQ(dialog.txtPause, "60");
  EXPECT_TRUE(dialog.SetBar(Bar::Draw, 1));
  EXPECT_EQ(dialog.txtDraw, "1");
}

// Bar changes go into the column of the scene selected at that moment. So the speed change made on
// scene 0 lands in the first SnowSpeeds entry, and Snowfield keeps its own speed of 10.
TEST_F(SettingsDialogTest, ChosenValuesAreWhatOkWrites) {
  Open();
  dialog.SelectScene(6);  // Snowfield
  dialog.SetBar(Bar::Flake, 700);
  dialog.SetBar(Bar::Wind, 1);
  dialog.SelectScene(0);  // the values stay with Snowfield's column
  dialog.SetBar(Bar::Speed, 3);
  dialog.SelectScene(6);
  EXPECT_EQ(Snow(), "700|5 m.p.h.|10");
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("SaverModule"), "6");
  // Only the changed entries differ from the defaults: Snowfield's flakes and wind in column 6,
  // and scene 0's speed in column 0.
  EXPECT_EQ(Key("SnowFlakes"), "500>602>420>400>200>200>700>300>300>500>");
  EXPECT_EQ(Key("SnowSpeeds"), "3>10>10>10>15>0>10>15>10>10>");
  EXPECT_EQ(Key("WindSpeeds"), "2>0>2>2>7>0>1>1>3>3>");
}

TEST_F(SettingsDialogTest, RandomListKeepsAtLeastOneItemChecked) {
  // Rand holds one T or F letter per list item in order, so only items 2 and 4 start checked here.
  Open({{"Rand", "FFTFTFFFFF"}});
  // Unchecking one of several checked items is accepted silently.
  dialog.SetRandomChecked(2, false);
  // SetRandomChecked changes the mark first, as a click does, and RandomItemClicked then judges
  // the new state of the list.
  dialog.RandomItemClicked(2);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_FALSE(dialog.randomItems[2].checked);
  // Unchecking the only one left checks it again and says why.
  dialog.SetRandomChecked(4, false);
  dialog.RandomItemClicked(4);
  // Unchecking the last checked item puts its mark back and shows exactly one message.
  EXPECT_TRUE(dialog.randomItems[4].checked);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "At least one item must be selected.");
  EXPECT_EQ(prompts.shown[0].title, "Random Selection");
  ASSERT_TRUE(dialog.Save());
  // Only item 4 is stored as checked after the refused uncheck.
  EXPECT_EQ(Key("Rand"), "FFFFTFFFFF");
}

// The rule counts every item of the list, the last one too: unchecking any other item
// while only the last stays checked is silent.
TEST_F(SettingsDialogTest, RandomListRuleCountsTheLastItemAsChecked) {
  for (const char* listCount : {"0", "2"}) {
    SCOPED_TRACE(listCount);
    // The list has n+10 items, so its last index is n+9: 9 with no extra user scenes and 11 with
    // ListCount 2. Rand marks item 3 and that last item.
    const int last = std::stoi(listCount) + 9;
    std::string rand(static_cast<std::size_t>(last + 1), 'F');
    rand[3] = 'T';
    rand.back() = 'T';
    Store s;
    s.keys = {{"ListCount", listCount}, {"Rand", rand}};
    // A fresh Prompts for each pass starts the message count at zero for every ListCount.
    Prompts shown;
    SettingsDialog d(s, shown, &editor);
    d.Open();
    d.SetRandomChecked(3, false);
    d.RandomItemClicked(3);
    EXPECT_TRUE(shown.shown.empty());
    EXPECT_FALSE(d.randomItems[3].checked);
    EXPECT_TRUE(d.randomItems[static_cast<std::size_t>(last)].checked);
    // With item 3 unchecked only the last item remains checked, so unchecking it must be refused
    // with one message.
    d.SetRandomChecked(last, false);
    d.RandomItemClicked(last);
    EXPECT_EQ(shown.shown.size(), 1u) << "the last one left";
    EXPECT_TRUE(d.randomItems[static_cast<std::size_t>(last)].checked);
  }
}

TEST_F(SettingsDialogTest, ClickOnTheRandomFrameSelectsRandom) {
  Open({{"SaverModule", "3"}});
  EXPECT_FALSE(dialog.randomEnabled);
  // Clicking the frame of the disabled list selects Random at index 10, enables the list and
  // blanks the snow captions.
  dialog.RandomFrameClicked();
  EXPECT_EQ(dialog.SceneIndex, 10);
  EXPECT_EQ(dialog.sceneSelection, 10);
  EXPECT_TRUE(dialog.randomEnabled);
  EXPECT_EQ(Snow(), "||");
}

// Stored values the bars cannot show stay as text and are written back unchanged.
TEST_F(SettingsDialogTest, StoredTimerValuesThatAreNoBarPositionAreKeptAsText) {
  // Pause and Draw texts are trimmed and shown as stored, but a bar takes the number only when it
  // lies in the bar's range; otherwise the bar sits at 1. "75" is beyond the pause bar and "0" is
  // below the draw bar, so both bars show 1 while the texts stay.
  const struct {
    const char* pause;
    const char* draw;
    int pauseBar, drawBar;  // positions: the bars' minimum when the text does not fit
    const char* shownPause;
    const char* shownDraw;
  } cases[] = {
      {"30", "7", 30, 7, "30", "7"},
      {"abc", "", 1, 1, "abc", ""},
      {"75", "0", 1, 1, "75", "0"},
      {" 5", "10 ", 5, 10, "5", "10"},
      {"1", "1", 1, 1, "1", "1"},
  };
  for (const auto& c : cases) {
    Store s;
    s.keys = {{"Pause", c.pause}, {"Draw", c.draw}};
    SettingsDialog d(s, prompts, &editor);
    d.Open();
    EXPECT_EQ(d.sldPause.value, c.pauseBar) << c.pause;
    EXPECT_EQ(d.sldDraw.value, c.drawBar) << c.draw;
    EXPECT_EQ(d.txtPause, c.shownPause) << c.pause;
    EXPECT_EQ(d.txtDraw, c.shownDraw) << c.draw;
    // Save writes the shown text, not the bar position, so "abc" and an empty Draw go back to the
    // file as they were read.
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(s.keys["Pause"], c.shownPause);
    EXPECT_EQ(s.keys["Draw"], c.shownDraw);
  }
}

TEST_F(SettingsDialogTest, SaverModuleBeyondTheBoxLeavesNoSelectionAndIsWrittenBack) {
  // 15 lies past the last box item, Random at 10, so the box selects nothing and the Random list
  // stays off. SceneIndex still keeps 15, and Save writes it back.
  Open({{"SaverModule", "15"}});
  EXPECT_EQ(dialog.sceneSelection, -1);
  EXPECT_EQ(dialog.SceneIndex, 15);
  EXPECT_FALSE(dialog.randomEnabled);
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("SaverModule"), "15");
}

TEST_F(SettingsDialogTest, SnowListsReadWithFlakesRestartingAndNonNumbersSkipped) {
  // ListCount 2 gives twelve scene columns, with Random at 12.
  Open({{"ListCount", "2"},
        {"Names", "A^B^C^"},
        {"SaverModule", "0"},
        {"SnowFlakes", "700>x>650>"},
        {"SnowSpeeds", "5>"},
        {"WindSpeeds", "1>2>"}});
  // Flakes: three stored entries (the second no number), then the default list from its start.
  const std::vector<int> flakes = {700, 0, 650, 500, 602, 420, 400, 200, 200, 600, 300, 300};
  // "x" is no number and reads as 0. After the three stored entries, the defaults start again from
  // 500 to fill up to column 11. Speeds and winds get no such restart: every missing entry is 0.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(dialog.SnowTable[2][i], flakes[i]) << i;
  // The Random column gets 100 flakes rather than an entry from the default list.
  EXPECT_EQ(dialog.SnowTable[2][12], 100) << "the Random column";
  for (int i = 1; i < 12; ++i) EXPECT_EQ(dialog.SnowTable[1][i], 0) << i;
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("SnowFlakes"), "700>0>650>500>602>420>400>200>200>600>300>300>");
  EXPECT_EQ(Key("SnowSpeeds"), "5>0>0>0>0>0>0>0>0>0>0>0>");
  EXPECT_EQ(Key("WindSpeeds"), "1>2>0>0>0>0>0>0>0>0>0>0>");
  EXPECT_EQ(Key("Rand"), "TTTTTTTTTTFF") << "letters for N+10 indexes; the missing ones unticked";
}

TEST_F(SettingsDialogTest, UserScenesFromNames) {
  // Ten names of 30 letters each, a to j, each followed by '^', make 310 characters. The case
  // checks that a list that long is read whole.
  std::string tenLong;
  std::vector<std::string> tenNames;
  for (char c = 'a'; c < 'a' + 10; ++c) {
    tenNames.emplace_back(30, c);
    tenLong += tenNames.back() + "^";
  }
  ASSERT_EQ(tenLong.size(), 310u);
  // Names are split at '^', and text after the last mark is dropped. ListCount n asks for n+1
  // names; when fewer are stored, the last one read repeats, or an empty name if none was read.
  // Absent Names give the default text, and a count above nine is read as nine, giving ten items.
  const struct {
    const char* label;
    const char* listCount;  // nullptr: absent
    const char* names;      // nullptr: absent
    std::vector<std::string> userItems;
  } cases[] = {
      {"none stored", nullptr, nullptr, {"Make Your Own"}},
      {"three", "2", "Base^Frost^Dusk^", {"Base", "Frost", "Dusk"}},
      {"fewer names than entries", "3", "Base^Frost^", {"Base", "Frost", "Frost", "Frost"}},
      {"text after the last mark is no name", "1", "Base^Frost", {"Base", "Base"}},
      {"empty names", "1", "", {"", ""}},
      {"count beyond nine, default names", "12", nullptr, std::vector<std::string>(10, "Make Your Own")},
      {"ten names of 30 characters", "9", tenLong.c_str(), tenNames},
  };
  for (const auto& c : cases) {
    Store s;
    if (c.listCount) s.keys["ListCount"] = c.listCount;
    if (c.names) s.keys["Names"] = c.names;
    SettingsDialog d(s, prompts, &editor);
    d.Open();
    // The box holds the nine built-in scenes, then the user scenes, then Random. The random list
    // holds the same items without Random.
    std::vector<std::string> box(kTenScenes.begin(), kTenScenes.begin() + 9);
    box.insert(box.end(), c.userItems.begin(), c.userItems.end());
    std::vector<std::string> list = box;
    box.push_back("Random");
    EXPECT_EQ(d.sceneItems, box) << c.label;
    std::vector<std::string> listTexts;
    for (const auto& item : d.randomItems) listTexts.push_back(item.text);
    EXPECT_EQ(listTexts, list) << c.label;
  }
}

// The settings dialog and the editor show the same names for every stored list, and the
// editor's OK writes back what both showed.
TEST_F(SettingsDialogTest, TheDialogAndTheEditorReadTheNameListAlike) {
  const struct {
    const char* listCount;
    const char* names;
    std::vector<std::string> shown;
  } cases[] = {
      {"2", "Alpine Birches Cabin", {"", "", ""}},
      {"2", "Alpine^Birches Cabin", {"Alpine", "Alpine", "Alpine"}},
      {"1", "A^B^C^", {"A", "B"}},
      {"3", "A^^B^", {"A", "", "B", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    Store s;
    s.keys = {{"ListCount", c.listCount}, {"Names", c.names}};
    SettingsDialog d(s, prompts, &editor);
    d.Open();
    // The user scenes are the box items between the nine built-ins and the final Random.
    const std::vector<std::string> dialogShows(d.sceneItems.begin() + 9, d.sceneItems.end() - 1);
    EXPECT_EQ(dialogShows, c.shown);
    // ReadOwnScenes reads the same store the dialog read, so the two parsings of one list are
    // compared.
    const OwnScenesOnFile file = ReadOwnScenes(s);
    EXPECT_EQ(file.names, c.shown);
    // After writing back what was read, the stored Names equals WriteNameList of the shown names,
    // even for a list that was stored without marks.
    WriteOwnScenes(s, file.names, 0, file.records);
    EXPECT_EQ(s.keys["Names"], WriteNameList(c.shown));
  }
}

TEST_F(SettingsDialogTest, OkWritesOneValueAndLetterPerSceneButNotForRandom) {
  // For each count n, the stored SaverModule n+10 is Random, the last of n+11 box items.
  for (int n : {0, 1, 4, 9}) {
    Store s;
    s.keys = {{"ListCount", std::to_string(n)}, {"SaverModule", std::to_string(n + 10)}};
    SettingsDialog d(s, prompts, &editor);
    d.Open();
    EXPECT_EQ(d.sceneItems.size(), static_cast<std::size_t>(n + 11));
    EXPECT_EQ(d.sceneItems.back(), "Random");
    EXPECT_TRUE(d.randomEnabled) << n;
    ASSERT_TRUE(d.Save());
    for (const char* k : {"SnowFlakes", "SnowSpeeds", "WindSpeeds"})
      EXPECT_EQ(std::count(s.keys[k].begin(), s.keys[k].end(), '>'), n + 10) << k << " " << n;
    // With no stored Rand, the ten default letters are T and the n items past them are written as
    // F.
    EXPECT_EQ(s.keys["Rand"], std::string(10, 'T') + std::string(n, 'F')) << "a missing letter is unticked";
  }
}

TEST_F(SettingsDialogTest, ResetKeepsLaterUserScenesAndSelectsRandom) {
  // ListCount 2 gives three user scenes in columns 9 to 11, with Random at 12. SaverModule 11 is
  // the third user scene. Its column shows flakes 650, wind 7 as 35 m.p.h. and speed 6 as 20 - 6 =
  // 14.
  Open({{"ListCount", "2"},
        {"Names", "A^B^C^"},
        {"SaverModule", "11"},
        {"Pause", "45"},
        {"Draw", "9"},
        {"SnowFlakes", "800>800>800>800>800>800>800>800>800>800>700>650>"},
        {"SnowSpeeds", "1>1>1>1>1>1>1>1>1>1>4>6>"},
        {"WindSpeeds", "9>9>9>9>9>9>9>9>9>9>8>7>"},
        {"Rand", "FFFFFFFFFFTF"}});
  EXPECT_EQ(Snow(), "650|35 m.p.h.|14");
  // Reset restores the first ten columns and letters, which are the nine built-ins and the first
  // user scene. It keeps columns 10 and 11 with their letters, sets Pause 10 and Draw 2, and
  // selects Random at its current index 12.
  dialog.ResetDefaults();
  EXPECT_EQ(dialog.SceneIndex, 12);
  EXPECT_EQ(dialog.sceneSelection, 12);
  EXPECT_TRUE(dialog.randomEnabled);
  EXPECT_EQ(Snow(), "||");
  EXPECT_EQ(dialog.txtPause, "10");
  EXPECT_EQ(dialog.txtDraw, "2");
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, true, false}));
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("SaverModule"), "12");
  EXPECT_EQ(Key("SnowFlakes"), "500>602>420>400>200>200>600>300>300>500>700>650>");
  EXPECT_EQ(Key("SnowSpeeds"), "10>10>10>10>15>0>10>15>10>10>4>6>");
  EXPECT_EQ(Key("WindSpeeds"), "2>0>2>2>7>0>3>1>3>3>8>7>");
  EXPECT_EQ(Key("Rand"), "TTTTTTTTTTTF");
  EXPECT_EQ(Key("Pause"), "10");
  EXPECT_EQ(Key("Draw"), "2");
}

TEST_F(SettingsDialogTest, FailedWriteStopsAndNamesTheFileAndReason) {
  // writtenBefore is the failing key's place in Save's order from the first test: SaverModule
  // first, Pause third, WindSpeeds seventh, PixelScale eighth and Monitors ninth.
  const struct {
    const char* failing;
    std::size_t writtenBefore;
  } cases[] = {{"SaverModule", 0}, {"Pause", 2}, {"WindSpeeds", 6}, {"PixelScale", 7}, {"Monitors", 8}};
  for (const auto& c : cases) {
    Store s;
    s.keys = {{"Pause", "20"}};
    s.failFrom = c.failing;
    Prompts p;
    SettingsDialog d(s, p, &editor);
    d.Open();
    // Pause 30 and pixel scale 2 differ from the store, so the Save at the end shows that both
    // values reach the file after the earlier refusal.
    d.SetBar(Bar::Pause, 30);
    d.ChoosePixelScale(2);
    EXPECT_FALSE(d.Save()) << c.failing;
    // The message names the settings file and carries the reason the store gave for refusing.
    EXPECT_NE(d.SaveFailureMessage().find("CONTROL.INI"), std::string::npos);
    EXPECT_NE(d.SaveFailureMessage().find("Access denied"), std::string::npos);
    EXPECT_EQ(s.written.size(), c.writtenBefore) << "nothing after the failing key is written";
    // When the failure comes at or before Pause, the old Pause value is still in the store.
    if (c.writtenBefore <= 2) {
      EXPECT_EQ(s.keys["Pause"], "20");
    }
    // ReportSaveFailure shows one prompt whose text is SaveFailureMessage.
    d.ReportSaveFailure();
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, d.SaveFailureMessage());
    // Once the file can be written again, OK saves everything.
    s.failFrom.clear();
    s.failing = false;
    s.failWrites.clear();
    EXPECT_TRUE(d.Save());
    EXPECT_EQ(s.keys["Pause"], "30");
    EXPECT_EQ(s.keys["PixelScale"], "2");
  }
}

TEST_F(SettingsDialogTest, MakeYourOwnFromABuiltInSceneMovesToTheBaseSceneAndBackAfterCancel) {
  // Scene 3 is built-in, so the editor is started with the first user scene, box index 9,
  // selected.
  Open({{"SaverModule", "3"}});
  int selectedWhileEditing = -1;
  // The hook reads the selection while the editor runs, because the selection changes back
  // afterwards.
  editor.onRun = [&] { selectedWhileEditing = dialog.sceneSelection; };
  dialog.MakeYourOwn();
  EXPECT_EQ(editor.runs, 1);
  EXPECT_EQ(selectedWhileEditing, 9);
  // OwnChoice is not written when the starting scene is built-in.
  EXPECT_EQ(Key("OwnChoice"), "<absent>");
  EXPECT_EQ(dialog.SceneIndex, 3) << "back to the stored scene";
  EXPECT_EQ(dialog.sceneSelection, 3);
  EXPECT_FALSE(dialog.randomEnabled);
}

TEST_F(SettingsDialogTest, MakeYourOwnOnAUserSceneHandsItToTheEditorAndPicksUpItsChanges) {
  // ListCount 1 gives user scenes A and B at 9 and 10, with Random at 11; SaverModule 10 is B.
  Open({{"ListCount", "1"}, {"Names", "A^B^"}, {"SaverModule", "10"}, {"Rand", "FFFFFFFFFFT"}});
  editor.onRun = [&] {
    // OwnChoice holds the scene's place among the user scenes, 10 - 9 = 1 for B, and is written
    // before the editor runs.
    EXPECT_EQ(Key("OwnChoice"), "1");
    // The editor adds two scenes and makes the second one the chosen one.
    store.keys["ListCount"] = "3";
    store.keys["Names"] = "A^B^New^Newer^";
    store.keys["SaverModule"] = "12";
  };
  // After the run, the dialog rereads the names and SaverModule from the store. There are now four
  // user scenes at 9 to 12, Random moves to 13, and the new scene at 12 is selected.
  dialog.MakeYourOwn();
  EXPECT_EQ(dialog.sceneItems[11], "New");
  EXPECT_EQ(dialog.sceneItems[12], "Newer");
  EXPECT_EQ(dialog.sceneItems[13], "Random");
  EXPECT_EQ(dialog.SceneIndex, 12);
  EXPECT_FALSE(dialog.randomEnabled);
  // A column never filled shows 400 flakes; the one that held Random at loading holds 100.
  EXPECT_EQ(Snow(), "400|0 m.p.h.|20");
  dialog.SelectScene(11);
  EXPECT_EQ(Snow(), "100|0 m.p.h.|20");
  dialog.SelectScene(12);
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(Key("SaverModule"), "12");
  // Save writes thirteen entries. Column 11, which held Random at loading, writes its 100, and the
  // new column 12 writes 400.
  EXPECT_EQ(Key("SnowFlakes"), "500>602>420>400>200>200>600>300>300>500>500>100>400>");
  EXPECT_EQ(Key("Rand"), "FFFFFFFFFFTTT") << "new scenes take part in Random";
}

TEST_F(SettingsDialogTest, AfterTheEditorRemovesScenesTheLastOldItemSlidesDown) {
  // ListCount 3 puts A, B, C and D at 9 to 12. Rand leaves A and C unchecked and B and D checked.
  Open({{"ListCount", "3"}, {"Names", "A^B^C^D^"}, {"Rand", "TTTTTTTTTFTFT"}});
  editor.onRun = [&] {
    store.keys["ListCount"] = "1";
    store.keys["Names"] = "A^D^";
  };
  // The editor keeps A and D, so B and C go, and D carries the mark it had at index 12 down to
  // index 10.
  dialog.MakeYourOwn();
  std::vector<std::string> box(kTenScenes.begin(), kTenScenes.begin() + 9);
  box.insert(box.end(), {"A", "D", "Random"});
  EXPECT_EQ(dialog.sceneItems, box);
  ASSERT_EQ(dialog.randomItems.size(), 11u);
  EXPECT_FALSE(dialog.randomItems[9].checked);
  EXPECT_TRUE(dialog.randomItems[10].checked) << "D keeps its own check mark";
}

// The surplus items go from settings index N+9 (index 10 for N = 0): the last old item
// slides down with its own check mark, and the items before it keep theirs. The marks of
// the kept and the removed items differ, so any other item going shows.
TEST_F(SettingsDialogTest, AfterTheEditorRemovesScenesTheItemsAtNPlusNineGo) {
  const struct {
    const char* namesAfter;
    const char* listCountAfter;
    std::vector<std::string> userItems;
    std::vector<bool> userChecks;
  } cases[] = {
      {"A^D^", "1", {"A", "D"}, {false, false}},      // B and C (checked) go; D keeps its blank
      {"A^B^D^", "2", {"A", "B", "D"}, {false, true, false}},  // C goes
      {"A^", "0", {"A"}, {false}},                    // B, C and D go from index 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.namesAfter);
    // Entries A, B, C, D: A and D unchecked, B and C checked.
    Open({{"ListCount", "3"}, {"Names", "A^B^C^D^"}, {"Rand", "TTTTTTTTTFTTF"}});
    editor.onRun = [&] {
      store.keys["ListCount"] = c.listCountAfter;
      store.keys["Names"] = c.namesAfter;
    };
    dialog.MakeYourOwn();
    std::vector<std::string> box(kTenScenes.begin(), kTenScenes.begin() + 9);
    box.insert(box.end(), c.userItems.begin(), c.userItems.end());
    box.push_back("Random");
    EXPECT_EQ(dialog.sceneItems, box);
    std::vector<bool> checks = Checks();
    ASSERT_EQ(checks.size(), 9 + c.userChecks.size());
    // A is unchecked at 9 and D is unchecked where it lands, so they can be told apart from the
    // checked B and C that go. The built-ins stay checked.
    EXPECT_EQ(std::vector<bool>(checks.begin() + 9, checks.end()), c.userChecks);
    EXPECT_EQ(std::vector<bool>(checks.begin(), checks.begin() + 9), std::vector<bool>(9, true));
  }
}

TEST_F(SettingsDialogTest, MakeYourOwnWhenOwnChoiceCannotBeWrittenStaysAndSaysSo) {
  // ListCount 1 with SaverModule 10 selects a user scene, so MakeYourOwn has to write OwnChoice
  // before it starts the editor.
  Open({{"ListCount", "1"}, {"SaverModule", "10"}});
  store.failFrom = "OwnChoice";
  // The refused OwnChoice write keeps the editor from starting, shows one message with the reason,
  // and leaves the scene where it was.
  dialog.MakeYourOwn();
  EXPECT_EQ(editor.runs, 0);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("Access denied"), std::string::npos);
  EXPECT_EQ(dialog.SceneIndex, 10);
}

}  // namespace
}  // namespace hm
