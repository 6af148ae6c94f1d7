// The scene name dialog: its three modes and the rules a name must pass.
#include <gtest/gtest.h>

#include "dialogs/name_dialog.h"
#include "dialogs_own_test_support.h"

namespace hm {
namespace {
using own_test::ScriptedPrompts;

// New starts empty, while Save As and Rename start with the current entry's name, which is "Pond"
// because current is 1.
TEST(NameDialog, CaptionAndStartingTextByMode) {
  const struct {
    NameMode mode;
    const char* caption;
    const char* text;
  } cases[] = {
      {NameMode::New, "New Scene", ""}, {NameMode::SaveAs, "Save As", "Pond"}, {NameMode::Rename, "Rename", "Pond"}};
  for (const auto& c : cases) {
    // A fresh list on each pass, so one mode's changes never carry into the next case.
    SceneNames scenes{{"Make Your Own", "Pond"}, 1};
    bool busy = false;
    ScriptedPrompts prompts;
    NameDialog d(c.mode, scenes, busy, prompts);
    EXPECT_STREQ(d.Caption(), c.caption);
    EXPECT_EQ(d.Text(), c.text);
    // Opening the dialog sets busy in every mode; the rules test shows it cleared again once a
    // name is accepted.
    EXPECT_TRUE(busy);  // the editor's scene box ignores the dialog's changes
  }
}

TEST(NameDialog, NameRules) {
  // Thirty characters is the longest name kept whole: typing 32 characters stores only the first
  // 30.
  const std::string thirty(30, 'x');
  const struct {
    const char* label;
    NameMode mode;
    std::string typed;
    // The exact text of the single prompt a refusal shows.
    std::string refusal;  // empty: accepted
    std::vector<std::string> after;
    // Index of the current entry after OK: New appends and moves to the new last item (2), while
    // Save As and Rename replace the current item and keep index 1.
    int currentAfter;
  } cases[] = {
      {"a new name is appended and shown", NameMode::New, "Lakeside", "", {"Make Your Own", "Pond", "Lakeside"}, 2},
      {"a built-in name in small letters", NameMode::New, "snowman",
       "'snowman' already exists. Please choose a different name for your scene.", {"Make Your Own", "Pond"}, 1},
      {"a built-in name in capitals", NameMode::Rename, "THE FIR TREE",
       "'THE FIR TREE' already exists. Please choose a different name for your scene.", {"Make Your Own", "Pond"}, 1},
      {"Random is no built-in scene", NameMode::Rename, "Random", "", {"Make Your Own", "Random"}, 1},
      {"another entry's name", NameMode::Rename, "make your own",
       "'make your own' already exists. Please choose a different name for your scene.", {"Make Your Own", "Pond"}, 1},
      {"its own name in other letters", NameMode::Rename, "POND", "", {"Make Your Own", "POND"}, 1},
      {"the shown entry's name for a new one", NameMode::New, "pond",
       "'pond' already exists. Please choose a different name for your scene.", {"Make Your Own", "Pond"}, 1},
      {"empty", NameMode::New, "", "Please choose a name for your scene.", {"Make Your Own", "Pond"}, 1},
      {"spaces", NameMode::Rename, "   ", "", {"Make Your Own", "   "}, 1},
      {"the list separator", NameMode::New, "Lake^side",
       "A scene name cannot contain the character '^'. Please choose a different name for your scene.",
       {"Make Your Own", "Pond"}, 1},
      {"thirty characters", NameMode::SaveAs, thirty, "", {"Make Your Own", thirty}, 1},
      {"more than thirty are cut", NameMode::SaveAs, thirty + "yz", "", {"Make Your Own", thirty}, 1},
  };
  // The cases show the rules: duplicates are matched ignoring case against built-in scenes and
  // every other entry, and Rename may match its own entry; spaces are accepted untrimmed; '^' is
  // refused.
  for (const auto& c : cases) {
    SceneNames scenes{{"Make Your Own", "Pond"}, 1};
    bool busy = false;
    ScriptedPrompts prompts;
    NameDialog d(c.mode, scenes, busy, prompts);
    d.SetText(c.typed);
    // Ok returns true only when it closes the dialog; after a refusal the dialog stays open for
    // another try.
    const bool closed = d.Ok();
    EXPECT_EQ(closed, c.refusal.empty()) << c.label;
    EXPECT_EQ(d.Accepted(), c.refusal.empty()) << c.label;
    // busy stays set while a refused dialog remains open and is cleared once a name is accepted.
    EXPECT_EQ(busy, !c.refusal.empty()) << c.label;
    // A refused name leaves the list and the current index exactly as they were.
    EXPECT_EQ(scenes.items, c.after) << c.label;
    EXPECT_EQ(scenes.current, c.currentAfter) << c.label;
    if (c.refusal.empty()) {
      EXPECT_TRUE(prompts.shown.empty()) << c.label;
    } else {
      ASSERT_EQ(prompts.shown.size(), 1u) << c.label;
      EXPECT_EQ(prompts.shown[0].text, c.refusal) << c.label;
      EXPECT_EQ(prompts.shown[0].title, "Hollowmere");
      // Every refusal uses the title "Hollowmere" and OK/Cancel buttons, whichever button the user
      // then presses.
      EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::OkCancel);
    }
  }
}

TEST(NameDialog, RefusedNameCanBeCorrectedOrCancelled) {
  SceneNames scenes{{"Make Your Own"}, 0};
  bool busy = false;
  ScriptedPrompts prompts;
  // Every prompt answers Cancel, yet the dialog still stays open, so the answer only dismisses the
  // message.
  prompts.fallback = PromptAnswer::Cancel;  // either button only closes the message
  NameDialog d(NameMode::SaveAs, scenes, busy, prompts);
  d.SetText("");
  EXPECT_FALSE(d.Ok());
  // An empty name is refused without closing, so the text can be typed again.
  EXPECT_FALSE(d.Closed());
  d.SetText("Hilltop");
  EXPECT_TRUE(d.Ok());
  // Save As with current 0 replaces the "Make Your Own" item itself, leaving a one-item list.
  EXPECT_EQ(scenes.items, std::vector<std::string>{"Hilltop"});  // no "Make Your Own" left

  // Reuses the same list and busy flag; the accepted OK above cleared busy, and this dialog sets
  // it again.
  NameDialog cancelled(NameMode::New, scenes, busy, prompts);
  cancelled.SetText("Other");
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.Closed());
  EXPECT_FALSE(cancelled.Accepted());
  // Cancel clears busy as well and leaves the list untouched, even with text typed.
  EXPECT_FALSE(busy);
  EXPECT_EQ(scenes.items, std::vector<std::string>{"Hilltop"});
}

}  // namespace
}  // namespace hm
