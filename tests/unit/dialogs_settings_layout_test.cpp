// Twips to pixels, the settings dialog's controls placed at a DPI, and the geometry of
// every dialog's control table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialogs/control_layout.h"
#include "dialogs/name_dialog_layout.h"
#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_editor_layout.h"
#include "dialogs/settings_dialog_layout.h"
#include "dialogs/tip_dialog_layout.h"
#include "dialogs/twips.h"
#include "help/about_layout.h"

namespace hm {
namespace {

// Pixels are twips times dpi over 1440, rounded to the nearest pixel. 7 twips at 96 is 0.47 and
// gives 0, while 8 twips is 0.53 and gives 1. 5235 twips at 120 is 436.25 and gives 436. Points
// use 72 per inch, so 8.25 points at 144 is 16.5 and gives 17.
TEST(Twips, ConvertAtTheDpiRoundingToTheNearestPixel) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {{15, 96, 1},     {1440, 96, 96},  {1440, 144, 144}, {7, 96, 0},   {8, 96, 1},
               {5235, 96, 349}, {5235, 120, 436}, {5235, 192, 698}, {-15, 96, -1}, {-8, 96, -1}, {0, 96, 0}};
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  EXPECT_EQ(PointsToPixels(8.25, 96), 11);
  EXPECT_EQ(PointsToPixels(8.25, 144), 17);
}

// PlaceInPixels adds a control's place to the place of its frame before it converts to pixels, so
// cmbSaver's 960 by 420 twips become 64 by 28 at 96 DPI.
TEST(ControlLayout, PlacesAreRelativeToTheirFrameAndNeighboursStayAligned) {
  const auto controls = settings_ui::Controls();
  const struct {
    int id, dpi;
    PixelRect pixels;
  } cases[] = {
      {settings_ui::frmSaver, 96, {8, 8, 177, 57}},
      {settings_ui::cmbSaver, 96, {64, 28, 113, 21}},   // 120 + 840, 120 + 300 twips
      {settings_ui::sldFlake, 96, {44, 256, 97, 13}},   // 120 + 540, 3240 + 600
      {settings_ui::lstRandom, 96, {200, 30, 129, 244}},
      {settings_ui::cmdOK, 96, {200, 348, 65, 25}},
      {settings_ui::cmdOK, 144, {300, 522, 98, 38}},     // 150 %: 1.5 times, rounded per edge
      {settings_ui::cmdCancel, 192, {544, 696, 130, 50}},
  };
  for (const auto& c : cases) {
    // FindControl returns nullptr for an id that is not in the table; the assertion stops the case
    // before the pointer is used.
    const ControlRow* row = FindControl(controls, c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(PlaceInPixels(controls, *row, c.dpi), c.pixels) << row->name << " at " << c.dpi;
  }
}

struct Table {
  const char* name;
  std::span<const ControlRow> controls;
  int clientWidth, clientHeight;
};
// Lists each of the six dialogs' control tables with its client size in twips, so the two geometry
// tests below check all of them.
const Table kTables[] = {
    {"settings", settings_ui::Controls(), settings_ui::kClientWidthTwips, settings_ui::kClientHeightTwips},
    {"about", about::Controls(), about::kClientWidthTwips, about::kClientHeightTwips},
    {"editor", own_ui::Controls(), own_ui::kClientWidthTwips, own_ui::kClientHeightTwips},
    {"name", name_ui::Controls(), name_ui::kClientWidthTwips, name_ui::kClientHeightTwips},
    {"ornaments", ornaments_ui::Controls(), ornaments_ui::kClientWidthTwips, ornaments_ui::kClientHeightTwips},
    {"tip", tip_ui::Controls(), tip_ui::kClientWidthTwips, tip_ui::kClientHeightTwips},
};

// Checks three things for every control: its id is unique within its table, its absolute place
// lies inside the client area, and its place relative to its frame fits within the frame's size. A
// container of 0 means the control has no frame.
TEST(ControlLayout, EveryControlHasItsOwnIdAndLiesInsideItsFrameAndTheClientArea) {
  for (const Table& t : kTables) {
    std::set<int> ids;
    for (const ControlRow& c : t.controls) {
      EXPECT_TRUE(ids.insert(c.id).second) << t.name << " " << c.name;
      const TwipRect r = AbsolutePlace(t.controls, c);
      EXPECT_GE(r.left, 0) << t.name << " " << c.name;
      EXPECT_LE(r.left + r.width, t.clientWidth) << t.name << " " << c.name;
      EXPECT_LE(r.top + r.height, t.clientHeight) << t.name << " " << c.name;
      if (c.container == 0) continue;
      const ControlRow* frame = FindControl(t.controls, c.container);
      ASSERT_NE(frame, nullptr) << c.name;
      EXPECT_LE(c.place.left + c.place.width, frame->place.width) << c.name << " in " << frame->name;
      EXPECT_LE(c.place.top + c.place.height, frame->place.height) << c.name << " in " << frame->name;
    }
  }
}

// Each pair is checked once, because it is visited only when a's address is below b's. Only
// controls of the same container are compared, and frames are skipped since they hold other
// controls. Two controls are apart when they are separated on either axis, and edges that touch
// count as apart.
TEST(ControlLayout, NoTwoControlsOfOneFrameOverlap) {
  for (const Table& t : kTables)
    for (const ControlRow& a : t.controls)
      for (const ControlRow& b : t.controls) {
        if (&a >= &b || a.container != b.container || a.kind == ControlKind::Frame ||
            b.kind == ControlKind::Frame)
          continue;
        const bool apart = a.place.left + a.place.width <= b.place.left ||
                           b.place.left + b.place.width <= a.place.left ||
                           a.place.top + a.place.height <= b.place.top || b.place.top + b.place.height <= a.place.top;
        EXPECT_TRUE(apart) << t.name << ": " << a.name << " and " << b.name;
      }
}

}  // namespace
}  // namespace hm
