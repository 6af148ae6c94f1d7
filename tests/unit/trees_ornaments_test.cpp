#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/runtime_error.h"
#include "host/sprite_sheets.h"
#include "trees/ornaments.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::Changed;
using treetest::Snapshot;
using treetest::TreeSaver;

constexpr Colour kBackground{40, 70, 120};

// A saver with its sprite sheets, a plain blue canvas and a screen copy of it.
struct OrnamentSaver : TreeSaver {
  explicit OrnamentSaver(int w = 1024, int h = 768, std::uint64_t seed = 11) : TreeSaver(w, h, seed) {
    LoadSpriteSheets(saver);
    FillWith(kBackground);
    saver.picscrcap.BitBlt(0, 0, saver.form.Width(), saver.form.Height(), saver.form, 0, 0, RasterOp::SrcCopy);
  }
  void Enable(std::initializer_list<int> kinds) {
    saver.settings.OrnamentKinds = {};
    for (int k : kinds) saver.settings.OrnamentKinds[k] = 1;
  }
  void Put(int slot, int kind, int x, int y) {
    saver.decor.OrnamentX[slot][kind] = static_cast<std::int16_t>(x);
    saver.decor.OrnamentY[slot][kind] = static_cast<std::int16_t>(y);
  }
  // Every pixel the sheet's mask marks as sprite shows the cell's own colour at (x, y);
  // the others show `behind`.
  bool ShowsCell(int sheet, int cx, int cy, int x, int y, Colour behind) const {
    const WindowState& w = saver.window;
    for (int v = 0; v < w.CellHeight[sheet]; ++v)
      for (int u = 0; u < w.CellWidth[sheet]; ++u) {
        const bool sprite = saver.mask[sheet].GetPixel(cx + u, cy + v) != kWhite.Packed();
        const std::uint32_t want = sprite ? saver.picsource[sheet].GetPixel(cx + u, cy + v) : behind.Packed();
        if (saver.form.GetPixel(x + u, y + v) != want) return false;
      }
    return true;
  }
  bool ShowsOrnament(int kind, int x, int y, Colour behind = kBackground) const {
    const WindowState& w = saver.window;
    return ShowsCell(kOrnamentSheet, w.CellLeft[OrnamentCellColumn(kind)][kOrnamentSheet],
                     w.CellTop[OrnamentCellRow(kind)][kOrnamentSheet], x, y, behind);
  }
  bool ShowsGlint(int x, int y, Colour behind = kBackground) const { return ShowsCell(kGlintSheet, 0, 0, x, y, behind); }
};

// --- Recording ---------------------------------------------------------------------------

// Each call keeps 101 slots per kind; a later call fills from slot 0 again and leaves the
// slots it does not reach as the earlier one wrote them.
TEST(OrnamentRecorder, HoldsHundredAndOnePerKindAndALaterTreeStartsAtSlotZero) {
  TreeSaver s;
  DecorationState& d = s.saver.decor;
  {
    OrnamentRecorder first(s.saver);
    for (int n = 0; n < 150; ++n) {
      const bool recorded = first.Record(4, 100 + n, 200 + n);
      EXPECT_EQ(recorded, n < kOrnamentSlots) << n;
    }
    EXPECT_EQ(first.Count(4), kOrnamentSlots);
    EXPECT_FALSE(first.HasRoom(4));
    EXPECT_TRUE(first.HasRoom(3)) << "each kind counts for itself";
    EXPECT_EQ(d.OrnamentX[100][4], 200);
    EXPECT_EQ(d.OrnamentY[100][4], 300);
    for (int slot = 0; slot < kOrnamentSlots; ++slot) EXPECT_EQ(d.OrnamentX[slot][3], 0);
  }
  OrnamentRecorder later(s.saver);
  EXPECT_EQ(later.Count(4), 0);
  for (int n = 0; n < 3; ++n) later.Record(4, 7 + n, 9);
  const struct {
    int slot;
    std::int16_t x, y;
  } expected[] = {{0, 7, 9}, {2, 9, 9}, {3, 103, 203}, {100, 200, 300}};
  for (const auto& e : expected) {
    EXPECT_EQ(d.OrnamentX[e.slot][4], e.x) << e.slot;
    EXPECT_EQ(d.OrnamentY[e.slot][4], e.y) << e.slot;
  }
}

TEST(OrnamentRecorder, KindsOutsideTheTableAndPositionsBeyondSixteenBits) {
  TreeSaver s;
  OrnamentRecorder r(s.saver);
  EXPECT_FALSE(r.Record(-1, 5, 5));
  EXPECT_FALSE(r.Record(kOrnamentKinds, 5, 5));
  EXPECT_THROW(r.Record(0, 40000, 5), RuntimeError);
  EXPECT_THROW(r.Record(0, 5, -40000), RuntimeError);
  EXPECT_TRUE(r.Record(0, -3, 5)) << "negative positions are kept (and never drawn)";
}

// --- Hanging -----------------------------------------------------------------------------

// Only the recorded slots of the kind asked for are drawn, each over what lay beneath it,
// which the screen copy keeps; every slot, empty or not, takes DrawSpeed x 10 ms.
TEST(HangOrnaments, DrawsTheKindsRecordedSlotsAndSavesWhatLayBeneath) {
  OrnamentSaver s;
  const Colour under{200, 10, 10};
  s.saver.form.FillColor = under;
  s.saver.form.Box(300, 300, 340, 340, under);
  s.Put(0, 4, 100, 120);
  s.Put(57, 4, 300, 300);  // over the red square
  s.Put(5, 4, 0, 50);      // x of 0: empty
  s.Put(6, 4, 50, 0);      // y of 0: empty
  s.Put(7, 4, -20, 40);    // off the left edge: never drawn
  s.Put(0, 1, 600, 400);   // another kind
  const auto before = Snapshot(s.saver.form);
  const std::int64_t waited = s.host.WaitedMs();

  HangOrnaments(s.saver, 4);

  EXPECT_EQ(s.host.WaitedMs() - waited, kOrnamentSlots * s.saver.settings.DrawSpeed * 10);
  EXPECT_TRUE(s.ShowsOrnament(4, 100, 120));
  EXPECT_TRUE(s.ShowsOrnament(4, 300, 300, under));
  EXPECT_EQ(s.saver.picscrcap.GetPixel(305, 305), under.Packed()) << "the screen copy got what lay beneath";
  const WindowState& w = s.saver.window;
  for (const auto& p : Changed(s.saver.form, before)) {
    const bool inFirst = p.x >= 100 && p.x < 100 + w.CellWidth[1] && p.y >= 120 && p.y < 120 + w.CellHeight[1];
    const bool inSecond = p.x >= 300 && p.x < 300 + w.CellWidth[1] && p.y >= 300 && p.y < 300 + w.CellHeight[1];
    ASSERT_TRUE(inFirst || inSecond) << p.x << "," << p.y;
  }
}

// --- Twinkling ---------------------------------------------------------------------------

// With no sparkle kind enabled the step does nothing at all: no restore, no re-seed, no
// events, no drawing.
TEST(TwinkleSparkles, DoesNothingWithOnlyBulbKinds) {
  const std::vector<std::vector<int>> cases = {{}, {0}, {0, 1, 2}};
  for (const auto& kinds : cases) {
    OrnamentSaver s;
    s.saver.settings.OrnamentKinds = {};
    for (int k : kinds) s.saver.settings.OrnamentKinds[k] = 1;
    for (int slot = 0; slot < kOrnamentSlots; ++slot) s.Put(slot, 1, 100, 100);
    s.saver.decor.GlintX[0] = 200;
    s.saver.decor.GlintY[0] = 200;
    s.saver.decor.GlintKind[0] = 4;
    const auto before = Snapshot(s.saver.form);
    Random probe = s.saver.rnd;
    const std::int64_t events = s.host.DoEventsCount();

    TwinkleSparkles(s.saver);

    EXPECT_TRUE(Changed(s.saver.form, before).empty()) << kinds.size();
    EXPECT_EQ(s.host.DoEventsCount(), events);
    EXPECT_EQ(probe.Next(), s.saver.rnd.Next()) << "the generator is left alone";
  }
}

// The step re-seeds from the clock: two savers whose generators differ pick the same
// glints at the same time of day.
TEST(TwinkleSparkles, ReseedsFromTheClock) {
  std::vector<std::int16_t> picks[2];
  const std::uint64_t seeds[2] = {3, 977};
  for (int n = 0; n < 2; ++n) {
    OrnamentSaver s(1024, 768, seeds[n]);
    s.Enable({3, 8});
    for (int slot = 0; slot < kOrnamentSlots; ++slot) {
      s.Put(slot, 3, 10 + slot, 20 + slot);
      s.Put(slot, 8, 400 + slot, 30 + slot);
    }
    s.host.SetTimeOfDay(43210.5);
    TwinkleSparkles(s.saver);
    for (int i = 0; i < kGlintCount; ++i) {
      picks[n].push_back(s.saver.decor.GlintX[i]);
      picks[n].push_back(s.saver.decor.GlintKind[i]);
    }
  }
  EXPECT_EQ(picks[0], picks[1]);
}

// Glints land only on recorded ornaments of enabled sparkle kinds that stand high enough:
// the cell's top must lie more than CellHeight(3) above 90 % of the screen height.
TEST(TwinkleSparkles, GlintsOnlyEnabledSparklesHighEnough) {
  OrnamentSaver s;
  const WindowState& w = s.saver.window;
  const int lowLimit = static_cast<int>(std::ceil(w.ScreenHeight * 0.9 - w.CellHeight[kGlintSheet]));  // first y too low
  s.Enable({0, 5, 7});
  // Kind 5: every other slot empty, the rest alternately high enough and just too low.
  // Kind 7: all too low. Kind 4 (not enabled) and kind 0 (a bulb): full and high.
  for (int slot = 0; slot < kOrnamentSlots; ++slot) {
    if (slot % 2 == 0) s.Put(slot, 5, 20 + 3 * slot, slot % 4 == 0 ? 100 : lowLimit);
    s.Put(slot, 7, 500, lowLimit + slot % 5);
    s.Put(slot, 4, 700, 100);
    s.Put(slot, 0, 800, 100);
  }
  for (int step = 0; step < 40; ++step) {
    s.host.SetTimeOfDay(1000 + step * 0.37);
    TwinkleSparkles(s.saver);
    for (int i = 0; i < kGlintCount; ++i) {
      const DecorationState& d = s.saver.decor;
      if (d.GlintX[i] == 0) continue;
      ASSERT_EQ(d.GlintKind[i], 5);
      ASSERT_EQ(d.GlintY[i], 100);
      ASSERT_EQ((d.GlintX[i] - 20) % 12, 0);
    }
  }
  int shown = 0;
  for (int i = 0; i < kGlintCount; ++i) shown += s.saver.decor.GlintX[i] != 0;
  EXPECT_GT(shown, 0);
}

// A glint is the star composed over the screen copy; the next step puts the ornament of
// the glint's kind back over the screen copy before it picks anew. A pick that finds no
// ornament leaves its entry as it was.
TEST(TwinkleSparkles, NextStepRestoresTheOrnamentAndEmptyPicksKeepTheirEntry) {
  OrnamentSaver s;
  s.Enable({6});
  s.Put(0, 6, 300, 200);
  s.Put(1, 6, 600, 250);
  s.saver.settings.OrnamentKinds[6] = 1;
  HangOrnaments(s.saver, 6);
  ASSERT_TRUE(s.ShowsOrnament(6, 300, 200));

  // Twinkle until a step has picked the first ornament.
  bool glinted = false;
  for (int step = 0; step < 200 && !glinted; ++step) {
    s.host.SetTimeOfDay(5000 + step);
    TwinkleSparkles(s.saver);
    for (int i = 0; i < kGlintCount; ++i) glinted |= s.saver.decor.GlintX[i] == 300;
  }
  ASSERT_TRUE(glinted);
  EXPECT_TRUE(s.ShowsGlint(300, 200)) << "the screen copy holds what lay beneath, so the star replaces the ornament";
  const auto glintsX = s.saver.decor.GlintX;

  // With the slots emptied no pick succeeds: every old glint turns back into an ornament
  // and the entries stay.
  s.saver.decor.OrnamentX[0][6] = 0;
  s.saver.decor.OrnamentX[1][6] = 0;
  s.host.SetTimeOfDay(9000);
  TwinkleSparkles(s.saver);
  EXPECT_EQ(s.saver.decor.GlintX, glintsX);
  EXPECT_TRUE(s.ShowsOrnament(6, 300, 200));
}

}  // namespace
}  // namespace hm
