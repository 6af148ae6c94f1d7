#include "host/pictures/pixel_art.h"
#include "host/sprite_sheets.h"

namespace hm {

// Three spiny leaves with a cluster of three berries where they meet, on black. D is the
// leaves' dark edge, g and l their shaded and lit halves, v the pale vein; the berries are
// r with a lit side R, a white shine w and a dark side k.
Canvas HollySprig() {
  Canvas sprig(15, 20);
  pictures::PaintRows(sprig, 0, 0,
                      {
                          ".D.............",
                          "DDD.D.........D",
                          "DvlDlD....D.DDD",
                          "DgvllDD..DlDlvD",
                          ".DgvlllDDDllvgD",
                          "DggvvllDlllvgD.",
                          ".DggvvlDllvvggD",
                          "..DggvvDlvvggD.",
                          "...RrgDlRrggD..",
                          "..RwrrDRwrrD...",
                          "..rrrkRrrrk....",
                          "...kkRwrrk.....",
                          ".....rrrkD.....",
                          "....DDkkgDD....",
                          ".....DlvggD....",
                          "....DllvgDD....",
                          ".....DlvggD....",
                          ".....DDlvgD....",
                          "......DlvD.....",
                          ".......D.......",
                      },
                      {
                          {'D', {14, 62, 26}},
                          {'g', {30, 112, 42}},
                          {'l', {66, 160, 62}},
                          {'v', {150, 204, 96}},
                          {'r', {204, 20, 30}},
                          {'R', {250, 74, 64}},
                          {'w', {255, 212, 200}},
                          {'k', {120, 0, 12}},
                      });
  return sprig;
}

}  // namespace hm
