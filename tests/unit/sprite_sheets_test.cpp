/*
 * Checks the pictures that LoadSpriteSheets puts into a Saver and the geometry it records in
 * saver.window. The LoadedSheets fixture builds a Saver over a HeadlessHost and loads the sheets
 * before each test, while the plain TESTs call the picture functions such as SnowflakeSheet and
 * WinterLandscape directly. Each sheet's key colour is read from its top-left pixel, and the mask,
 * hole, cell and colour tests all build on that rule. Further tests check that pictures come out
 * identical on every call and that the landscape has sky above and snow below.
 */
#include "host/sprite_sheets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace hm {
namespace {

// kPaleBlue is the colour of the 'b' dots in the flake table below; kGlintKey is the value sheet
// 3's top-left pixel must hold, unlike the black key of the other sheets.
constexpr std::uint32_t kPaleBlue = Colour{222, 239, 255}.Packed();
constexpr std::uint32_t kGlintKey = Colour{16, 16, 16}.Packed();

// host is declared before saver because saver is built from it and members are initialised in
// declaration order; SetUp fills picsource, mask, ImgBack and window before each test body runs.
class LoadedSheets : public ::testing::Test {
 protected:
  void SetUp() override { LoadSpriteSheets(saver); }
  HeadlessHost host;
  Saver saver{host};
};

TEST(SnowflakeSheet, MatchesTheDotTable) {
  // One string per sheet row, read as rows[y][x]: 'W' is white, 'b' is pale blue and any other
  // character is black.
  const std::array<std::string, 10> rows = {
      ".WW...b...", "WbWW..WWb.", ".WW..bWW..", ".......b..", "..........",
      "W......b..", "......bWW.", ".....WWWWb", ".....WWWbb", "......bbbb",
  };
  const Canvas sheet = SnowflakeSheet();
  ASSERT_EQ(sheet.Width(), 10);
  ASSERT_EQ(sheet.Height(), 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const char c = rows[y][x];
      const std::uint32_t want = c == 'W' ? kWhite.Packed() : c == 'b' ? kPaleBlue : kBlack.Packed();
      EXPECT_EQ(sheet.GetPixel(x, y), want) << "at (" << x << ", " << y << ")";
    }
}

TEST_F(LoadedSheets, SheetsAndMasksHaveThePictureSizes) {
  const struct {
    int width, height;
  } sizes[kSheetCount] = {{10, 10}, {77, 91}, {15, 20}, {24, 30}};
  for (int i = 0; i < kSheetCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saver.picsource[i].Width(), sizes[i].width);
    EXPECT_EQ(saver.picsource[i].Height(), sizes[i].height);
    EXPECT_EQ(saver.mask[i].Width(), sizes[i].width);
    EXPECT_EQ(saver.mask[i].Height(), sizes[i].height);
  }
  EXPECT_EQ(saver.ImgBack.Width(), 200);
  EXPECT_EQ(saver.ImgBack.Height(), 150);
}

TEST_F(LoadedSheets, CellGeometryDividesEachSheetEvenly) {
  // Per sheet: cell width and height, then the left edge of each column and the top of each row.
  // Sheet 1 is 77 x 91 with 26 x 30 cells; lefts 0, 26, 51 make the second and third columns share
  // x = 51 (26 + 26 = 52), and tops 0, 30, 61 leave row y = 60 in no cell (30 + 30 = 60).
  const struct {
    int width, height;
    std::vector<int> left, top;
  } cells[kSheetCount] = {
      {5, 5, {0, 5}, {0, 5}},
      {26, 30, {0, 26, 51}, {0, 30, 61}},
      {15, 20, {0}, {0}},
      {24, 30, {0}, {0}},
  };
  const WindowState& w = saver.window;
  for (int i = 0; i < kSheetCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.CellWidth[i], cells[i].width);
    EXPECT_EQ(w.CellHeight[i], cells[i].height);
    // SheetColumns and SheetRows hold one less than the number of columns and rows; the ASSERTs
    // stop the test before the loops read CellLeft or CellTop for edges the table does not list.
    ASSERT_EQ(w.SheetColumns[i] + 1, static_cast<int>(cells[i].left.size()));
    ASSERT_EQ(w.SheetRows[i] + 1, static_cast<int>(cells[i].top.size()));
    // CellLeft and CellTop are indexed as [column or row][sheet].
    for (std::size_t c = 0; c < cells[i].left.size(); ++c) EXPECT_EQ(w.CellLeft[c][i], cells[i].left[c]);
    for (std::size_t r = 0; r < cells[i].top.size(); ++r) EXPECT_EQ(w.CellTop[r][i], cells[i].top[r]);
  }
}

TEST_F(LoadedSheets, KeyColoursAreBlackAndTheGlintsGrey) {
  const std::uint32_t keys[kSheetCount] = {kBlack.Packed(), kBlack.Packed(), kBlack.Packed(), kGlintKey};
  for (int i = 0; i < kSheetCount; ++i) EXPECT_EQ(saver.picsource[i].GetPixel(0, 0), keys[i]) << i;
}

TEST_F(LoadedSheets, MaskIsWhiteExactlyWhereTheSheetShowsItsKey) {
  for (int i = 0; i < kSheetCount; ++i) {
    const Canvas& sheet = saver.picsource[i];
    const Canvas& mask = saver.mask[i];
    // The same key rule the mask must follow: white where the sheet equals its top-left pixel,
    // black everywhere else.
    const std::uint32_t key = sheet.GetPixel(0, 0);
    int keyDots = 0, spriteDots = 0;
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x) {
        const bool isKey = sheet.GetPixel(x, y) == key;
        ASSERT_EQ(mask.GetPixel(x, y), isKey ? kWhite.Packed() : kBlack.Packed())
            << "sheet " << i << " at (" << x << ", " << y << ")";
        (isKey ? keyDots : spriteDots)++;
      }
    // Both counts must be positive, so a sheet that is all key or all sprite fails.
    EXPECT_GT(keyDots, 0) << i;
    EXPECT_GT(spriteDots, 0) << i;
  }
}

// A key-coloured dot shut in by the sprite would let the scene show through a hole.
TEST_F(LoadedSheets, DrawnSheetsHaveNoHolesOfKeyColour) {
  // Starts at 1, so the flake sheet is not checked. A flood fill runs from every border pixel
  // through key-coloured 4-neighbours; any key pixel it never reaches is closed in by the sprite.
  for (int i = 1; i < kSheetCount; ++i) {
    const Canvas& sheet = saver.picsource[i];
    const int w = sheet.Width(), h = sheet.Height();
    const std::uint32_t key = sheet.GetPixel(0, 0);
    std::vector<char> reached(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    // Seeds the whole border. Corners are pushed twice, and the reached check drops the repeat.
    for (int x = 0; x < w; ++x) todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y) todo.insert(todo.end(), {{0, y}, {w - 1, y}});
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      // Neighbours are pushed without a bounds check, so out-of-range points are dropped here
      // before GetPixel reads them.
      if (x < 0 || y < 0 || x >= w || y >= h || reached[y * w + x] || sheet.GetPixel(x, y) != key) continue;
      reached[y * w + x] = 1;
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (sheet.GetPixel(x, y) == key) {
          EXPECT_TRUE(reached[y * w + x]) << "sheet " << i << " hole at (" << x << ", " << y << ")";
        }
  }
}

// Cells overlap by a column (x = 51) and leave a row out (y = 60): a dot there, or any dot
// outside its own cell, would show up in a neighbouring ornament or nowhere.
TEST_F(LoadedSheets, EveryOrnamentDotLiesInExactlyOneCell) {
  const Canvas& sheet = saver.picsource[1];
  const WindowState& w = saver.window;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      // Black is this sheet's key (see the key-colour test), so only sprite dots are counted
      // against the 3 x 3 cells.
      if (sheet.GetPixel(x, y) == kBlack.Packed()) continue;
      int cells = 0;
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
          if (x >= w.CellLeft[c][1] && x < w.CellLeft[c][1] + w.CellWidth[1] && y >= w.CellTop[r][1] &&
              y < w.CellTop[r][1] + w.CellHeight[1])
            ++cells;
      EXPECT_EQ(cells, 1) << "dot at (" << x << ", " << y << ")";
    }
}

// Each ornament kind's cell is mostly of its own colour: blue, red, white bulbs; red,
// blue, purple, white, gold, green sparkles.
TEST_F(LoadedSheets, OrnamentCellsShowTheirKindsColour) {
  enum Hue { kRed, kBlue, kWhiteish, kPurple, kGold, kGreen };
  // Kinds are listed row by row: k % 3 picks the column and k / 3 the row, so k = 5 is column 2,
  // row 1.
  const Hue kinds[9] = {kBlue, kRed, kWhiteish, kRed, kBlue, kPurple, kWhiteish, kGold, kGreen};
  const Canvas& sheet = saver.picsource[1];
  const WindowState& w = saver.window;
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const int left = w.CellLeft[k % 3][1], top = w.CellTop[k / 3][1];
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = top; y < top + w.CellHeight[1]; ++y)
      for (int x = left; x < left + w.CellWidth[1]; ++x) {
        const Colour c = Colour::FromPacked(sheet.GetPixel(x, y));
        // The key dots are left out of the average; the ASSERT below requires more than 20
        // coloured dots, so a nearly empty cell cannot pass on a few stray dots.
        if (c == kBlack) continue;
        r += c.r, g += c.g, b += c.b, ++n;
      }
    ASSERT_GT(n, 20);
    r /= n, g /= n, b /= n;
    // Each kind is judged by ratios of its average channels; for example red needs r above 1.5
    // times both g and b.
    switch (kinds[k]) {
      case kRed: EXPECT_TRUE(r > 1.5 * g && r > 1.5 * b); break;
      case kBlue: EXPECT_TRUE(b > 1.3 * r && b > g); break;
      case kWhiteish: EXPECT_TRUE(r > 140 && g > 140 && b > 140); break;
      case kPurple: EXPECT_TRUE(r > 1.3 * g && b > 1.3 * g); break;
      case kGold: EXPECT_TRUE(r > 1.5 * b && g > 1.3 * b && r >= g); break;
      case kGreen: EXPECT_TRUE(g > 1.4 * r && g > 1.4 * b); break;
    }
  }
}

TEST_F(LoadedSheets, GlintIsAWhiteStarWithLongAxisRays) {
  const Canvas& glint = saver.picsource[3];
  const std::uint32_t key = glint.GetPixel(0, 0);
  // (12, 15) is the middle column and row of the 24 x 30 glint.
  EXPECT_EQ(glint.GetPixel(12, 15), kWhite.Packed());
  // The rays along the middle row and column reach close to the picture's edges.
  for (int x = 2; x <= 22; ++x) EXPECT_NE(glint.GetPixel(x, 15), key) << x;
  for (int y = 2; y <= 28; ++y) EXPECT_NE(glint.GetPixel(12, y), key) << y;
  // Off the rays it is background.
  EXPECT_EQ(glint.GetPixel(3, 3), key);
  EXPECT_EQ(glint.GetPixel(20, 26), key);
}

TEST(Pictures, AreTheSameEveryTime) {
  // Each picture function is called twice per row; equal sizes and equal pixels show the output
  // does not vary between calls.
  const Canvas pictures[][2] = {{OrnamentSheet(), OrnamentSheet()},
                                {HollySprig(), HollySprig()},
                                {StarGlint(), StarGlint()},
                                {WinterLandscape(), WinterLandscape()}};
  for (const auto& pair : pictures) {
    ASSERT_EQ(pair[0].Width(), pair[1].Width());
    ASSERT_EQ(pair[0].Height(), pair[1].Height());
    const std::size_t n = static_cast<std::size_t>(pair[0].Width()) * pair[0].Height();
    EXPECT_TRUE(std::equal(pair[0].Pixels(), pair[0].Pixels() + n, pair[1].Pixels()));
  }
}

TEST(WinterLandscape, HasBlueSkyAboveAndSnowBelow) {
  const Canvas picture = WinterLandscape();
  // Share of the dots in rows [y0, y1) that pass the test.
  auto share = [&](int y0, int y1, auto test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < picture.Width(); ++x) n += test(Colour::FromPacked(picture.GetPixel(x, y)));
    // Divides by the number of dots in the band; the landscape is 200 x 150, so rows 120..150 are
    // its bottom fifth.
    return double(n) / ((y1 - y0) * picture.Width());
  };
  EXPECT_GT(share(0, 15, [](Colour c) { return c.b > c.r + 60; }), 0.9);
  EXPECT_GT(share(120, 150, [](Colour c) { return c.r > 190 && c.g > 190 && c.b > 210; }), 0.6);
}

}  // namespace
}  // namespace hm
