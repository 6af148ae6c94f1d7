#pragma once

namespace hm {

// Dialog geometry is given in twips: 1440 to the inch, so 15 to a pixel at 96 DPI.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// Pixels for a length in twips at the given DPI, rounded to the nearest pixel (halves away
// from zero).
constexpr int TwipsToPixels(int twips, int dpi) {
  const long long scaled = static_cast<long long>(twips) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + kTwipsPerInch / 2) / kTwipsPerInch
                                      : -((-scaled + kTwipsPerInch / 2) / kTwipsPerInch));
}

// Points (of a font size) to pixels at the given DPI: 72 points to the inch.
constexpr int PointsToPixels(double points, int dpi) {
  return static_cast<int>(points * dpi / 72.0 + 0.5);
}

}  // namespace hm
