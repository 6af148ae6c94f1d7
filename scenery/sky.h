#pragma once
#include <cstdint>

#include "host/saver.h"
#include "surface/colour.h"

namespace hm {

// Sky kinds as the editor names them; any other value paints Whiteout.
enum SkyKind : std::int16_t { kSkyDawn = 0, kSkyDaylight, kSkySunset, kSkyTwilight, kSkyTempest, kSkyWhiteout };

// The whole canvas: gradient bands from the top down, or one flat colour on a palette display.
void PaintSky(Saver& saver, std::int16_t kind);
// The star field chosen by the StarsWholeSky / StarsHalfSky flags, then the moon when
// withMoon is non-zero.
void PaintStars(Saver& saver, std::int16_t withMoon);
// The moon in the upper left; daytime forbids the crescent.
void PaintMoon(Saver& saver, bool daytime);
// The holiday star and its rays of dots across the whole picture.
void PaintHolidayStar(Saver& saver);
// One ring of ray dots around (cx, cy); keeps reds, oranges and browns.
void PaintRayRing(Saver& saver, std::int32_t radius, double cx, double cy, Colour colour);

}  // namespace hm
