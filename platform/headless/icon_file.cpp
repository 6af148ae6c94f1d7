#include "platform/headless/icon_file.h"

#include <cmath>

#include "surface/canvas.h"

namespace hm {
namespace {

constexpr Colour kSkyTop{8, 14, 48};
constexpr Colour kSkyBottom{44, 66, 128};
constexpr Colour kStar{255, 236, 150};
constexpr Colour kSnow{236, 244, 255};
constexpr Colour kSnowShade{178, 198, 230};
constexpr Colour kNeedles{22, 104, 56};
constexpr Colour kNeedlesDark{12, 70, 38};
constexpr Colour kTrunk{96, 58, 30};

// The pixels from (x1, y1) to (x2, y2), both corners included.
void Fill(Canvas& c, int x1, int y1, int x2, int y2, Colour colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) c.SetPixel(x, y, colour);
}

// A point given in sixteenths of the icon, rounded to a pixel of this size.
IntPoint At(int size, double x, double y) {
  return {static_cast<int>(std::lround(x * size / 16.0)), static_cast<int>(std::lround(y * size / 16.0))};
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// A 32-bit device-independent bitmap as an icon stores it: the header says twice the
// height (colour rows, then mask rows), rows run bottom-up.
std::vector<std::uint8_t> EncodeIconBitmap(const RgbImage& image) {
  const int w = image.width, h = image.height;
  const std::uint32_t maskStride = static_cast<std::uint32_t>((w + 31) / 32 * 4);
  const std::uint32_t colourBytes = static_cast<std::uint32_t>(w) * h * 4;
  std::vector<std::uint8_t> out;
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(w));
  PutU32(out, static_cast<std::uint32_t>(2 * h));
  PutU16(out, 1);   // planes
  PutU16(out, 32);  // bits per pixel
  PutU32(out, 0);   // BI_RGB
  PutU32(out, colourBytes + maskStride * h);
  for (int i = 0; i < 4; ++i) PutU32(out, 0);  // resolution and palette: none
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = image.At(x, y);
      out.push_back(static_cast<std::uint8_t>(p & 0xFF));
      out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
      out.push_back(0xFF);
    }
  out.resize(out.size() + maskStride * h, 0);  // every pixel opaque
  return out;
}

}  // namespace

RgbImage DrawIcon(int size) {
  Canvas c(size, size);
  // Night sky, darker towards the top.
  for (int y = 0; y < size; ++y) {
    const double t = size > 1 ? double(y) / (size - 1) : 0.0;
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(std::lround(a + (b - a) * t)); };
    c.Line(0, y, size - 1, y,
           Colour{mix(kSkyTop.r, kSkyBottom.r), mix(kSkyTop.g, kSkyBottom.g), mix(kSkyTop.b, kSkyBottom.b)});
  }
  // The star, top right: a plus at the smallest size, a four-pointed star above it.
  const IntPoint star = At(size, 12.5, 3.0);
  if (size < 32) {
    c.Line(star.x - 1, star.y, star.x + 1, star.y, kStar);
    c.Line(star.x, star.y - 1, star.x, star.y + 1, kStar);
  } else {
    const double a = 2.0 * size / 16.0, b = 0.55 * size / 16.0;
    const IntPoint points[] = {
        {star.x, int(std::lround(star.y - a))}, {int(std::lround(star.x + b)), int(std::lround(star.y - b))},
        {int(std::lround(star.x + a)), star.y}, {int(std::lround(star.x + b)), int(std::lround(star.y + b))},
        {star.x, int(std::lround(star.y + a))}, {int(std::lround(star.x - b)), int(std::lround(star.y + b))},
        {int(std::lround(star.x - a)), star.y}, {int(std::lround(star.x - b)), int(std::lround(star.y - b))}};
    c.Polygon(points, Pen{1, kStar}, Brush{kStar});
    // A few small stars elsewhere in the sky.
    for (auto [x, y] : {std::pair{3.0, 2.5}, {7.5, 1.5}, {2.0, 7.0}, {14.5, 7.5}}) {
      const IntPoint p = At(size, x, y);
      Fill(c, p.x, p.y, p.x + size / 64, p.y + size / 64, kWhite);
    }
  }
  // The snow field: a low hill over the bottom of the icon.
  // Shaded along its rim where there is room for it.
  const IntPoint hill = At(size, 8.0, 21.0);
  {
    const double r = size * 1.0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double dx = (x - hill.x) / r, dy = (y - hill.y) / (r * 0.55);
        const double d = dx * dx + dy * dy;
        if (d <= 1.0) c.SetPixel(x, y, d > 0.9 && size >= 32 ? kSnowShade : kSnow);
      }
  }
  // The fir: a trunk and three tiers of needles, each tier capped with snow.
  const IntPoint trunkTop = At(size, 7.0, 12.0), trunkBottom = At(size, 9.0, 14.5);
  Fill(c, trunkTop.x, trunkTop.y, trunkBottom.x - 1, trunkBottom.y - 1, kTrunk);
  struct Tier {
    double top, bottom, half;
  };
  const Tier tiers[] = {{1.0, 6.5, 3.0}, {3.5, 9.5, 4.5}, {6.0, 12.5, 6.0}};
  for (const Tier& t : tiers) {
    const IntPoint points[] = {At(size, 8.0, t.top), At(size, 8.0 + t.half, t.bottom), At(size, 8.0 - t.half, t.bottom)};
    c.Polygon(points, Pen{1, size >= 32 ? kNeedlesDark : kNeedles}, Brush{kNeedles});
    if (size >= 32) {
      // Snow lying on the tier's lower edge.
      const IntPoint l = At(size, 8.0 - t.half * 0.85, t.bottom - 0.35), r = At(size, 8.0 + t.half * 0.85, t.bottom - 0.35);
      const IntPoint m = At(size, 8.0, t.bottom - 1.2);
      const IntPoint cap[] = {l, m, r, At(size, 8.0 + t.half * 0.6, t.bottom - 0.1), At(size, 8.0 - t.half * 0.6, t.bottom - 0.1)};
      c.Polygon(cap, Pen{1, kSnow}, Brush{kSnow});
    }
  }
  return RgbImage::FromCanvas(c);
}

std::vector<std::uint8_t> EncodeIco(const std::vector<RgbImage>& images) {
  std::vector<std::vector<std::uint8_t>> entries;
  for (const RgbImage& image : images) {
    if (image.width != image.height || image.width < 1 || image.width > 256) return {};
    entries.push_back(image.width == 256 ? EncodePng(image) : EncodeIconBitmap(image));
    if (entries.back().empty()) return {};
  }
  std::vector<std::uint8_t> out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // icon (2 would be a cursor)
  PutU16(out, static_cast<std::uint32_t>(entries.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint8_t side = static_cast<std::uint8_t>(images[i].width == 256 ? 0 : images[i].width);
    out.push_back(side);
    out.push_back(side);
    out.push_back(0);  // colours: more than a palette
    out.push_back(0);  // reserved
    PutU16(out, 1);    // planes
    PutU16(out, 32);   // bits per pixel
    PutU32(out, static_cast<std::uint32_t>(entries[i].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

bool WriteIconFile(const std::string& path, std::string* error) {
  std::vector<RgbImage> images;
  for (int size : kIconSizes) images.push_back(DrawIcon(size));
  const std::vector<std::uint8_t> bytes = EncodeIco(images);
  if (bytes.empty()) {
    if (error) *error = "cannot write " + path + ": the icon could not be encoded";
    return false;
  }
  return WriteFileMakingFolders(path, bytes, error);
}

}  // namespace hm
