#include <array>
#include <string_view>

#include "host/pictures/pixel_art.h"
#include "host/pictures/star.h"
#include "host/sprite_sheets.h"

namespace hm {
namespace {

using pictures::Ink;
using pictures::StarRamp;

// Where the saver cuts the sheet: a third of its width and height, rounded.
constexpr int kColumnLeft[3] = {0, 26, 51};
constexpr int kRowTop[3] = {0, 30, 61};
constexpr int kCellWidth = 26, kCellHeight = 30;
// The centre of every ornament in its cell; the glint, composed at the same place, has
// its centre there too.
constexpr int kCentreX = 12, kCentreY = 15;

// A glass bulb about nine dots across with a metal cap and a wire hook. Digits are the
// glass from its darkest rim (1) to its brightest shine (5) and the white spot (w); c and C
// the cap, lit and shaded; o the hook.
constexpr std::string_view kBulb[] = {
    "....o....",  //
    "...o.....",  //
    "...oo....",  //
    "...cCC...",  //
    "..cccCC..",  //
    "..23332..",  //
    ".2455432.",  //
    "245ww4321",  //
    "345w54321",  //
    "344543321",  //
    "234433221",  //
    "233332211",  //
    ".2322221.",  //
    "..11111..",  //
};
constexpr int kBulbLeft = kCentreX - 4;
constexpr int kBulbTop = kCentreY - 7;

struct GlassShades {
  Colour rim, dark, base, light, shine;
};

void PaintBulb(Canvas& sheet, int cellLeft, int cellTop, const GlassShades& g) {
  const Ink inks[] = {
      {'1', g.rim},   {'2', g.dark},  {'3', g.base},          {'4', g.light},
      {'5', g.shine}, {'w', kWhite},  {'c', {236, 204, 110}}, {'C', {150, 112, 34}},
      {'o', {170, 160, 140}},
  };
  pictures::PaintRows(sheet, cellLeft + kBulbLeft, cellTop + kBulbTop, kBulb, inks);
}

// Sparkles: an eight-rayed star of the colour, darkest at the tips, white at the core.
void PaintSparkle(Canvas& sheet, int cellLeft, int cellTop, const StarRamp& ramp) {
  pictures::StarShape star;
  star.cx = cellLeft + kCentreX;
  star.cy = cellTop + kCentreY;
  star.armX = 10;  // 21 dots across
  star.armY = 13;  // 27 dots high
  star.armDiagonal = 6;
  pictures::PaintStar(sheet, star, ramp, cellLeft, cellTop, kCellWidth, kCellHeight);
}

}  // namespace

// Three glass bulbs (blue, red, white) above six sparkles (red, blue, purple; white, gold,
// green), in a 3 x 3 grid of 26 x 30 cells on black.
Canvas OrnamentSheet() {
  Canvas sheet(77, 91);

  const GlassShades bulbs[3] = {
      {{12, 24, 96}, {24, 56, 168}, {44, 98, 226}, {96, 154, 255}, {176, 212, 255}},
      {{96, 6, 14}, {164, 16, 26}, {222, 36, 44}, {255, 100, 96}, {255, 178, 170}},
      {{112, 122, 146}, {162, 172, 196}, {206, 213, 228}, {232, 237, 247}, {246, 249, 255}},
  };
  for (int c = 0; c < 3; ++c) PaintBulb(sheet, kColumnLeft[c], kRowTop[0], bulbs[c]);

  const StarRamp sparkles[6] = {
      StarRamp{{{128, 0, 18}, {204, 22, 32}, {255, 66, 62}, {255, 152, 140}, {255, 236, 230}}},
      StarRamp{{{0, 44, 150}, {22, 94, 224}, {72, 152, 255}, {152, 202, 255}, {232, 246, 255}}},
      StarRamp{{{84, 12, 116}, {142, 42, 192}, {192, 92, 242}, {226, 166, 255}, {248, 236, 255}}},
      StarRamp{{{96, 116, 166}, {156, 174, 214}, {206, 218, 242}, {238, 242, 252}, {255, 255, 255}}},
      StarRamp{{{134, 84, 0}, {204, 142, 10}, {250, 196, 40}, {255, 230, 120}, {255, 250, 222}}},
      StarRamp{{{0, 92, 32}, {22, 162, 52}, {82, 222, 92}, {170, 250, 160}, {236, 255, 232}}},
  };
  for (int i = 0; i < 6; ++i)
    PaintSparkle(sheet, kColumnLeft[i % 3], kRowTop[1 + i / 3], sparkles[i]);
  return sheet;
}

}  // namespace hm
