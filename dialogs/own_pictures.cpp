#include "dialogs/own_pictures.h"

#include "host/sprite_sheets.h"

namespace hm {
namespace {

// Where the saver cuts the ornament sheet, and the centre of an ornament in its cell.
constexpr int kColumnLeft[3] = {0, 26, 51};
constexpr int kRowTop[3] = {0, 30, 61};
constexpr int kCellWidth = 26, kCellHeight = 30;
constexpr int kCentreX = 12, kCentreY = 15;

Canvas Filled(int width, int height, Colour colour) {
  Canvas c(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.SetPixel(x, y, colour);
  return c;
}

}  // namespace

void DrawSheetCell(Canvas& target, int x, int y, const Canvas& sheet, int cellX, int cellY, int width, int height) {
  const std::uint32_t key = sheet.Row(0)[0];
  for (int dy = 0; dy < height; ++dy) {
    const int sy = cellY + dy;
    if (sy < 0 || sy >= sheet.Height()) continue;
    for (int dx = 0; dx < width; ++dx) {
      const int sx = cellX + dx;
      if (sx < 0 || sx >= sheet.Width()) continue;
      const std::uint32_t p = sheet.Row(sy)[sx];
      if (p != key) target.SetPixel(x + dx, y + dy, Canvas::FromPixel(p));
    }
  }
}

Canvas OrnamentsColumnPicture(Colour background, int width, int height,
                              const std::array<int, kOrnamentKinds>& centreY) {
  Canvas picture = Filled(width, height, background);
  const Canvas sheet = OrnamentSheet();
  for (int kind = 0; kind < kOrnamentKinds; ++kind)
    DrawSheetCell(picture, width / 2 - kCentreX, centreY[static_cast<std::size_t>(kind)] - kCentreY, sheet,
                  kColumnLeft[kind % 3], kRowTop[kind / 3], kCellWidth, kCellHeight);
  return picture;
}

Canvas OrnamentsButtonPicture(Colour background) {
  // The bulbs without the empty rows of their cells, side by side and overlapped.
  constexpr int kBulbLeft = 7, kBulbWidth = 11, kBulbTop = 6, kBulbHeight = 20, kStep = 7;
  Canvas picture = Filled(2 * kStep + kBulbWidth, kBulbHeight, background);
  const Canvas sheet = OrnamentSheet();
  constexpr int kOrder[3] = {1, 0, 2};  // red, blue, white
  for (int i = 0; i < 3; ++i)
    DrawSheetCell(picture, i * kStep, 0, sheet, kColumnLeft[kOrder[i]] + kBulbLeft, kRowTop[0] + kBulbTop,
                  kBulbWidth, kBulbHeight);
  return picture;
}

Canvas TipPicture() {
  // 3735 x 795 twips at 96 DPI; the text sits on white from 32 pixels in.
  constexpr int kWidth = 249, kHeight = 53;
  Canvas picture = Filled(kWidth, kHeight, kWhite);
  // The landscape's left edge: a mountain, the treeline and two firs in the snow.
  const Canvas landscape = WinterLandscape();
  constexpr int kFromX = 0, kFromY = 52, kCropWidth = 52, kCropHeight = 92;
  Canvas crop(kCropWidth, kCropHeight);
  crop.BitBlt(0, 0, kCropWidth, kCropHeight, landscape, kFromX, kFromY, RasterOp::SrcCopy);
  // Scaled to half its size, with a one-pixel frame.
  constexpr int kLeft = 3, kTop = 3, kShownWidth = 26, kShownHeight = 46;
  picture.PaintPicture(crop, kLeft, kTop, kShownWidth, kShownHeight);
  for (int x = kLeft - 1; x <= kLeft + kShownWidth; ++x) {
    picture.SetPixel(x, kTop - 1, Colour{128, 128, 128});
    picture.SetPixel(x, kTop + kShownHeight, Colour{128, 128, 128});
  }
  for (int y = kTop - 1; y <= kTop + kShownHeight; ++y) {
    picture.SetPixel(kLeft - 1, y, Colour{128, 128, 128});
    picture.SetPixel(kLeft + kShownWidth, y, Colour{128, 128, 128});
  }
  return picture;
}

}  // namespace hm
