// The ornaments dialog and the background tip.
#include <gtest/gtest.h>

#include "dialogs/ornaments_dialog.h"
#include "dialogs/tip_dialog.h"
#include "dialogs_own_test_support.h"

namespace hm {
namespace {
using own_test::RecordingProfile;
using own_test::ScriptedPrompts;

// Builds an entry whose listed ornament flags are 1 and whose blink holds the given value; every
// other field keeps its default.
OwnEntry WithOrnaments(std::initializer_list<int> on, int blink) {
  OwnEntry e;
  // j indexes the ornaments array directly without a bounds check, so callers pass only valid
  // indexes such as 0 to 8.
  for (int j : on) e.ornaments[static_cast<std::size_t>(j)] = 1;
  e.blink = static_cast<std::int16_t>(blink);
  return e;
}

TEST(OrnamentsDialog, BlinkNeedsOneHolidayTreeAndAnOrnament) {
  const struct {
    const char* label;
    int holiday;
    std::initializer_list<int> stored;
    int storedBlink;
    // A stored blink of 1 opens as off unless the scene has exactly one Holiday tree and at least
    // one ornament is checked.
    bool blinkOnOpen, enabledOnOpen;
    // Each pair is (ornament index, checked), applied in order before the state is checked again.
    std::vector<std::pair<int, bool>> clicks;
    bool blinkAfter, enabledAfter;
  } cases[] = {
      {"one Holiday tree with ornaments keeps blink", 1, {1}, 1, true, true, {}, true, true},
      {"two Holiday trees: never", 2, {1}, 1, false, false, {{3, true}}, false, false},
      {"no Holiday tree: never", 0, {1}, 1, false, false, {{2, true}}, false, false},
      {"one tree, no ornament yet", 1, {}, 1, false, false, {}, false, false},
      {"the first ornament offers it", 1, {}, 0, false, false, {{4, true}}, false, true},
      {"the last ornament unchecked takes it away", 1, {4}, 1, true, true, {{4, false}}, false, false},
      {"one of two unchecked keeps it", 1, {4, 5}, 1, true, true, {{4, false}}, true, true},
  };
  for (const auto& c : cases) {
    OwnEntry entry = WithOrnaments(c.stored, c.storedBlink);
    // The second argument is the scene's Holiday tree count; blink is offered only when it is
    // exactly 1.
    OrnamentsDialog d(entry, c.holiday);
    EXPECT_EQ(d.Blink(), c.blinkOnOpen) << c.label;
    EXPECT_EQ(d.BlinkEnabled(), c.enabledOnOpen) << c.label;
    for (auto [j, on] : c.clicks) d.ClickOrnament(j, on);
    EXPECT_EQ(d.Blink(), c.blinkAfter) << c.label;
    EXPECT_EQ(d.BlinkEnabled(), c.enabledAfter) << c.label;
    d.ClickBlink(true);
    // An enabled box takes the click and turns blink on; a disabled one keeps the earlier value,
    // e.g. two trees leave it false.
    EXPECT_EQ(d.Blink(), c.enabledAfter || c.blinkAfter) << c.label;  // a disabled box takes no click
  }
}

TEST(OrnamentsDialog, OkStoresAndCancelKeeps) {
  for (bool ok : {true, false}) {
    // Ornaments 7 and 8 are on with blink 0, and one Holiday tree below lets the blink box take
    // the click.
    OwnEntry entry = WithOrnaments({7, 8}, 0);
    const OwnEntry before = entry;
    OrnamentsDialog d(entry, 1);
    EXPECT_TRUE(d.Ornament(7) && d.Ornament(8) && !d.Ornament(0));
    d.ClickOrnament(0, true);
    d.ClickOrnament(8, false);
    d.ClickBlink(true);
    ok ? d.Ok() : d.Cancel();
    EXPECT_TRUE(d.Closed());
    // OK writes every edit at once (0 added, 8 removed, blink 1); Cancel leaves the entry equal to
    // its copy.
    EXPECT_EQ(entry, ok ? WithOrnaments({0, 7}, 1) : before) << ok;
  }
}

TEST(TipDialog, OkWritesTipAtOnceCancelWritesNothing) {
  const struct {
    const char* label;
    bool doNotShow, ok;
    // nullopt means no "Tip" key was written at all.
    std::optional<std::string> written;
    bool tipOff;
  } cases[] = {
      {"do not show again, OK", true, true, "1", true},
      {"OK alone", false, true, "0", false},
      {"do not show again, Cancel", true, false, std::nullopt, false},
  };
  for (const auto& c : cases) {
    RecordingProfile profile;
    ScriptedPrompts prompts;
    bool tipOff = false;
    TipDialog d(profile, prompts, tipOff);
    EXPECT_EQ(d.TipChoice(), 0);
    EXPECT_STREQ(d.Text(), "Choosing Daytime with Trees requires a background.  Please select one below.");
    d.ChooseOption(1);
    d.SetDoNotShowAgain(c.doNotShow);
    // Ok returns a bool, so it is cast to void to match Cancel's type in the conditional.
    c.ok ? (void)d.Ok() : d.Cancel();
    EXPECT_TRUE(d.Closed()) << c.label;
    // The background choice made in the tip stands whether it closes with OK or Cancel.
    EXPECT_EQ(d.TipChoice(), 1) << c.label;  // the choice stands however the tip closes
    // tipOff is set only by OK with the box checked; Cancel leaves it false even when checked.
    EXPECT_EQ(tipOff, c.tipOff) << c.label;
    // On OK the "Tip" key holds "1" or "0" according to the box.
    auto it = profile.keys.find("Tip");
    EXPECT_EQ(it == profile.keys.end() ? std::nullopt : std::optional<std::string>(it->second), c.written)
        << c.label;
  }
}

TEST(TipDialog, AFailedWriteIsReportedAndTheTipStaysOpen) {
  RecordingProfile profile;
  // Every profile write fails with this message while failWrites is set.
  profile.failWrites = "Access is denied.";
  ScriptedPrompts prompts;
  bool tipOff = false;
  TipDialog d(profile, prompts, tipOff);
  d.SetDoNotShowAgain(true);
  EXPECT_FALSE(d.Ok());
  EXPECT_FALSE(d.Closed());
  // A failed write leaves the dialog open and tipOff unchanged, so the choice can be retried or
  // abandoned.
  EXPECT_FALSE(tipOff);
  ASSERT_EQ(prompts.shown.size(), 1u);
  // The single prompt quotes the profile's error text.
  EXPECT_NE(prompts.shown[0].text.find("Access is denied."), std::string::npos);
  // Cancel still closes the tip after a failed write, and it writes nothing.
  d.Cancel();
  EXPECT_TRUE(d.Closed());
}

}  // namespace
}  // namespace hm
