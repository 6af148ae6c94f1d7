#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

void StickySnowfall(Saver& saver);
void FineSnowfall(Saver& saver);
void SparklePhase(Saver& saver);
// Five short rays around (x, y), from radius r to 2r, every `step` degrees.
void PaintTwinkleStar(Saver& saver, double r, double x, double y, Colour colour, int step);

}  // namespace hm
