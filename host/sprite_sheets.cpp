#include "host/sprite_sheets.h"

#include <algorithm>

#include "host/rounding.h"

namespace hm {
namespace {

constexpr int kMaxCellIndex = 2;  // CellLeft and CellTop hold three columns and rows

// White where the sheet shows its key colour, black elsewhere.
Canvas MakeMask(const Canvas& sheet, std::uint32_t key) {
  Canvas mask(sheet.Width(), sheet.Height());
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      if (sheet.GetPixel(x, y) == key) mask.SetPixel(x, y, kWhite);
  return mask;
}

}  // namespace

void LoadSpriteSheets(Saver& s) {
  WindowState& w = s.window;
  const Canvas pictures[kSheetCount] = {SnowflakeSheet(), OrnamentSheet(), HollySprig(), StarGlint()};

  // The working copies, each the size of its picture.
  for (int i = 0; i < kSheetCount; ++i) {
    const Canvas& picture = pictures[i];
    s.picsource[i].Resize(picture.Width(), picture.Height());
    s.picsource[i].BitBlt(0, 0, picture.Width(), picture.Height(), picture, 0, 0, RasterOp::SrcCopy);
  }

  // Masks from each sheet's key colour, the colour of its top-left pixel (the key of the
  // sheet before when that pixel cannot be read).
  std::uint32_t key = kBlack.Packed();
  for (int i = 0; i < kSheetCount; ++i) {
    const Canvas& sheet = s.picsource[i];
    w.CellWidth[i] = sheet.Width();
    w.CellHeight[i] = sheet.Height();
    if (std::uint32_t topLeft = sheet.GetPixel(0, 0); topLeft != kInvalidColour) key = topLeft;
    s.mask[i] = MakeMask(sheet, key);
  }

  // Cell geometry: the sheet divided evenly into its columns and rows, rounded half to even.
  for (int i = 0; i < kSheetCount; ++i) {
    const double width = s.picsource[i].Width(), height = s.picsource[i].Height();
    const int lastColumn = std::clamp<int>(w.SheetColumns[i], 0, kMaxCellIndex);
    const int lastRow = std::clamp<int>(w.SheetRows[i], 0, kMaxCellIndex);
    const double cellWidth = width / (lastColumn + 1);
    const double cellHeight = height / (lastRow + 1);
    w.CellLeft[0][i] = 0;
    for (int c = 1; c <= lastColumn; ++c) w.CellLeft[c][i] = CInt(cellWidth * c);
    w.CellTop[0][i] = 0;
    for (int r = 1; r <= lastRow; ++r) w.CellTop[r][i] = CInt(cellHeight * r);
    w.CellWidth[i] = CLng(cellWidth);
    w.CellHeight[i] = CLng(cellHeight);
  }

  // The work buffer holds the largest cell of any sheet.
  int bufferWidth = 1, bufferHeight = 1;
  for (int i = 0; i < kSheetCount; ++i) {
    bufferWidth = std::max<int>(bufferWidth, w.CellWidth[i]);
    bufferHeight = std::max<int>(bufferHeight, w.CellHeight[i]);
  }
  s.picbuffer.Resize(bufferWidth, bufferHeight);

  s.ImgBack = WinterLandscape();
}

}  // namespace hm
