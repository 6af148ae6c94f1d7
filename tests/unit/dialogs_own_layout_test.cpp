// The control tables of the "Make Your Own" editor and its small dialogs.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/control_layout.h"
#include "dialogs/name_dialog_layout.h"
#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_editor_layout.h"
#include "dialogs/tip_dialog_layout.h"

namespace hm {
namespace {

// Pairs a label for failure messages with one dialog's control rows, so the checks below can loop
// over every table at once.
struct Table {
  const char* name;
  std::span<const ControlRow> controls;
};
// The four tables the dialog-key test walks; a dialog whose table is not listed here goes
// unchecked.
const Table kTables[] = {
    {"editor", own_ui::Controls()},
    {"name", name_ui::Controls()},
    {"ornaments", ornaments_ui::Controls()},
    {"tip", tip_ui::Controls()},
};

// Enter and Esc reach IDOK and IDCANCEL; only the dialogs with such buttons use them.
TEST(OwnLayout, OnlyTheNameDialogAndTheTipUseTheDialogKeysIds) {
  // Every row of every table is visited, so one misplaced id fails with both the table's label and
  // the control's name.
  for (const Table& t : kTables)
    for (const ControlRow& c : t.controls) {
      // Id 1 is IDOK, so Enter would reach it; in the editor or ornaments table such a row fails
      // the test.
      if (c.id == 1) {
        EXPECT_TRUE(std::string(t.name) == "name" || std::string(t.name) == "tip") << c.name;
      }
      // Id 2 is IDCANCEL and is refused in all four tables, even the two that may carry id 1.
      EXPECT_NE(c.id, 2) << t.name << " " << c.name;
    }
}

// The option boxes and ornament boxes are numbered as the stored flags are.
TEST(OwnLayout, BoxesCarryTheNumbersOfTheirFlags) {
  // Each case spells out the id expression as the row's expected name; OptC(0) is the only box
  // with empty text.
  const struct {
    int id;
    const char* name;
    const char* text;
  } cases[] = {
      {own_ui::OptC(0), "OptC(0)", ""},           {own_ui::OptC(1), "OptC(1)", "Sparkles"},
      {own_ui::OptC(2), "OptC(2)", "Fence"},      {own_ui::OptC(3), "OptC(3)", "Treeline"},
      {own_ui::OptC(4), "OptC(4)", "Cabin"},      {own_ui::OptC(5), "OptC(5)", "Fluffy Clouds"},
      {own_ui::OptC(6), "OptC(6)", "Rolling Clouds"}, {own_ui::OptC(7), "OptC(7)", "Daytime"},
      {own_ui::OptC(8), "OptC(8)", "Moon"},       {own_ui::OptC(9), "OptC(9)", "Stars"},
      {own_ui::OptC(10), "OptC(10)", "Snowman"},  {own_ui::OptC(11), "OptC(11)", "Holly"},
      {own_ui::OptC(12), "OptC(12)", "Holiday Star"}, {own_ui::OptC(13), "OptC(13)", "Dead Leaves"},
  };
  for (const auto& c : cases) {
    // FindControl gives nullptr when no row has the id, and the ASSERT ends this case before row
    // is read.
    const ControlRow* row = FindControl(own_ui::Controls(), c.id);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_STREQ(row->name, c.name);
    EXPECT_STREQ(row->text, c.text);
  }
  // Listed in flag order, so entry j is the text expected on the box at Check1(j), for j from 0 to
  // 8.
  const char* const ornaments[] = {"Blue Bulbs",     "Red Bulbs",      "White Bulbs",   "Red Sparkles", "Blue Sparkles",
                                   "Purple Sparkles", "White Sparkles", "Gold Sparkles", "Green Sparkles"};
  for (int j = 0; j < 9; ++j) {
    const ControlRow* row = FindControl(ornaments_ui::Controls(), ornaments_ui::Check1(j));
    ASSERT_NE(row, nullptr) << j;
    EXPECT_STREQ(row->text, ornaments[j]);
    // The row's top edge must equal CheckTop(j), which keeps the table and the layout helper in
    // step.
    EXPECT_EQ(row->place.top, ornaments_ui::CheckTop(j));
  }
}

}  // namespace
}  // namespace hm
