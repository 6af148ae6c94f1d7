// The rules between the editor's option check boxes, in the click form and the load form.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/own_option_rules.h"
#include "dialogs/own_scene_store.h"

namespace hm {
namespace {

using Set = std::set<int>;

// Builds a case's starting state: each index in checked is set checked, each index in disabled is
// set disabled, and skyEnabled is set as given; every other box keeps the state OptionBoxes starts
// with.
OptionBoxes Boxes(const Set& checked, const Set& disabled = {}, bool skyEnabled = true) {
  OptionBoxes b;
  for (int k : checked) b.box[static_cast<std::size_t>(k)].checked = true;
  for (int k : disabled) b.box[static_cast<std::size_t>(k)].enabled = false;
  b.skyEnabled = skyEnabled;
  return b;
}

// Gathers the checked indices over all kUserOptions boxes, so a case's result compares as one set
// with the order of checking left out.
Set Checked(const OptionBoxes& b) {
  Set s;
  for (int k = 0; k < kUserOptions; ++k)
    if (b.box[static_cast<std::size_t>(k)].checked) s.insert(k);
  return s;
}
// Gathers the indices whose box is not enabled, the form in which the cases give disabledBefore
// and disabledAfter.
Set Disabled(const OptionBoxes& b) {
  Set s;
  for (int k = 0; k < kUserOptions; ++k)
    if (!b.box[static_cast<std::size_t>(k)].enabled) s.insert(k);
  return s;
}

// Each case runs the rules once in its own form and then compares the checked boxes, the disabled
// boxes and the sky's state. Holly is in every expected disabled set unless Fence is checked, and
// the sky is enabled only where Daytime is checked.
TEST(OwnOptionRules, EachRuleInTheClickAndLoadForms) {
  const struct {
    const char* label;
    Set checked, disabledBefore;
    // The background index the rules are given: with Cabin unchecked, Treeline is enabled again on
    // Mountain but stays disabled on Rolling Snow and Solstice.
    int background;
    // Click unchecks the boxes that conflict, while Load may only disable them: with Cabin and
    // Treeline both stored, Load leaves Treeline checked but disabled, and Click unchecks it.
    RuleForm form;
    Set checkedAfter, disabledAfter;
    bool skyEnabled;
  } cases[] = {
      {"nothing checked: the sky waits for Daytime, Holly for Fence", {}, {}, kBackgroundNone, RuleForm::Click,
       {}, {kOptHolly}, false},
      {"Daytime unlocks the sky and locks out both stars", {kOptDaytime}, {}, kBackgroundNone, RuleForm::Click,
       {kOptDaytime}, {kOptStars, kOptHolidayStar, kOptHolly}, true},
      {"Daytime unchecks Stars and Holiday Star and stays available",
       {kOptDaytime, kOptStars, kOptHolidayStar}, {}, kBackgroundNone, RuleForm::Click,
       {kOptDaytime}, {kOptStars, kOptHolidayStar, kOptHolly}, true},
      {"Stars lock Daytime and the sky", {kOptStars}, {}, kBackgroundNone, RuleForm::Click, {kOptStars},
       {kOptDaytime, kOptHolly}, false},
      {"Holiday Star locks Daytime, both clouds and Moon", {kOptHolidayStar}, {}, kBackgroundNone,
       RuleForm::Click, {kOptHolidayStar},
       {kOptDaytime, kOptFluffyClouds, kOptRollingClouds, kOptMoon, kOptHolly}, false},
      {"Treeline locks Cabin", {kOptTreeline}, {}, kBackgroundNone, RuleForm::Click, {kOptTreeline},
       {kOptCabin, kOptHolly}, false},
      {"Cabin unchecks and locks Treeline", {kOptCabin, kOptTreeline}, {}, kBackgroundNone, RuleForm::Click,
       {kOptCabin}, {kOptTreeline, kOptHolly}, false},
      {"on loading Cabin only locks Treeline", {kOptCabin, kOptTreeline}, {}, kBackgroundNone, RuleForm::Load,
       {kOptCabin, kOptTreeline}, {kOptTreeline, kOptCabin, kOptHolly}, false},
      {"without Cabin Treeline comes back", {}, {kOptTreeline}, kBackgroundMountain, RuleForm::Click, {},
       {kOptHolly}, false},
      {"but not on Rolling Snow", {}, {kOptTreeline}, kBackgroundRollingSnow, RuleForm::Click, {},
       {kOptTreeline, kOptHolly}, false},
      {"nor on Solstice", {}, {kOptTreeline}, kBackgroundSolstice, RuleForm::Click, {},
       {kOptTreeline, kOptHolly}, false},
      {"Fluffy Clouds uncheck Holiday Star and lock Rolling Clouds", {kOptFluffyClouds, kOptHolidayStar}, {},
       kBackgroundNone, RuleForm::Click, {kOptFluffyClouds}, {kOptHolidayStar, kOptRollingClouds, kOptHolly},
       false},
      {"Rolling Clouds lock Fluffy Clouds and Holiday Star", {kOptRollingClouds}, {}, kBackgroundNone,
       RuleForm::Click, {kOptRollingClouds}, {kOptHolidayStar, kOptFluffyClouds, kOptHolly}, false},
      {"Moon locks Holiday Star", {kOptMoon}, {}, kBackgroundNone, RuleForm::Click, {kOptMoon},
       {kOptHolidayStar, kOptHolly}, false},
      {"Fence off unchecks and locks Holly", {kOptHolly}, {}, kBackgroundNone, RuleForm::Click, {}, {kOptHolly},
       false},
      {"on loading too", {kOptHolly}, {}, kBackgroundNone, RuleForm::Load, {}, {kOptHolly}, false},
      {"Fence unlocks Holly", {kOptFence, kOptHolly}, {kOptHolly}, kBackgroundNone, RuleForm::Click,
       {kOptFence, kOptHolly}, {}, false},
      {"a stored set that breaks no rule shows as stored",
       {kOptSparkles, kOptFence, kOptTreeline, kOptDaytime, kOptMoon, kOptSnowman, kOptHolly, kOptDeadLeaves,
        kOptHolidayOrnaments},
       {}, kBackgroundMountain, RuleForm::Load,
       {kOptSparkles, kOptFence, kOptTreeline, kOptDaytime, kOptMoon, kOptSnowman, kOptHolly, kOptDeadLeaves,
        kOptHolidayOrnaments},
       {kOptCabin, kOptStars, kOptHolidayStar}, true},
  };
  for (const auto& c : cases) {
    OptionBoxes boxes = Boxes(c.checked, c.disabledBefore);
    // As in the editor, a box a rule unchecks is clicked: the click form runs for it.
    std::function<void(int)> clicked = [&](int) { ApplyOptionRules(boxes, c.background, RuleForm::Click, clicked); };
    // Each box a rule unchecks reaches clicked, which runs the click form again over the same
    // boxes. Daytime with Stars and Holiday Star therefore ends with both stars unchecked and
    // disabled.
    ApplyOptionRules(boxes, c.background, c.form, clicked);
    EXPECT_EQ(Checked(boxes), c.checkedAfter) << c.label;
    EXPECT_EQ(Disabled(boxes), c.disabledAfter) << c.label;
    EXPECT_EQ(boxes.skyEnabled, c.skyEnabled) << c.label;
  }
}

// A rule that unchecks a box reports it at once, before the rules after it run.
TEST(OwnOptionRules, EveryUncheckIsReportedAsAClick) {
  // reported is the exact order in which the callback must receive the unchecked boxes; an empty
  // list means no box may be reported.
  const struct {
    const char* label;
    Set checked;
    RuleForm form;
    std::vector<int> reported;
  } cases[] = {
      {"Daytime", {kOptDaytime, kOptStars, kOptHolidayStar}, RuleForm::Click, {kOptStars, kOptHolidayStar}},
      {"Cabin", {kOptCabin, kOptTreeline}, RuleForm::Click, {kOptTreeline}},
      {"Cabin on loading", {kOptCabin, kOptTreeline}, RuleForm::Load, {}},
      {"clouds", {kOptRollingClouds, kOptHolidayStar}, RuleForm::Click, {kOptHolidayStar}},
      {"Fence", {kOptHolly}, RuleForm::Click, {kOptHolly}},
      {"nothing to uncheck", {kOptFence, kOptHolly, kOptMoon}, RuleForm::Click, {}},
  };
  for (const auto& c : cases) {
    OptionBoxes boxes = Boxes(c.checked);
    std::vector<int> reported;
    // The callback checks that the box is already unchecked when it is reported, and it keeps the
    // order. For Daytime, Stars comes before Holiday Star. Cabin on loading reports nothing,
    // because Load does not uncheck Treeline.
    ApplyOptionRules(boxes, kBackgroundNone, c.form, [&](int k) {
      EXPECT_FALSE(boxes.box[static_cast<std::size_t>(k)].checked) << c.label;
      reported.push_back(k);
    });
    EXPECT_EQ(reported, c.reported) << c.label;
  }
}

}  // namespace
}  // namespace hm
