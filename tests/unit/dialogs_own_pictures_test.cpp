// The pictures of the "Make Your Own" dialogs, cut from the saver's sheets.
#include <gtest/gtest.h>

#include "dialogs/own_pictures.h"
#include "host/sprite_sheets.h"

namespace hm {
namespace {

constexpr Colour kFace{212, 208, 200};

// The rows of a picture where something other than the background shows.
std::pair<int, int> DrawnRows(const Canvas& c, std::uint32_t background, int fromY, int toY) {
  int first = -1, last = -1;
  for (int y = std::max(fromY, 0); y < std::min(toY, c.Height()); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Row(y)[x] != background) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

TEST(OwnPictures, EachOrnamentSitsOnTheRowOfItsBox) {
  std::array<int, kOrnamentKinds> centres{};
  for (int j = 0; j < kOrnamentKinds; ++j) centres[static_cast<std::size_t>(j)] = 20 + 40 * ((j + 1) % kOrnamentKinds);
  const Canvas picture = OrnamentsColumnPicture(kFace, 34, 360, centres);
  const std::uint32_t face = Canvas::ToPixel(kFace);
  const Canvas sheet = OrnamentSheet();
  for (int j = 0; j < kOrnamentKinds; ++j) {
    const int centre = centres[static_cast<std::size_t>(j)];
    auto [first, last] = DrawnRows(picture, face, centre - 20, centre + 20);
    EXPECT_GE(first, centre - 15) << j;
    EXPECT_LE(last, centre + 15) << j;
    ASSERT_GE(first, 0) << j;
    // The ornament's own centre colour, as the sheet has it.
    const int cellX = (j % 3 == 0   ? 0
                       : j % 3 == 1 ? 26
                                    : 51) +
                      12,
              cellY = (j / 3 == 0   ? 0
                       : j / 3 == 1 ? 30
                                    : 61) +
                      15;
    EXPECT_EQ(picture.Row(centre)[34 / 2], sheet.Row(cellY)[cellX]) << j;
  }
}

TEST(OwnPictures, ButtonAndTipPicturesShowSomething) {
  const Canvas button = OrnamentsButtonPicture(kFace);
  EXPECT_GT(DrawnRows(button, Canvas::ToPixel(kFace), 0, button.Height()).first, -1);
  EXPECT_LE(button.Height(), 21);  // fits a 375-twip button

  const Canvas tip = TipPicture();
  EXPECT_EQ(tip.Width(), 249);
  EXPECT_EQ(tip.Height(), 53);
  // The scene at the left, white where the text goes.
  int coloured = 0;
  for (int y = 0; y < tip.Height(); ++y) {
    for (int x = 0; x < 32; ++x) coloured += tip.Row(y)[x] != 0xFFFFFF;
    for (int x = 32; x < tip.Width(); ++x) ASSERT_EQ(tip.Row(y)[x], 0xFFFFFFu) << x << "," << y;
  }
  EXPECT_GT(coloured, 26 * 46 / 2);
}

}  // namespace
}  // namespace hm
