// Ellipses (Circle, Chord) and polygons.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"
#include "surface/raster.h"
#include "surface/shape_cache.h"

namespace hm {

using ll = long long;

namespace {

// The x extent of row y of the ellipse with centre (cx, cy) and semi-axes a, b.
bool EllipseRow(double cx, double cy, double a, double b, double y, double& lo, double& hi) {
  const double dy = y - cy;
  double hw;
  if (b <= 0.0) {
    if (std::fabs(dy) > CanvasRaster::kEps) return false;
    hw = a;
  } else {
    const double t = dy / b;
    const double s = 1.0 - t * t;
    if (s < -1e-9) return false;
    hw = a * std::sqrt(std::max(s, 0.0));
  }
  lo = cx - hw;
  hi = cx + hw;
  return true;
}

// A small ellipse of Circle as the spans it paints relative to its centre, in order, each
// with whether it is the rim's (the pen's) or the fill's.
struct CircleShape {
  static constexpr double kMaxRadius = 64.5;
  static constexpr int kMaxPen = 8;
  struct Span {
    ShapeSpan at;
    bool rim = false;
  };
  std::vector<Span> spans;

  // Traces the ellipse with semi-axes a, b (before the half pixel) and pen width w.
  void Trace(double a, double b, int w) {
    spans.clear();
    // Centred on a whole pixel of a canvas that holds all of it, so nothing is cut off.
    constexpr ll kCentre = 96;
    const double c = static_cast<double>(kCentre), ea = a + 0.5, eb = b + 0.5;
    CanvasRaster::ConvexSpans(
        [&](double yy, double& lo, double& hi) { return EllipseRow(c, c, ea, eb, yy, lo, hi); }, c - eb, c + eb, w,
        true, true, 2 * kCentre + 1, 2 * kCentre + 1, [&](ll y, ll x0, ll x1, bool rim) {
          if (x0 > x1) return;
          spans.push_back({{static_cast<std::int16_t>(y - kCentre), static_cast<std::int16_t>(x0 - kCentre),
                            static_cast<std::int16_t>(x1 - kCentre)},
                           rim});
        });
  }
  void Draw(Canvas& c, ll x, ll y, std::uint32_t penPix, std::uint32_t fillPix) const {
    CanvasRaster::PaintedBounds painted;
    for (const Span& s : spans)
      CanvasRaster::FillSpanUnrecorded(c, y + s.at.y, x + s.at.x0, x + s.at.x1, s.rim ? penPix : fillPix, painted);
    painted.Record(c);
  }
};

// The shapes of recent small ellipses, by their semi-axes and pen width.
struct CircleKey {
  double a = 0, b = 0;
  int w = 0;
  friend bool operator==(const CircleKey&, const CircleKey&) = default;
  std::uint64_t Hash() const {
    std::uint64_t ka, kb;
    std::memcpy(&ka, &a, sizeof ka);
    std::memcpy(&kb, &b, sizeof kb);
    return (ka * 0x9E3779B97F4A7C15ull) ^ (kb * 0xC2B2AE3D27D4EB4Full) ^ static_cast<std::uint64_t>(w);
  }
};
using CircleShapeCache = ShapeCache<CircleKey, CircleShape, 10>;

}  // namespace

void Canvas::Circle(double x, double y, double r, Colour colour, double aspect) {
  if (trace_.writer) trace_.writer->Circle(x, y, r, aspect, colour, DrawWidth, FillColor);
  double cx, cy;
  if (!CanvasRaster::Round(x, cx) || !CanvasRaster::Round(y, cy) || !std::isfinite(r) || !std::isfinite(aspect))
    return;
  r = std::fabs(r);
  aspect = std::fabs(aspect);
  double a, b;
  if (aspect < 1.0) {
    a = r;
    b = r * aspect;
  } else {
    b = r;
    a = r / aspect;
  }
  // The pixels whose centres lie inside the ellipse with half a pixel added to each
  // semi-axis: like GDI's Ellipse over the box (x - a, y - b, x + a + 1, y + b + 1), the
  // shape is 2a + 1 pixels across and its poles are flat runs, not single-pixel spikes.
  const double ea = a + 0.5, eb = b + 0.5;
  const int w = std::max(DrawWidth, 1);
  if (ea <= CircleShape::kMaxRadius && eb <= CircleShape::kMaxRadius && w <= CircleShape::kMaxPen &&
      std::fabs(cx) < 1e9 && std::fabs(cy) < 1e9) {
    // Small ellipses (snow lumps, drifts, twigs' dots) recur in a handful of sizes.
    thread_local CircleShapeCache cache;
    const CircleKey key{a, b, w};
    cache.Find(key, key.Hash(), [&](CircleShape& shape) { shape.Trace(a, b, w); }).Draw(*this, static_cast<ll>(cx), static_cast<ll>(cy), ToPixel(colour), ToPixel(FillColor));
    return;
  }
  CanvasRaster::Convex(
      *this, [&](double yy, double& lo, double& hi) { return EllipseRow(cx, cy, ea, eb, yy, lo, hi); }, cy - eb,
      cy + eb, w, ToPixel(colour), true, ToPixel(FillColor));
}

namespace {

// Traces a chord of the ellipse in the box l..r, t..b (l <= r, t <= b) cut off between the
// rays through the radial points, for `out`: out.Rows(rowFn, ytop, ybot, rim) fills the
// rows of the region (rim: outline its set too, for ellipses too large to trace), then
// out.Plot(x, y) and out.Line(x0, y0, x1, y1) draw the outline with the pen, whole pixels.
template <class Out>
void TraceChord(double l, double t, double r, double b, double xr1, double yr1, double xr2, double yr2, bool thinPen,
                Out& out) {
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  const double a = (r - l) / 2.0, bb = (b - t) / 2.0;
  // Like GDI, the outline is a path drawn with the pen: the arc from the first point to
  // the second, then the chord back. A path never breaks up, however thin the segment
  // (a leaf's half-lens may be less than a pixel thick and cover no pixel centre at all).
  // Ellipses far larger than any canvas are outlined by the rim of the filled set instead,
  // which costs nothing for the parts off the canvas.
  const bool path = std::max(a, bb) <= 4096.0;

  // Where the rays from the centre through the radial points meet the ellipse.
  auto onEllipse = [&](double px, double py, double& ex, double& ey) {
    double dx = px - cx, dy = py - cy;
    if (dx == 0.0 && dy == 0.0) dx = 1.0;  // no direction: angle 0
    if (a <= 0.0 || bb <= 0.0) {
      // A flat ellipse: a line; the points go to its ends.
      ex = cx + (a > 0.0 ? (dx >= 0 ? a : -a) : 0.0);
      ey = cy + (bb > 0.0 ? (dy >= 0 ? bb : -bb) : 0.0);
      return;
    }
    const double k = 1.0 / std::sqrt((dx * dx) / (a * a) + (dy * dy) / (bb * bb));
    ex = cx + k * dx;
    ey = cy + k * dy;
  };
  double p1x, p1y, p2x, p2y;
  onEllipse(xr1, yr1, p1x, p1y);
  onEllipse(xr2, yr2, p2x, p2y);
  const double ux = p2x - p1x, uy = p2y - p1y;
  const double ulen = std::sqrt(ux * ux + uy * uy);
  const bool whole = ulen < 1e-9 || a <= 0.0 || bb <= 0.0;  // the arc goes all the way round

  // The fill: pixel centres inside the ellipse, and (unless whole) on the arc's side of the
  // chord. Counter-clockwise as seen on screen (y down) from P1 to P2: the arc, and so the
  // chord region, lies where cross(P2 - P1, Q - P1) >= 0 in screen coordinates.
  const double tol = CanvasRaster::kEps * ulen;
  auto row = [&](double yy, double& lo, double& hi) {
    if (!EllipseRow(cx, cy, a, bb, yy, lo, hi)) return false;
    if (whole) return true;
    // cross = ux (y - p1y) - uy (x - p1x) = kk - uy x  >= -tol
    const double kk = ux * (yy - p1y) + uy * p1x;
    if (uy == 0.0) return kk >= -tol;
    const double bound = (kk + tol) / uy;
    if (uy > 0.0)
      hi = std::min(hi, bound);
    else
      lo = std::max(lo, bound);
    return lo <= hi;
  };
  // The arc: counter-clockwise on screen is increasing angle with y pointing up.
  auto angle = [&](double ex, double ey) {
    return std::atan2(a > 0.0 && bb > 0.0 ? -(ey - cy) / bb : -(ey - cy), a > 0.0 && bb > 0.0 ? (ex - cx) / a : ex - cx);
  };
  constexpr double kTwoPi = 6.283185307179586;
  const double f1 = angle(p1x, p1y);
  double sweep = kTwoPi;
  if (!whole) {
    sweep = angle(p2x, p2y) - f1;
    while (sweep <= 0.0) sweep += kTwoPi;
    while (sweep > kTwoPi) sweep -= kTwoPi;
  }
  // The chord region reaches no higher and no lower than its arc: the arc's ends, and the
  // ellipse's top or bottom where the arc passes them. Rows further away than that (with
  // two pixels to spare) are empty, so a thin leaf costs its own rows, not its circle's.
  double ytop = cy - bb, ybot = cy + bb;
  if (path && !whole && a > 0.0 && bb > 0.0 && sweep > 1e-3 && sweep < kTwoPi - 1e-3) {
    auto passes = [&](double f) {
      double d = std::fmod(f - f1, kTwoPi);
      if (d < 0.0) d += kTwoPi;
      return d <= sweep + 1e-9;
    };
    const double top = passes(kTwoPi / 4) ? cy - bb : std::min(p1y, p2y);
    const double bottom = passes(3 * kTwoPi / 4) ? cy + bb : std::max(p1y, p2y);
    ytop = std::max(ytop, top - 2.0);
    ybot = std::min(ybot, bottom + 2.0);
  }
  out.Rows(row, ytop, ybot, !path);
  if (!path) return;
  const double rmax = std::max(a, bb);
  const int steps = std::max(4, static_cast<int>(std::ceil(sweep * rmax / 0.75)));
  double px = RoundHalfEven(p1x), py = RoundHalfEven(p1y);
  const double endx = whole ? px : RoundHalfEven(p2x), endy = whole ? py : RoundHalfEven(p2y);
  // The arc's points are cos and sin of f1 + sweep * i / steps, rounded to pixels. The
  // angle steps evenly, so both come from turning the previous point by the step, which is
  // far cheaper than the library's cos and sin and within 1e-12 of them; the library
  // decides wherever a point lies so near the middle between two pixels that the two could
  // round differently, and every so often to keep the error from adding up. The pixels are
  // exactly those of the library's values.
  const double step = sweep / steps, cosStep = std::cos(step), sinStep = std::sin(step);
  double cosF = std::cos(f1), sinF = std::sin(f1);
  auto nearHalf = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
  for (int i = 1; i <= steps; ++i) {
    double qx, qy;
    if (i == steps) {
      qx = endx;
      qy = endy;
    } else {
      const double c = cosF * cosStep - sinF * sinStep;
      sinF = sinF * cosStep + cosF * sinStep;
      cosF = c;
      double x = cx + a * cosF, y = cy - bb * sinF;
      if (i % 64 == 0 || nearHalf(x) || nearHalf(y)) {
        const double f = f1 + sweep * i / steps;
        cosF = std::cos(f);
        sinF = std::sin(f);
        x = cx + a * cosF;
        y = cy - bb * sinF;
      }
      qx = RoundHalfEven(x);
      qy = RoundHalfEven(y);
    }
    if (qx == px && qy == py && i != 1) continue;
    if (i != 1 && thinPen && std::fabs(qx - px) <= 1.0 && std::fabs(qy - py) <= 1.0) {
      // A one-pixel step: the line is its two ends, and the first is painted already.
      out.Plot(qx, qy);
    } else {
      out.Line(px, py, qx, qy);
    }
    px = qx;
    py = qy;
  }
  // The chord, back to the first point.
  out.Line(endx, endy, RoundHalfEven(p1x), RoundHalfEven(p1y));
}

// Draws a traced chord straight onto the canvas.
struct ChordOnCanvas {
  Canvas& canvas;
  int penWidth;
  std::uint32_t penPix, fillPix;
  template <class RowFn>
  void Rows(RowFn rowFn, double ytop, double ybot, bool rim) {
    CanvasRaster::Convex(canvas, rowFn, ytop, ybot, std::max(penWidth, 1), penPix, true, fillPix, rim);
  }
  void Plot(double x, double y) { CanvasRaster::Plot(canvas, static_cast<ll>(x), static_cast<ll>(y), penPix); }
  void Line(double x0, double y0, double x1, double y1) {
    CanvasRaster::PenLine(canvas, x0, y0, x1, y1, penWidth, penPix);
  }
};

// A small chord with a one-pixel pen as the pixels it writes, relative to an origin: the
// brush's spans, then the pen's pixels, in drawing order and with repeats, so that drawing
// it writes (and counts) exactly what tracing it onto the canvas would.
struct ChordShape {
  struct Pixel {
    std::int16_t x = 0, y = 0;
  };
  std::vector<ShapeSpan> spans;
  std::vector<Pixel> pixels;

  void Clear() {
    spans.clear();
    pixels.clear();
  }
  template <class RowFn>
  void Rows(RowFn rowFn, double ytop, double ybot, bool) {
    const double y0 = std::ceil(ytop - CanvasRaster::kEps), y1 = std::floor(ybot + CanvasRaster::kEps);
    for (double y = y0; y <= y1; ++y) {
      double lo, hi;
      if (!rowFn(y, lo, hi) || !(lo <= hi)) continue;
      const double l = std::ceil(lo - CanvasRaster::kEps), r = std::floor(hi + CanvasRaster::kEps);
      if (l > r) continue;
      spans.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(l), static_cast<std::int16_t>(r)});
    }
  }
  void Plot(double x, double y) { pixels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}); }
  // The pixels of a one-pixel line, as ThinLine picks them.
  void Line(double fx0, double fy0, double fx1, double fy1) {
    CanvasRaster::ThinLinePixels(static_cast<ll>(fx0), static_cast<ll>(fy0), static_cast<ll>(fx1), static_cast<ll>(fy1),
                                 [this](ll x, ll y) { Plot(static_cast<double>(x), static_cast<double>(y)); });
  }

  void Draw(Canvas& c, ll ox, ll oy, std::uint32_t penPix, std::uint32_t fillPix) const {
    CanvasRaster::PaintedBounds painted;
    for (const ShapeSpan& s : spans) CanvasRaster::FillSpanUnrecorded(c, oy + s.y, ox + s.x0, ox + s.x1, fillPix, painted);
    painted.Record(c);
    for (const Pixel& p : pixels) CanvasRaster::Plot(c, ox + p.x, oy + p.y, penPix);
  }
};

// Small chords are kept traced by their geometry relative to the box's corner: a tree draws
// thousands of leaves from a few hundred shapes, each only moved. The corner is taken to
// even coordinates so that halves round to even exactly as they would in place. This is the
// key of a chord with box l..r, t..b (l <= r, t <= b) and radial points p1, p2, drawn
// relative to (ox, oy); false when the chord is too large to keep.
bool ChordShapeKey(ll l, ll t, ll r, ll b, ll x1, ll y1, ll x2, ll y2, ll& ox, ll& oy, std::uint64_t& key) {
  ox = l - (l & 1);
  oy = t - (t & 1);
  const ll w = r - l, h = b - t;
  if (w > 255 || h > 255) return false;
  const ll rel[4] = {x1 - ox, y1 - oy, x2 - ox, y2 - oy};
  std::uint64_t k = (static_cast<std::uint64_t>(l & 1) << 1) | static_cast<std::uint64_t>(t & 1);
  k = (k << 8) | static_cast<std::uint64_t>(w);
  k = (k << 8) | static_cast<std::uint64_t>(h);
  for (const ll v : rel) {
    if (v < -512 || v > 511) return false;
    k = (k << 10) | static_cast<std::uint64_t>(v + 512);
  }
  key = k;
  return true;
}

}  // namespace

void Canvas::Chord(int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2, const Pen& pen,
                   const Brush& brush) {
  if (trace_.writer) trace_.writer->Chord({left, top, right, bottom, xr1, yr1, xr2, yr2}, pen, brush);
  const ll l = std::min(left, right), r = std::max(left, right);
  const ll t = std::min(top, bottom), b = std::max(top, bottom);
  const std::uint32_t penPix = ToPixel(pen.colour), fillPix = ToPixel(brush.colour);
  const bool thinPen = pen.width <= 1;
  ll ox, oy;
  std::uint64_t key;
  if (thinPen && ChordShapeKey(l, t, r, b, xr1, yr1, xr2, yr2, ox, oy, key)) {
    thread_local ShapeCache<std::uint64_t, ChordShape, 12> cache;
    const ChordShape& shape = cache.Find(key, key, [&](ChordShape& s) {
      s.Clear();
      TraceChord(double(l - ox), double(t - oy), double(r - ox), double(b - oy), double(xr1 - ox), double(yr1 - oy),
                 double(xr2 - ox), double(yr2 - oy), true, s);
    });
    shape.Draw(*this, ox, oy, penPix, fillPix);
    return;
  }
  ChordOnCanvas out{*this, pen.width, penPix, fillPix};
  TraceChord(double(l), double(t), double(r), double(b), double(xr1), double(yr1), double(xr2), double(yr2), thinPen,
             out);
}

void Canvas::Polygon(std::span<const IntPoint> points, const Pen& pen, const Brush& brush, PolyFillMode mode) {
  if (trace_.writer) trace_.writer->Polygon(points, pen, brush, mode);
  const std::size_t n = points.size();
  if (n == 0 || width_ <= 0 || height_ <= 0) return;
  const std::uint32_t penPix = ToPixel(pen.colour), fillPix = ToPixel(brush.colour);
  if (n >= 3) {
    ll ymin = points[0].y, ymax = points[0].y;
    for (const IntPoint& p : points) {
      ymin = std::min<ll>(ymin, p.y);
      ymax = std::max<ll>(ymax, p.y);
    }
    ymin = std::max<ll>(ymin, 0);
    ymax = std::min<ll>(ymax, height_ - 1);
    std::vector<std::pair<double, int>> xs;
    xs.reserve(n);
    for (ll yi = ymin; yi <= ymax; ++yi) {
      xs.clear();
      const double y = static_cast<double>(yi);
      for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& p = points[i];
        const IntPoint& q = points[(i + 1) % n];
        if (p.y == q.y) continue;
        const ll lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
        if (yi < lo || yi >= hi) continue;  // half-open: a vertex counts once
        const double x = p.x + (y - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
        xs.emplace_back(x, q.y > p.y ? 1 : -1);
      }
      std::sort(xs.begin(), xs.end());
      auto span = [&](double x0, double x1) {
        const double l = std::ceil(x0 - CanvasRaster::kEps), r = std::floor(x1 + CanvasRaster::kEps);
        if (l > r) return;
        CanvasRaster::FillSpan(*this, yi, CanvasRaster::ClampToLL(l, -1, width_),
                               CanvasRaster::ClampToLL(r, -1, width_), fillPix);
      };
      if (mode == PolyFillMode::Alternate) {
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) span(xs[i].first, xs[i + 1].first);
      } else {
        int wind = 0;
        double start = 0;
        for (const auto& [x, dir] : xs) {
          const int before = wind;
          wind += dir;
          if (before == 0 && wind != 0) start = x;
          if (before != 0 && wind == 0) span(start, x);
        }
      }
    }
  }
  // The outline, closed.
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint& p = points[i];
    const IntPoint& q = points[(i + 1) % n];
    CanvasRaster::PenLine(*this, p.x, p.y, q.x, q.y, pen.width, penPix);
    if (n == 2) break;
  }
}

}  // namespace hm
