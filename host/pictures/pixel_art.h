#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "surface/canvas.h"

namespace hm::pictures {

// One colour of a picture drawn as rows of characters.
struct Ink {
  char symbol;
  Colour colour;
};

// Paints rows of characters with their top-left character at (left, top): each character
// that names an ink becomes one dot of that colour; any other character leaves the canvas
// as it is (the sheet's background, its key colour, shows there).
inline void PaintRows(Canvas& canvas, int left, int top, std::span<const std::string_view> rows,
                      std::span<const Ink> inks) {
  const int oldWidth = canvas.DrawWidth;
  canvas.DrawWidth = 1;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const std::string_view row = rows[y];
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      for (const Ink& ink : inks)
        if (ink.symbol == row[x]) canvas.PSet(left + x, top + y, ink.colour);
  }
  canvas.DrawWidth = oldWidth;
}

inline void PaintRows(Canvas& canvas, int left, int top, std::initializer_list<std::string_view> rows,
                      std::initializer_list<Ink> inks) {
  PaintRows(canvas, left, top, std::span(rows.begin(), rows.size()), std::span(inks.begin(), inks.size()));
}

}  // namespace hm::pictures
