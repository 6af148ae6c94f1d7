// Canvas basics and the form graphics methods built from lines and rectangles.
#include "surface/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "surface/canvas_trace.h"
#include "surface/raster.h"
#include "surface/shape_cache.h"

namespace hm {

using ll = long long;

Canvas::Canvas(int width, int height) { Resize(width, height); }

void Canvas::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  if (trace_.writer) trace_.writer->Size(width_, height_);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0u);
  dirty_.Reset(width_, height_);
  dirty_.AddAll();
}

void Canvas::Cls() {
  if (trace_.writer) trace_.writer->Cls();
  std::fill(pixels_.begin(), pixels_.end(), 0u);
  dirty_.AddAll();
}

std::uint32_t Canvas::GetPixel(int x, int y) const {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
    return kInvalidColour;
  const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

bool Canvas::SetPixel(int x, int y, Colour colour) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
    return false;
  if (trace_.writer) trace_.writer->SetPixel(x, y, colour);
  pixels_[static_cast<std::size_t>(y) * width_ + x] = ToPixel(colour);
  if (countWrites_) ++writeCount_;
  dirty_.AddPoint(x, y);
  return true;
}

// ---------------------------------------------------------------------------------------
// Lines

bool CanvasRaster::ClipSegment(double& x0, double& y0, double& x1, double& y1, double xmin, double ymin,
                               double xmax, double ymax) {
  const double dx = x1 - x0, dy = y1 - y0;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const double ox = x0, oy = y0;
  if (t1 < 1.0) {
    x1 = ox + t1 * dx;
    y1 = oy + t1 * dy;
  }
  if (t0 > 0.0) {
    x0 = ox + t0 * dx;
    y0 = oy + t0 * dy;
  }
  return true;
}

void CanvasRaster::ThinLine(Canvas& c, double fx0, double fy0, double fx1, double fy1, std::uint32_t pix) {
  if (c.width_ <= 0 || c.height_ <= 0) return;
  // Far end points: cut the segment down to a box well beyond any canvas first, so the
  // integer stepping below stays small and exact.
  constexpr double kFar = double(1 << 27);
  if (std::fabs(fx0) > kFar || std::fabs(fy0) > kFar || std::fabs(fx1) > kFar || std::fabs(fy1) > kFar) {
    if (!ClipSegment(fx0, fy0, fx1, fy1, -kFar, -kFar, kFar, kFar)) return;
    fx0 = std::nearbyint(fx0);
    fy0 = std::nearbyint(fy0);
    fx1 = std::nearbyint(fx1);
    fy1 = std::nearbyint(fy1);
  }
  ll x0 = static_cast<ll>(fx0), y0 = static_cast<ll>(fy0), x1 = static_cast<ll>(fx1), y1 = static_cast<ll>(fy1);
  const ll adx = x1 > x0 ? x1 - x0 : x0 - x1;
  const ll ady = y1 > y0 ? y1 - y0 : y0 - y1;
  const bool steep = ady > adx;
  // Major axis a, minor axis b.
  ll a0 = steep ? y0 : x0, b0 = steep ? x0 : y0, a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  if (a1 < a0) {
    std::swap(a0, a1);
    std::swap(b0, b1);
  }
  const ll D = a1 - a0, m = b1 - b0;
  if (D == 0) {
    Plot(c, x0, y0, pix);
    return;
  }
  const ll amax_canvas = (steep ? c.height_ : c.width_) - 1;
  const ll bmax_canvas = (steep ? c.width_ : c.height_) - 1;
  const ll as = std::max<ll>(a0, 0), ae = std::min<ll>(a1, amax_canvas);
  if (as > ae) return;
  // b(a) = b0 + floor((2 (a - a0) m + D - 1) / 2D): the nearest pixel, halves towards the
  // smaller coordinate (as GDI draws them, whichever way the line runs).
  if (m == 0) {
    // Straight across or straight down: no stepping, one change record for the run.
    if (b0 < 0 || b0 > bmax_canvas) return;
    if (!steep) {
      FillSpan(c, b0, as, ae, pix);
      return;
    }
    CheckInside(c, b0, as, b0, ae);
    for (ll a = as; a <= ae; ++a) RowPtr(c, a)[b0] = pix;
    if (c.countWrites_) c.writeCount_ += static_cast<std::uint64_t>(ae - as + 1);
    c.dirty_.Add(static_cast<int>(b0), static_cast<int>(as), static_cast<int>(b0 + 1), static_cast<int>(ae + 1));
    return;
  }
  const ll twoD = 2 * D;
  ll num = 2 * (as - a0) * m + D - 1;
  ll q = num / twoD, rem = num % twoD;
  if (rem < 0) {
    rem += twoD;
    --q;
  }
  ll b = b0 + q;
  const ll step = 2 * m;
  ll written = 0;
  for (ll a = as; a <= ae; ++a) {
    if (b >= 0 && b <= bmax_canvas) {
      ++written;
      if (steep) {
        CheckInside(c, b, a, b, a);
        RowPtr(c, a)[b] = pix;
        c.dirty_.AddPoint(static_cast<int>(b), static_cast<int>(a));
      } else {
        CheckInside(c, a, b, a, b);
        RowPtr(c, b)[a] = pix;
        c.dirty_.AddPoint(static_cast<int>(a), static_cast<int>(b));
      }
    }
    rem += step;
    if (rem >= twoD) {
      rem -= twoD;
      ++b;
    } else if (rem < 0) {
      rem += twoD;
      --b;
    }
  }
  if (c.countWrites_) c.writeCount_ += static_cast<std::uint64_t>(written);
}

void CanvasRaster::Capsule(Canvas& c, double ax, double ay, double bx, double by, double r, std::uint32_t pix) {
  if (c.width_ <= 0 || c.height_ <= 0 || !(r > 0)) return;
  const double m = r + 2.0;
  if (!ClipSegment(ax, ay, bx, by, -m, -m, c.width_ - 1 + m, c.height_ - 1 + m)) return;
  CapsuleSpans(ax, ay, bx, by, r, 0, c.height_ - 1, [&](ll yi, double l, double h) {
    FillSpan(c, yi, ClampToLL(l, -1, c.width_), ClampToLL(h, -1, c.width_), pix);
  });
}

namespace {

// A short wide line as the spans it paints relative to its first end point, in order.
struct CapsuleShape {
  static constexpr double kMaxLength = 64;
  static constexpr int kMaxWidth = 16;
  std::vector<ShapeSpan> spans;

  // Traces the line from (0, 0) to (dx, dy) with a pen of the given width.
  void Trace(double dx, double dy, int width) {
    spans.clear();
    const double shift = (width % 2 == 0) ? 0.5 : 0.0;
    CanvasRaster::CapsuleSpans(-shift, -shift, dx - shift, dy - shift, width / 2.0, -1000, 1000,
                               [&](ll yi, double l, double h) {
                                 spans.push_back({static_cast<std::int16_t>(yi), static_cast<std::int16_t>(l),
                                                  static_cast<std::int16_t>(h)});
                               });
  }
  void Draw(Canvas& c, ll x, ll y, std::uint32_t pix) const {
    for (const ShapeSpan& s : spans) CanvasRaster::FillSpan(c, y + s.y, x + s.x0, x + s.x1, pix);
  }
};

// The shapes of recent short wide lines, by their offsets and width: the fence and the trunks
// draw thousands of strokes of a few lengths.
using CapsuleShapeCache = ShapeCache<std::uint64_t, CapsuleShape, 10>;

}  // namespace

void CanvasRaster::PenLine(Canvas& c, double x0, double y0, double x1, double y1, int width, std::uint32_t pix) {
  if (width <= 1) {
    ThinLine(c, x0, y0, x1, y1, pix);
    return;
  }
  // An even width has no middle pixel: the pen's centre lies half a pixel up and left.
  const double shift = (width % 2 == 0) ? 0.5 : 0.0;
  const double dx = x1 - x0, dy = y1 - y0;
  if (width <= CapsuleShape::kMaxWidth && std::fabs(dx) <= CapsuleShape::kMaxLength &&
      std::fabs(dy) <= CapsuleShape::kMaxLength && c.width_ > 0 && c.height_ > 0) {
    // A short stroke that the clipping below would leave whole is only moved.
    const double m = width / 2.0 + 2.0, right = c.width_ - 1 + m, bottom = c.height_ - 1 + m;
    const double l = std::min(x0, x1) - shift, r = std::max(x0, x1) - shift;
    const double t = std::min(y0, y1) - shift, b = std::max(y0, y1) - shift;
    if (l >= -m && r <= right && t >= -m && b <= bottom) {
      thread_local CapsuleShapeCache cache;
      const ll sx = static_cast<ll>(dx), sy = static_cast<ll>(dy);
      const std::uint64_t key = (static_cast<std::uint64_t>(sx + 128) << 16) |
                                (static_cast<std::uint64_t>(sy + 128) << 5) | static_cast<std::uint64_t>(width);
      cache.Find(key, key, [&](CapsuleShape& shape) { shape.Trace(double(sx), double(sy), width); })
          .Draw(c, static_cast<ll>(x0), static_cast<ll>(y0), pix);
      return;
    }
  }
  Capsule(c, x0 - shift, y0 - shift, x1 - shift, y1 - shift, width / 2.0, pix);
}

void Canvas::Line(double x1, double y1, double x2, double y2, Colour colour) {
  if (trace_.writer) trace_.writer->Line(x1, y1, x2, y2, colour, DrawWidth);
  double a, b, c, d;
  if (!CanvasRaster::Round(x1, a) || !CanvasRaster::Round(y1, b) || !CanvasRaster::Round(x2, c) ||
      !CanvasRaster::Round(y2, d))
    return;
  CanvasRaster::PenLine(*this, a, b, c, d, DrawWidth, ToPixel(colour));
}

void Canvas::LineStep(double x1, double y1, double dx, double dy, Colour colour) {
  Line(x1, y1, x1 + dx, y1 + dy, colour);
}

void Canvas::PSet(double x, double y, Colour colour) {
  if (trace_.writer) trace_.writer->PSet(x, y, colour, DrawWidth);
  double a, b;
  if (!CanvasRaster::Round(x, a) || !CanvasRaster::Round(y, b)) return;
  if (DrawWidth <= 1) {
    if (std::fabs(a) > 1e9 || std::fabs(b) > 1e9) return;
    CanvasRaster::Plot(*this, static_cast<ll>(a), static_cast<ll>(b), ToPixel(colour));
    return;
  }
  CanvasRaster::PenLine(*this, a, b, a, b, DrawWidth, ToPixel(colour));
}

void Canvas::Box(double x1, double y1, double x2, double y2, Colour colour) {
  if (trace_.writer) trace_.writer->Box(x1, y1, x2, y2, colour, DrawWidth, FillColor);
  double fx1, fy1, fx2, fy2;
  if (!CanvasRaster::Round(x1, fx1) || !CanvasRaster::Round(y1, fy1) || !CanvasRaster::Round(x2, fx2) ||
      !CanvasRaster::Round(y2, fy2))
    return;
  const ll w = std::max(DrawWidth, 1);
  const ll lim = ll(1) << 40;  // far beyond any canvas, small enough for exact sums
  const ll l = CanvasRaster::ClampToLL(std::min(fx1, fx2), -lim, lim);
  const ll r = CanvasRaster::ClampToLL(std::max(fx1, fx2), -lim, lim);
  const ll t = CanvasRaster::ClampToLL(std::min(fy1, fy2), -lim, lim);
  const ll b = CanvasRaster::ClampToLL(std::max(fy1, fy2), -lim, lim);
  // Inside first, then the border band w wide centred on the edges.
  CanvasRaster::FillRect(*this, l, t, r, b, ToPixel(FillColor));
  const ll h = w / 2;
  const ll ol = l - h, ot = t - h, orr = r - h + w - 1, ob = b - h + w - 1;  // outer edge
  const ll il = ol + w, it = ot + w, ir = orr - w, ib = ob - w;                // inside the band
  const std::uint32_t pix = ToPixel(colour);
  if (il > ir || it > ib) {
    CanvasRaster::FillRect(*this, ol, ot, orr, ob, pix);
    return;
  }
  CanvasRaster::FillRect(*this, ol, ot, orr, it - 1, pix);  // top
  CanvasRaster::FillRect(*this, ol, ib + 1, orr, ob, pix);  // bottom
  CanvasRaster::FillRect(*this, ol, it, il - 1, ib, pix);   // left
  CanvasRaster::FillRect(*this, ir + 1, it, orr, ib, pix);  // right
}

}  // namespace hm
