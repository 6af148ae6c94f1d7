#include "host/pictures/pixel_art.h"
#include "host/sprite_sheets.h"

namespace hm {

// Four 5 x 5 cells: a small flake, a second small flake, a single dot and a large flake.
Canvas SnowflakeSheet() {
  Canvas sheet(10, 10);
  pictures::PaintRows(sheet, 0, 0,
                      {
                          ".WW...b...",
                          "WbWW..WWb.",
                          ".WW..bWW..",
                          ".......b..",
                          "..........",
                          "W......b..",
                          "......bWW.",
                          ".....WWWWb",
                          ".....WWWbb",
                          "......bbbb",
                      },
                      {{'W', kWhite}, {'b', Colour{222, 239, 255}}});
  return sheet;
}

}  // namespace hm
