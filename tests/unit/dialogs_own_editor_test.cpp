// The "Make Your Own" editor: loading, the change mark, the background requirement, the
// ornaments button, choosing, creating, naming, deleting and saving entries.
#include <gtest/gtest.h>

#include <map>

#include "dialogs/own_editor.h"
#include "dialogs/own_messages.h"
#include "dialogs_own_test_support.h"

namespace hm {
namespace {
using namespace own_test;
using Keys = std::map<std::string, std::string, std::less<>>;

// Option strings with the named boxes set.
std::string Options(std::initializer_list<int> on) {
  // Each index listed in on must be below kUserOptions. The result is a '0'/'1' string, one
  // character per check box, as the AllOptsC keys store it.
  std::string s(kUserOptions, '0');
  for (int k : on) s[static_cast<std::size_t>(k)] = '1';
  return s;
}

class OwnEditorTest : public ::testing::Test {
 protected:
  // Clearing written after Load means each test sees only the writes made after loading.
  void Open(const Keys& keys = {}) {
    profile.keys = keys;
    editor.Load();
    profile.written.clear();
  }
  // Entries 0 .. n-1 named "Make Your Own", "S1", "S2", ...; entry e has e+1 birches
  // (capped at 3) so each shows differently.
  Keys Entries(int n) {
    // ListCount holds the last index, so Entries(3) stores "2". Each name ends with '^'. The birch
    // digits give entry e min(e + 1, 3) birches: Entries(5) gives "12333".
    Keys keys{{"ListCount", std::to_string(n - 1)}};
    std::string names = "Make Your Own^", birch = "1";
    for (int e = 1; e < n; ++e) {
      names += "S" + std::to_string(e) + "^";
      birch += std::to_string(std::min(e + 1, 3));
    }
    keys["Names"] = names;
    keys["AllOptsBirch"] = birch;
    return keys;
  }
  // Index into the options box array of the editor's current controls.
  bool Checked(int k) const { return editor.Controls().options.box[static_cast<std::size_t>(k)].checked; }
  bool Enabled(int k) const { return editor.Controls().options.box[static_cast<std::size_t>(k)].enabled; }
  const EditorControls& C() const { return editor.Controls(); }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const Shown& s : prompts.shown) texts.push_back(s.text);
    return texts;
  }

  RecordingProfile profile;
  ScriptedPrompts prompts;
  ScriptedHost host;
  OwnEditor editor{profile, prompts, host};
};

// With no keys at all, the editor shows one blank entry: sticky snow, no background, sky 2, no
// trees and no boxes checked. Nothing is shown or prompted.
TEST_F(OwnEditorTest, EmptyFileShowsTheBlankBaseEntry) {
  Open();
  EXPECT_EQ(C().scenes.items, std::vector<std::string>{"Make Your Own"});
  EXPECT_EQ(C().scenes.current, 0);
  EXPECT_EQ(C().snow, kSnowSticky);
  EXPECT_EQ(C().background, kBackgroundNone);
  EXPECT_EQ(C().sky, 2);
  EXPECT_EQ(C().trees, (std::array<int, 5>{0, 0, 0, 0, 0}));
  for (int k = 0; k < kUserOptions; ++k) EXPECT_FALSE(Checked(k)) << k;
  EXPECT_FALSE(C().options.skyEnabled);  // "Daytime" alone unlocks the sky colour
  EXPECT_FALSE(Enabled(kOptHolly));
  EXPECT_FALSE(C().ornamentsEnabled);
  EXPECT_FALSE(editor.Changed());
  EXPECT_FALSE(editor.TipOff());
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(host.tips, 0);
}

// An OwnChoice beyond the last entry, a negative one or a non-numeric one all fall back to entry
// 0. The per-entry keys are chosen so every control reveals which entry is shown. AllOptsB "012"
// makes snow equal the index, only entry 2 has a fir, and only entry 2 has Holly checked.
TEST_F(OwnEditorTest, OpensOnTheStoredChoice) {
  const struct {
    const char* ownChoice;
    int current;
  } cases[] = {{"2", 2}, {"0", 0}, {"3", 0}, {"-1", 0}, {"x", 0}};
  for (const auto& c : cases) {
    Keys keys = Entries(3);
    keys["OwnChoice"] = c.ownChoice;
    keys["AllOptsFir"] = "001";
    keys["AllOptsB"] = "012";
    keys["AllOptsC2"] = Options({kOptFence, kOptHolly});
    // A fresh editor per case, since Load runs on each one. profile.keys is set before Load reads
    // it.
    OwnEditor editor2{profile, prompts, host};
    profile.keys = keys;
    editor2.Load();
    const EditorControls& ctl = editor2.Controls();
    EXPECT_EQ(ctl.scenes.current, c.current) << c.ownChoice;
    EXPECT_EQ(ctl.scenes.items, (std::vector<std::string>{"Make Your Own", "S1", "S2"}));
    EXPECT_EQ(ctl.snow, c.current) << c.ownChoice;
    EXPECT_EQ(ctl.trees[kBirch], c.current + 1) << c.ownChoice;
    EXPECT_EQ(ctl.ornamentsEnabled, c.current == 2) << c.ownChoice;
    EXPECT_EQ(ctl.options.box[kOptHolly].checked, c.current == 2) << c.ownChoice;
    EXPECT_FALSE(editor2.Changed());
  }
}

// The boxes of one entry must not leak into the next, and showing never changes what is stored.
TEST_F(OwnEditorTest, TreelineAndCabinAcrossEntries) {
  // Cabin and Treeline lock each other. While one is checked, the other is disabled, and switching
  // entries recomputes both from the new entry alone.
  Keys keys = Entries(2);
  keys["AllOptsC0"] = Options({kOptCabin});
  keys["AllOptsC1"] = Options({kOptTreeline});
  keys["AllOptsG"] = "00";
  Open(keys);
  EXPECT_TRUE(Checked(kOptCabin));
  EXPECT_FALSE(Enabled(kOptTreeline));

  editor.ChooseEntry(1);
  EXPECT_TRUE(Checked(kOptTreeline));
  EXPECT_TRUE(Enabled(kOptTreeline));
  EXPECT_FALSE(Checked(kOptCabin));
  EXPECT_FALSE(Enabled(kOptCabin));
  EXPECT_FALSE(editor.Changed());

  editor.ChooseEntry(0);
  EXPECT_TRUE(Checked(kOptCabin));
  EXPECT_FALSE(Checked(kOptTreeline));
  EXPECT_TRUE(prompts.shown.empty());
  // OK writes the per-entry option strings back exactly as loaded, so showing an entry changed
  // nothing.
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["AllOptsC0"], Options({kOptCabin}));
  EXPECT_EQ(profile.keys["AllOptsC1"], Options({kOptTreeline}));
}

// Every source of "Daytime together with trees" is crossed with every way of handling the tip
// dialog, each pairing on a fresh editor. The dialog opens on Mountain. A choice made in it
// applies even when the dialog is cancelled. A tip turned off by "Tip" = "1" shows no dialog and
// sets Mountain directly.
TEST_F(OwnEditorTest, BackgroundRequirementFromEachSourceWithTheTipOnAndOff) {
  enum Source { TreeCount, HolidayCount, DaytimeClick, DaytimeWithHolidayOnly, BackgroundNone, SkyFrame };
  enum Tip { OkSnow, CancelAfterSolstice, EnterAtOnce, TurnedOff };
  const struct {
    const char* label;
    Source source;
  } sources[] = {{"a tree count", TreeCount},
                 {"a Holiday count", HolidayCount},
                 {"checking Daytime", DaytimeClick},
                 {"checking Daytime with only Holiday trees", DaytimeWithHolidayOnly},
                 {"choosing no background", BackgroundNone},
                 {"the Sky Color frame", SkyFrame}};
  const struct {
    Tip tip;
    int background;
    int tipsShown;
  } tips[] = {{OkSnow, kBackgroundSnow, 1},
              {CancelAfterSolstice, kBackgroundSolstice, 1},
              {EnterAtOnce, kBackgroundMountain, 1},
              {TurnedOff, kBackgroundMountain, 0}};
  for (const auto& s : sources) {
    for (const auto& t : tips) {
      RecordingProfile profile2;
      ScriptedPrompts prompts2;
      ScriptedHost host2;
      OwnEditor ed{profile2, prompts2, host2};
      // For these sources, Daytime is already checked and the trees or background change completes
      // the pair. The others start with birch or Holiday trees, and the Daytime click or the sky
      // frame completes it.
      const bool daytimeFirst = s.source == TreeCount || s.source == HolidayCount || s.source == BackgroundNone;
      profile2.keys = {{"AllOptsC0", daytimeFirst ? Options({kOptDaytime}) : Options({})},
                       {"AllOptsG", s.source == BackgroundNone ? "0" : "4"},
                       {"Tip", t.tip == TurnedOff ? "1" : "0"}};
      if (s.source == DaytimeClick || s.source == BackgroundNone || s.source == SkyFrame)
        profile2.keys["AllOptsBirch"] = "2";
      if (s.source == DaytimeWithHolidayOnly) profile2.keys["AllOptsHoli"] = "1";
      ed.Load();
      // Loading never shows the tip, even though some of these stored entries already qualify.
      ASSERT_EQ(host2.tips, 0) << s.label;
      host2.onTip = [&](TipDialog& d) {
        EXPECT_EQ(d.TipChoice(), kBackgroundMountain);
        if (t.tip == OkSnow) {
          d.ChooseOption(kBackgroundSnow);
          d.Ok();
        } else if (t.tip == CancelAfterSolstice) {
          d.ChooseOption(kBackgroundSolstice);
          d.Cancel();
        } else {
          d.Cancel();
        }
      };
      switch (s.source) {
        case TreeCount: ed.ChooseTreeCount(kLeaf, 2); break;
        case HolidayCount: ed.ChooseTreeCount(kHoliday, 1); break;
        case DaytimeClick:
        case DaytimeWithHolidayOnly: ed.ClickOption(kOptDaytime, true); break;
        case BackgroundNone: ed.ChooseBackground(kBackgroundNone); break;
        case SkyFrame: ed.ClickSkyFrame(); break;
      }
      EXPECT_EQ(host2.tips, t.tipsShown) << s.label << " tip " << t.tip;
      EXPECT_EQ(ed.Controls().background, t.background) << s.label << " tip " << t.tip;
      EXPECT_TRUE(ed.Changed()) << s.label;
      EXPECT_TRUE(ed.Controls().options.box[kOptDaytime].checked) << s.label;
      // Only the tip's OK writes, and only "Tip".
      EXPECT_EQ(profile2.written, t.tip == OkSnow ? std::vector<std::string>{"Tip"} : std::vector<std::string>{})
          << s.label;
    }
  }
}

// The tip appears only when a change brings Daytime and trees together on an entry with no
// background. Trees at night, Daytime alone, a count back to 0 and an already chosen background
// never ask, and neither does loading.
TEST_F(OwnEditorTest, NoBackgroundIsAskedForWithoutDaytimeAndTreesTogether) {
  const struct {
    const char* label;
    Keys keys;
    std::function<void(OwnEditor&)> change;
  } cases[] = {
      {"trees at night", {}, [](OwnEditor& e) { e.ChooseTreeCount(kFir, 3); }},
      {"daytime without trees", {}, [](OwnEditor& e) { e.ClickOption(kOptDaytime, true); }},
      {"a count back to 0", {{"AllOptsC0", Options({kOptDaytime})}, {"AllOptsFir", "0"}},
       [](OwnEditor& e) { e.ChooseTreeCount(kFir, 0); }},
      {"a background already chosen", {{"AllOptsC0", Options({kOptDaytime})}, {"AllOptsG", "2"}},
       [](OwnEditor& e) { e.ChooseTreeCount(kFir, 1); }},
      {"a stored daytime scene with trees and no background is shown as it is",
       {{"AllOptsC0", Options({kOptDaytime})}, {"AllOptsFir", "1"}}, [](OwnEditor&) {}},
  };
  for (const auto& c : cases) {
    RecordingProfile profile2;
    ScriptedPrompts prompts2;
    ScriptedHost host2;
    OwnEditor ed{profile2, prompts2, host2};
    profile2.keys = c.keys;
    ed.Load();
    const int before = ed.Controls().background;
    c.change(ed);
    EXPECT_EQ(host2.tips, 0) << c.label;
    EXPECT_EQ(ed.Controls().background, before) << c.label;
  }
}

// Turning the tip off is written at once, and only the "Tip" key is written. Entry 0 was changed
// by the Daytime click, so moving to entry 1 meets the save prompt, which the fallback answers No.
// Entry 1 has a Holiday tree, so its Daytime click sets Mountain with no second dialog.
TEST_F(OwnEditorTest, TipTurnedOffStaysOffAndIsWrittenAtOnce) {
  Keys keys{{"AllOptsBirch", "2"}, {"ListCount", "1"}, {"Names", "Make Your Own^B^"}, {"AllOptsHoli", "01"}};
  Open(keys);
  host.onTip = [](TipDialog& d) {
    d.SetDoNotShowAgain(true);
    d.Ok();
  };
  editor.ClickOption(kOptDaytime, true);
  EXPECT_EQ(host.tips, 1);
  EXPECT_TRUE(editor.TipOff());
  EXPECT_EQ(profile.keys["Tip"], "1");
  EXPECT_EQ(profile.written, std::vector<std::string>{"Tip"});

  prompts.fallback = PromptAnswer::No;
  editor.ChooseEntry(1);
  editor.ClickOption(kOptDaytime, true);
  EXPECT_EQ(host.tips, 1);  // no tip the second time
  EXPECT_EQ(C().background, kBackgroundMountain);
}

// The ornaments button is enabled while the fir or Holiday count is nonzero. The counts are
// applied in turn, so the later cases check that lowering one of two kinds to 0 keeps it enabled.
TEST_F(OwnEditorTest, OrnamentsButtonFollowsFirAndHoliday) {
  const struct {
    std::vector<std::pair<int, int>> counts;  // (kind, count) in turn
    bool enabled;
  } cases[] = {
      {{{kFir, 1}}, true},
      {{{kHoliday, 2}}, true},
      {{{kBirch, 3}, {kLeaf, 1}, {kPoplar, 2}}, false},
      {{{kFir, 1}, {kHoliday, 1}, {kFir, 0}}, true},
      {{{kFir, 1}, {kHoliday, 1}, {kFir, 0}, {kHoliday, 0}}, false},
      {{{kFir, 2}, {kFir, 0}}, false},
  };
  for (const auto& c : cases) {
    OwnEditor ed{profile, prompts, host};
    profile.keys.clear();
    ed.Load();
    for (auto [kind, count] : c.counts) ed.ChooseTreeCount(kind, count);
    // The pairs cannot be printed, so the number of steps identifies the case.
    EXPECT_EQ(ed.Controls().ornamentsEnabled, c.enabled) << c.counts.size();
  }
}

// Each case loads a fresh editor on entry 1, which has a fir, so the ornaments button is live.
// Storing ornaments does not set the change mark. Re-choosing the current snow does not count as a
// change, and neither does clicking Holly while it is locked by an unchecked Fence.
TEST_F(OwnEditorTest, EveryUserChangeMarksTheShownEntryButOrnamentsDoNot) {
  const struct {
    const char* label;
    std::function<void(OwnEditor&)> change;
    bool marks;
  } cases[] = {
      {"snow", [](OwnEditor& e) { e.ChooseSnow(kSnowFine); }, true},
      {"sky", [](OwnEditor& e) { e.ChooseSky(4); }, true},
      {"background", [](OwnEditor& e) { e.ChooseBackground(kBackgroundSolstice); }, true},
      {"tree count", [](OwnEditor& e) { e.ChooseTreeCount(kPoplar, 1); }, true},
      {"check box", [](OwnEditor& e) { e.ClickOption(kOptSnowman, true); }, true},
      {"sky frame", [](OwnEditor& e) { e.ClickSkyFrame(); }, true},
      {"ornaments dialog",
       [](OwnEditor& e) { e.OpenOrnaments(); }, false},
      {"the same snow again", [](OwnEditor& e) { e.ChooseSnow(kSnowSticky); }, false},
      {"a disabled box", [](OwnEditor& e) { e.ClickOption(kOptHolly, true); }, false},
  };
  for (const auto& c : cases) {
    OwnEditor ed{profile, prompts, host};
    profile.keys = Entries(2);
    profile.keys["OwnChoice"] = "1";
    profile.keys["AllOptsFir"] = "01";
    ed.Load();
    // Set after Load and used only by the ornaments case.
    host.onOrnaments = [](OrnamentsDialog& d) {
      d.ClickOrnament(3, true);
      d.Ok();
    };
    c.change(ed);
    EXPECT_EQ(ed.Changed(), c.marks) << c.label;
    if (c.marks) {
      // The mark names the entry shown when the change was made.
      EXPECT_EQ(ed.ChangedEntry(), 1) << c.label;
    }
  }
}

// Unchecking Fence also unchecks and locks Holly. Checking Fence again only unlocks Holly and
// leaves it unchecked.
TEST_F(OwnEditorTest, UncheckingFenceUnchecksHollyAndCountsAsItsClick) {
  Open({{"AllOptsC0", Options({kOptFence, kOptHolly})}});
  editor.ClickOption(kOptFence, false);
  EXPECT_FALSE(Checked(kOptHolly));
  EXPECT_FALSE(Enabled(kOptHolly));
  EXPECT_TRUE(editor.Changed());
  editor.ClickOption(kOptFence, true);
  EXPECT_TRUE(Enabled(kOptHolly));
  EXPECT_FALSE(Checked(kOptHolly));
}

// Stars locks Daytime, so a click on Daytime is ignored. The sky frame overrides this: it checks
// Daytime, unlocks the sky colour, and clears and locks both Stars and Holiday Star.
TEST_F(OwnEditorTest, SkyFrameChecksDaytimeOverStars) {
  Open({{"AllOptsC0", Options({kOptStars})}});
  EXPECT_FALSE(Enabled(kOptDaytime));
  EXPECT_FALSE(C().options.skyEnabled);
  editor.ClickOption(kOptDaytime, true);  // a disabled box takes no click
  EXPECT_FALSE(Checked(kOptDaytime));

  editor.ClickSkyFrame();
  EXPECT_TRUE(Checked(kOptDaytime));
  EXPECT_TRUE(Enabled(kOptDaytime));
  EXPECT_TRUE(C().options.skyEnabled);
  EXPECT_FALSE(Checked(kOptStars));
  EXPECT_FALSE(Enabled(kOptStars));
  EXPECT_FALSE(Checked(kOptHolidayStar));
  EXPECT_FALSE(Enabled(kOptHolidayStar));
}

// Each entry first switches to Mountain and then to the case's background, so both calls are real
// changes. The appended "0" completes the option string.
TEST_F(OwnEditorTest, BackgroundDecidesTreeline) {
  const struct {
    const char* label;
    const char* options;
    int background;
    bool treelineChecked, treelineEnabled;
  } cases[] = {
      {"Rolling Snow unchecks and locks it", "0001000000000", kBackgroundRollingSnow, false, false},
      {"any other background frees it without Cabin", "0000000000000", kBackgroundSolstice, false, true},
      {"but not with Cabin", "0000100000000", kBackgroundSnow, false, false},
  };
  for (const auto& c : cases) {
    OwnEditor ed{profile, prompts, host};
    profile.keys = {{"AllOptsC0", std::string(c.options) + "0"}, {"AllOptsG", "1"}};
    ed.Load();
    ed.ChooseBackground(kBackgroundMountain);
    ed.ChooseBackground(c.background);
    EXPECT_EQ(ed.Controls().options.box[kOptTreeline].checked, c.treelineChecked) << c.label;
    EXPECT_EQ(ed.Controls().options.box[kOptTreeline].enabled, c.treelineEnabled) << c.label;
  }
  // With the background "Solstice", unchecking "Cabin" leaves "Treeline" locked.
  OwnEditor ed{profile, prompts, host};
  profile.keys = {{"AllOptsC0", Options({kOptCabin})}, {"AllOptsG", "3"}};
  ed.Load();
  ed.ClickOption(kOptCabin, false);
  EXPECT_FALSE(ed.Controls().options.box[kOptTreeline].enabled);
  ed.ChooseBackground(kBackgroundSnow);
  EXPECT_TRUE(ed.Controls().options.box[kOptTreeline].enabled);
}

// Leaving a changed entry asks once. Yes stores entry 0's fine snow as the first digit of
// AllOptsB, and No keeps "0". Entry 1 then shows its own fine snow. The scene index is 9 plus the
// entry index, here 10. Returning to entry 0 asks nothing, because nothing is pending.
TEST_F(OwnEditorTest, SavePromptOnLeavingAChangedEntry) {
  const struct {
    PromptAnswer answer;
    const char* storedSnow;
  } cases[] = {{PromptAnswer::Yes, "11"}, {PromptAnswer::No, "01"}};
  for (const auto& c : cases) {
    RecordingProfile profile2;
    ScriptedPrompts prompts2;
    ScriptedHost host2;
    OwnEditor ed{profile2, prompts2, host2};
    profile2.keys = Entries(2);
    profile2.keys["AllOptsB"] = "01";
    ed.Load();
    ed.ChooseSnow(kSnowFine);
    prompts2.answers = {c.answer};
    ed.ChooseEntry(1);
    ASSERT_EQ(prompts2.shown.size(), 1u);
    EXPECT_EQ(prompts2.shown[0].text, "Do you want to save the changes you made to 'Make Your Own'?");
    EXPECT_EQ(prompts2.shown[0].title, "Hollowmere");
    EXPECT_EQ(prompts2.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_FALSE(ed.Changed());
    EXPECT_EQ(ed.Controls().snow, kSnowFine);  // entry 1's own snow
    EXPECT_EQ(ed.SceneIndex(), 10);
    ed.ChooseEntry(0);
    EXPECT_EQ(prompts2.shown.size(), 1u);
    ASSERT_TRUE(ed.Ok());
    EXPECT_EQ(profile2.keys["AllOptsB"], c.storedSnow);
  }
}

// With 9 entries, New opens the name dialog and adds "Tenth" as entry 9. With 10, New shows the
// limit message with OK and Cancel, and no name dialog opens.
TEST_F(OwnEditorTest, TenScenesAtMost) {
  const struct {
    int entries;
    bool added;
  } cases[] = {{9, true}, {10, false}};
  for (const auto& c : cases) {
    RecordingProfile profile2;
    ScriptedPrompts prompts2;
    ScriptedHost host2;
    OwnEditor ed{profile2, prompts2, host2};
    profile2.keys = Entries(c.entries);
    ed.Load();
    host2.onName = TypeName("Tenth");
    ed.New();
    EXPECT_EQ(ed.EntryCount(), c.added ? 10 : c.entries);
    EXPECT_EQ(host2.names, c.added ? 1 : 0);
    if (c.added) {
      EXPECT_TRUE(prompts2.shown.empty());
      EXPECT_EQ(ed.Current(), 9);
      EXPECT_EQ(ed.Controls().scenes.items.back(), "Tenth");
    } else {
      ASSERT_EQ(prompts2.shown.size(), 1u);
      EXPECT_EQ(prompts2.shown[0].text,
                "Hollowmere allows you to save 10 'Make Your Own' scenes.\r\nYou have reached your 10 scene limit.");
      EXPECT_EQ(prompts2.shown[0].buttons, PromptButtons::OkCancel);
    }
  }
}

// A new entry keeps the sky that was shown, 4, and blanks everything else. It is marked changed,
// but its record stays a default OwnEntry until it is saved, while entry 0's record keeps its 2
// firs.
TEST_F(OwnEditorTest, NewEntryStartsBlankKeepingTheSky) {
  Keys keys{{"AllOptsS", "4"}, {"AllOptsB", "1"}, {"AllOptsG", "2"}, {"AllOptsFir", "2"},
            {"AllOptsC0", Options({kOptFence, kOptHolly, kOptDaytime})}, {"AllOrns0", "111111111"}};
  Open(keys);
  host.onName = TypeName("Lakeside");
  editor.New();
  EXPECT_EQ(C().scenes.items, (std::vector<std::string>{"Make Your Own", "Lakeside"}));
  EXPECT_EQ(editor.Current(), 1);
  EXPECT_EQ(C().sky, 4);
  EXPECT_EQ(C().snow, kSnowNone);
  EXPECT_EQ(C().background, kBackgroundNone);
  EXPECT_EQ(C().trees, (std::array<int, 5>{0, 0, 0, 0, 0}));
  for (int k = 0; k < kUserOptions; ++k) EXPECT_FALSE(Checked(k)) << k;
  EXPECT_FALSE(C().ornamentsEnabled);
  EXPECT_TRUE(editor.Changed());
  EXPECT_EQ(editor.ChangedEntry(), 1);
  EXPECT_EQ(editor.Records()[1], OwnEntry{});
  EXPECT_EQ(editor.Records()[0].trees[kFir], 2);
  EXPECT_EQ(host.tips, 0);
}

// The pending change is offered for saving first. Yes stores 2 birches into record 0, and a
// cancelled name dialog then adds nothing, so the record array keeps extent 1.
TEST_F(OwnEditorTest, NewAsksToSaveTheChangedEntryFirstAndCancelAddsNothing) {
  Open();
  editor.ChooseTreeCount(kBirch, 2);
  prompts.answers = {PromptAnswer::Yes};
  host.onName = [](NameDialog& d) {
    d.SetText("Never");
    d.Cancel();
  };
  editor.New();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Do you want to save the changes you made to 'Make Your Own'?"});
  EXPECT_EQ(editor.Records()[0].trees[kBirch], 2);
  EXPECT_EQ(editor.EntryCount(), 1);
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Records().Extent(), 1);
  // The scene box reacts again once the dialog is gone.
  editor.ChooseEntry(0);
  EXPECT_EQ(C().trees[kBirch], 2);
}

// The name dialog opens on the current name "S1". Rename stores the pending 3 birches only on OK,
// and a cancelled rename leaves the change pending. Save As stores them even when its name dialog
// is cancelled, and keeps the old name.
TEST_F(OwnEditorTest, RenameAndSaveAsNameTheCurrentEntry) {
  const struct {
    const char* label;
    bool saveAs, cancel;
    std::vector<std::string> names;
    int storedBirch;  // entry 1's birches after the dialog
  } cases[] = {
      {"rename", false, false, {"Make Your Own", "Pond"}, 3},
      {"rename cancelled stores nothing", false, true, {"Make Your Own", "S1"}, 2},
      {"save as", true, false, {"Make Your Own", "Pond"}, 3},
      {"save as cancelled still stores", true, true, {"Make Your Own", "S1"}, 3},
  };
  for (const auto& c : cases) {
    RecordingProfile profile2;
    ScriptedPrompts prompts2;
    ScriptedHost host2;
    OwnEditor ed{profile2, prompts2, host2};
    profile2.keys = Entries(2);
    profile2.keys["OwnChoice"] = "1";
    ed.Load();
    ed.ChooseTreeCount(kBirch, 3);
    host2.onName = [&](NameDialog& d) {
      EXPECT_EQ(d.Text(), "S1") << c.label;
      d.SetText("Pond");
      if (c.cancel)
        d.Cancel();
      else
        d.Ok();
    };
    if (c.saveAs)
      ed.SaveAs();
    else
      ed.Rename();
    EXPECT_EQ(ed.Controls().scenes.items, c.names) << c.label;
    EXPECT_EQ(ed.EntryCount(), 2) << c.label;
    EXPECT_EQ(ed.Records()[1].trees[kBirch], c.storedBirch) << c.label;
    EXPECT_EQ(ed.Changed(), c.cancel && !c.saveAs) << c.label;
  }
}

// Deleting shown entry 2 discards its pending snow change without a save prompt. Entry 3 moves to
// index 2 with its Snowman, its ornament and its Holiday tree, and entry 0 is shown.
TEST_F(OwnEditorTest, DeletingEntryTwoOfFourShowsEntryZeroAndShiftsTheRest) {
  Keys keys = Entries(4);
  keys["OwnChoice"] = "2";
  keys["AllOptsC3"] = Options({kOptSnowman});
  keys["AllOrns3"] = "000000001";
  keys["AllOptsHoli"] = "0001";
  Open(keys);
  editor.ChooseSnow(kSnowFine);  // an unsaved change that the deletion drops
  prompts.answers = {PromptAnswer::Yes};
  editor.Delete();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Are you sure you want to delete 'S2'?"});
  EXPECT_EQ(C().scenes.items, (std::vector<std::string>{"Make Your Own", "S1", "S3"}));
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(C().trees[kBirch], 1);
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Records()[2].options[kOptSnowman], 1);
  EXPECT_EQ(editor.Records()[2].trees[kHoliday], 1);

  editor.ChooseEntry(2);
  EXPECT_TRUE(Checked(kOptSnowman));
  // The shifted entry keeps the 3 birches it had as entry 3.
  EXPECT_EQ(C().trees[kBirch], 3);
  EXPECT_EQ(prompts.shown.size(), 1u);
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["ListCount"], "2");
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^S1^S3^");
  EXPECT_EQ(profile.keys["AllOptsC2"], Options({kOptSnowman}));
  EXPECT_EQ(profile.keys["AllOrns2"], "000000001");
  // The per-entry digits shift with the entries: "0001" becomes "001".
  EXPECT_EQ(profile.keys["AllOptsHoli"], "001");
  // ListCount 2 limits the entries read back, so the old AllOptsC3 key stays in the file unused.
  EXPECT_EQ(profile.keys["AllOptsC3"], Options({kOptSnowman}));  // left behind, unread
}

TEST_F(OwnEditorTest, DeleteAnsweredNoKeepsEverything) {
  Open(Entries(2));
  prompts.answers = {PromptAnswer::No};
  editor.Delete();
  EXPECT_EQ(editor.EntryCount(), 2);
}

// Deleting the only entry leaves a blank "Make Your Own". Its ornaments and Blink do not carry
// over, so adding a fir and pressing OK writes all-zero ornaments and Blink "0".
TEST_F(OwnEditorTest, DeletingTheOnlyEntryLeavesABlankBaseEntry) {
  Open({{"Names", "Pond^"}, {"AllOptsFir", "2"}, {"AllOrns0", "111111111"}, {"Blink", "1"},
        {"AllOptsC0", Options({kOptFence})}});
  prompts.answers = {PromptAnswer::Yes};
  editor.Delete();
  EXPECT_EQ(C().scenes.items, std::vector<std::string>{"Make Your Own"});
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(C().trees, (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(Checked(kOptFence));
  EXPECT_FALSE(C().ornamentsEnabled);
  EXPECT_FALSE(editor.Changed());
  // A fir for the blank entry does not bring back the deleted scene's ornaments.
  editor.ChooseTreeCount(kFir, 1);
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^");
  EXPECT_EQ(profile.keys["AllOrns0"], "000000000");
  EXPECT_EQ(profile.keys["Blink"], "0");
}

// DeleteAll asks once and leaves one blank entry 0. OK writes ListCount "0", OwnChoice "0" and
// SaverModule "9", which is 9 + 0. The sky keeps the 3 that entry 1 showed, and AllOptsC1 stays
// behind.
TEST_F(OwnEditorTest, DeleteAllThenOkLeavesOneClearedEntry) {
  Keys keys = Entries(3);
  keys["AllOptsS"] = "135";
  keys["OwnChoice"] = "1";
  keys["AllOptsC1"] = Options({kOptDaytime, kOptFence});
  Open(keys);
  editor.ChooseSnow(kSnowFine);
  prompts.answers = {PromptAnswer::Yes};
  editor.DeleteAll();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Are you sure you want to delete all of your scenes?"});
  EXPECT_EQ(C().scenes.items, std::vector<std::string>{"Make Your Own"});
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_FALSE(editor.Changed());
  EXPECT_FALSE(C().ornamentsEnabled);
  EXPECT_EQ(host.tips, 0);
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["ListCount"], "0");
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^");
  EXPECT_EQ(profile.keys["OwnChoice"], "0");
  EXPECT_EQ(profile.keys["SaverModule"], "9");
  EXPECT_EQ(profile.keys["AllOptsB"], "2");
  EXPECT_EQ(profile.keys["AllOptsG"], "4");
  EXPECT_EQ(profile.keys["AllOptsS"], "3");  // the sky keeps what it showed
  EXPECT_EQ(profile.keys["AllOptsC0"], Options({}));
  EXPECT_EQ(profile.keys["AllOptsBirch"], "0");
  EXPECT_EQ(profile.keys["AllOptsC1"], Options({kOptDaytime, kOptFence}));  // stale
}

// OK makes the shown entry the saver's scene: 9 + 3 = 12. Entries(5) writes back birch digits
// "12333".
TEST_F(OwnEditorTest, OkOnEntryThreeMakesItTheSaversScene) {
  Open(Entries(5));
  editor.ChooseEntry(3);
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["SaverModule"], "12");
  EXPECT_EQ(profile.keys["OwnChoice"], "3");
  EXPECT_EQ(profile.keys["ListCount"], "4");
  EXPECT_EQ(profile.keys["AllOptsBirch"], "12333");
  EXPECT_EQ(editor.SceneIndex(), 12);
}

// A failed write shows one message, titled "Hollowmere", naming CONTROL.INI and the system's
// reason, and leaves the editor's entries and controls as they were. After a write that fails part
// way, the next OK writes everything again, giving "20" for the firs of entries 0 and 1.
TEST_F(OwnEditorTest, AFailedWriteIsReportedAndTheEditorKeepsEverything) {
  Open(Entries(2));
  editor.ChooseTreeCount(kFir, 2);
  profile.failWrites = "Access is denied.";
  EXPECT_FALSE(editor.Ok());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("CONTROL.INI"), std::string::npos);
  EXPECT_NE(prompts.shown[0].text.find("Access is denied."), std::string::npos);
  EXPECT_EQ(prompts.shown[0].title, "Hollowmere");
  EXPECT_EQ(editor.EntryCount(), 2);
  EXPECT_EQ(C().trees[kFir], 2);

  profile.failWrites.clear();
  profile.failFrom = 4;  // fails part way: the next OK writes everything again
  EXPECT_FALSE(editor.Ok());
  profile.failFrom = -1;
  profile.failWrites.clear();
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["AllOptsFir"], "20");
  EXPECT_EQ(profile.keys["Names"], "Make Your Own^S1^");
}

// Cancel stores nothing: entry 1 keeps ornaments 7 and 8. OK stores the dialog's ornaments and
// Blink into entry 1 at once, without setting the change mark, and the editor's OK then writes
// AllOrns1 and Blink "01".
TEST_F(OwnEditorTest, OrnamentsDialogStoresIntoTheShownEntryOnlyOnOk) {
  Keys keys = Entries(2);
  keys["OwnChoice"] = "1";
  keys["AllOptsHoli"] = "01";
  Open(keys);
  host.onOrnaments = [](OrnamentsDialog& d) {
    d.ClickOrnament(1, true);
    d.ClickBlink(true);
    d.Cancel();
  };
  editor.OpenOrnaments();
  EXPECT_EQ(editor.Records()[1].ornaments, (std::array<std::int16_t, 9>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
  host.onOrnaments = [](OrnamentsDialog& d) {
    d.ClickOrnament(7, false);
    d.ClickOrnament(8, false);
    d.ClickOrnament(1, true);
    d.ClickBlink(true);
    d.Ok();
  };
  editor.OpenOrnaments();
  EXPECT_EQ(host.ornaments, 2);
  EXPECT_EQ(editor.Records()[1].ornaments, (std::array<std::int16_t, 9>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(editor.Records()[1].blink, 1);
  EXPECT_FALSE(editor.Changed());
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(profile.keys["AllOrns1"], "010000000");
  EXPECT_EQ(profile.keys["Blink"], "01");

  // Without fir and Holiday trees the button does nothing.
  editor.ChooseEntry(0);
  // Entry 0 has neither fir nor Holiday trees, so no dialog opens and the count stays at 2.
  editor.OpenOrnaments();
  EXPECT_EQ(host.ornaments, 2);
}

}  // namespace
}  // namespace hm
