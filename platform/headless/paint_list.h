#pragma once
// The LIST of hollowmere-render --paint: painter names, each optionally followed by '='
// and integer arguments separated by ':', the items separated by ','.
//   PaintSky=3,PaintMountains,PaintTreeline=-25:400
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/painter_table.h"

namespace hm {

struct PaintListParse {
  bool ok = false;
  std::string error;  // one line naming the problem, when not ok
  std::vector<PaintCall> calls;
};

// Checks every name against the painter table and every argument against the painter's
// ranges; arguments left out are not filled in here (their defaults depend on the canvas).
PaintListParse ParsePaintList(std::string_view list);

}  // namespace hm
