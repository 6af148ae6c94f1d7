#pragma once
// The rasterisers behind Canvas: internal to surface/, not for painters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "surface/canvas.h"
#include "surface/round_half_even.h"
#include "surface/surface_check.h"

namespace hm {

struct CanvasRaster {
  using ll = long long;

  // Slack for floating-point comparisons, in pixels.
  static constexpr double kEps = 1e-7;

  // Whole-pixel value of a form-method coordinate: rounded half to even. False for NaN
  // and infinities (the call paints nothing then).
  static bool Round(double v, double& out) {
    if (!std::isfinite(v)) return false;
    out = RoundHalfEven(v);
    return true;
  }

  // v clamped to [lo, hi] and converted; v must not be NaN.
  static ll ClampToLL(double v, ll lo, ll hi) {
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<ll>(v);
  }

  static std::uint32_t* RowPtr(Canvas& c, ll y) { return c.pixels_.data() + static_cast<std::size_t>(y) * c.width_; }
  static const std::uint32_t* RowPtr(const Canvas& c, ll y) {
    return c.pixels_.data() + static_cast<std::size_t>(y) * c.width_;
  }

  // In the builds that check the surface: the block x0..x1, y0..y1 (inclusive) that a
  // fill or copy is about to write lies inside the canvas.
  static void CheckInside(const Canvas& c, ll x0, ll y0, ll x1, ll y1) {
    HM_SURFACE_CHECK(0 <= x0 && x0 <= x1 && x1 < c.width_ && 0 <= y0 && y0 <= y1 && y1 < c.height_);
  }

  // Pixels x0..x1 (inclusive) of row y, clipped; records the change.
  static void FillSpan(Canvas& c, ll y, ll x0, ll x1, std::uint32_t pix) {
    PaintedBounds painted;
    FillSpanUnrecorded(c, y, x0, x1, pix, painted);
    painted.Record(c);
  }

  // The bounds of what a shape painted span by span, recorded as one change at the end:
  // far cheaper than one record per span for shapes of many short rows. Inclusive: the
  // first and last painted column and row (empty while firstX > lastX).
  struct PaintedBounds {
    ll firstX = 1, lastX = 0, firstY = 1, lastY = 0;
    void Include(ll y, ll x0, ll x1) {
      if (firstX > lastX) {
        firstX = x0, lastX = x1, firstY = lastY = y;
        return;
      }
      firstX = std::min(firstX, x0), lastX = std::max(lastX, x1);
      firstY = std::min(firstY, y), lastY = std::max(lastY, y);
    }
    void Record(Canvas& c) const {
      if (firstX <= lastX)
        c.dirty_.Add(static_cast<int>(firstX), static_cast<int>(firstY), static_cast<int>(lastX + 1),
                     static_cast<int>(lastY + 1));
    }
  };

  // FillSpan that leaves the change record to the caller, through `painted`.
  static void FillSpanUnrecorded(Canvas& c, ll y, ll x0, ll x1, std::uint32_t pix, PaintedBounds& painted) {
    if (y < 0 || y >= c.height_) return;
    if (x0 < 0) x0 = 0;
    if (x1 >= c.width_) x1 = c.width_ - 1;
    if (x0 > x1) return;
    CheckInside(c, x0, y, x1, y);
    std::uint32_t* row = RowPtr(c, y);
    std::fill(row + x0, row + x1 + 1, pix);
    if (c.countWrites_) c.writeCount_ += static_cast<std::uint64_t>(x1 - x0 + 1);
    painted.Include(y, x0, x1);
  }

  // The rectangle x0..x1, y0..y1 (inclusive), clipped.
  static void FillRect(Canvas& c, ll x0, ll y0, ll x1, ll y1, std::uint32_t pix) {
    x0 = std::max<ll>(x0, 0);
    y0 = std::max<ll>(y0, 0);
    x1 = std::min<ll>(x1, c.width_ - 1);
    y1 = std::min<ll>(y1, c.height_ - 1);
    if (x0 > x1 || y0 > y1) return;
    CheckInside(c, x0, y0, x1, y1);
    for (ll y = y0; y <= y1; ++y) {
      std::uint32_t* row = RowPtr(c, y);
      std::fill(row + x0, row + x1 + 1, pix);
    }
    if (c.countWrites_) c.writeCount_ += static_cast<std::uint64_t>((x1 - x0 + 1) * (y1 - y0 + 1));
    c.dirty_.Add(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 + 1), static_cast<int>(y1 + 1));
  }

  static void Plot(Canvas& c, ll x, ll y, std::uint32_t pix) {
    if (static_cast<unsigned long long>(x) >= static_cast<unsigned long long>(c.width_) ||
        static_cast<unsigned long long>(y) >= static_cast<unsigned long long>(c.height_))
      return;
    RowPtr(c, y)[x] = pix;
    if (c.countWrites_) ++c.writeCount_;
    c.dirty_.AddPoint(static_cast<int>(x), static_cast<int>(y));
  }

  // Liang-Barsky: clips the segment to the box; false when nothing of it is inside.
  static bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double xmin, double ymin,
                          double xmax, double ymax);

  // A one-pixel Bresenham line between whole-pixel end points, both included.
  static void ThinLine(Canvas& c, double x0, double y0, double x1, double y1, std::uint32_t pix);
  // The pixels ThinLine paints for the same end points, unclipped, one call each.
  template <class PixelFn>
  static void ThinLinePixels(ll x0, ll y0, ll x1, ll y1, PixelFn pixel) {
    const bool steep = (y1 > y0 ? y1 - y0 : y0 - y1) > (x1 > x0 ? x1 - x0 : x0 - x1);
    ll a0 = steep ? y0 : x0, b0 = steep ? x0 : y0, a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
    if (a1 < a0) {
      std::swap(a0, a1);
      std::swap(b0, b1);
    }
    const ll D = a1 - a0, step = 2 * (b1 - b0), twoD = 2 * D;
    // b(a) = b0 + floor((2 (a - a0) m + D - 1) / 2D), stepped as ThinLine steps it.
    ll b = b0, rem = D > 0 ? D - 1 : 0;
    for (ll a = a0; a <= a1; ++a) {
      if (steep)
        pixel(b, a);
      else
        pixel(a, b);
      rem += step;
      if (rem >= twoD && D > 0) {
        rem -= twoD;
        ++b;
      } else if (rem < 0) {
        rem += twoD;
        --b;
      }
    }
  }
  // The pixels whose centres lie within r of the segment (a round-ended thick line).
  static void Capsule(Canvas& c, double ax, double ay, double bx, double by, double r, std::uint32_t pix);
  // The spans of Capsule on rows ylo..yhi, unclipped: span(y, first, last) with first and
  // last whole (as doubles), in order of rows.
  template <class SpanFn>
  static void CapsuleSpans(double ax, double ay, double bx, double by, double r, ll ylo, ll yhi, SpanFn span);
  // A line with a pen of the given width (0 or 1: ThinLine), whole-pixel end points.
  static void PenLine(Canvas& c, double x0, double y0, double x1, double y1, int width, std::uint32_t pix);

  // Half the width of row j of a disc of radius r in whole pixels: floor(sqrt(r^2 - j^2)).
  static ll DiscHalfWidth(ll r, ll j) {
    const ll q = r * r - j * j;
    if (q <= 0) return 0;
    ll d = static_cast<ll>(std::sqrt(static_cast<double>(q)));
    while (d * d > q) --d;
    while ((d + 1) * (d + 1) <= q) ++d;
    return d;
  }

  // A convex shape given row by row: rowFn(y, lo, hi) gives the x extent [lo, hi] of row y
  // (false: the row is empty); rows outside [ytop, ybot] are empty. Fills the pixel centres
  // inside with fillPix (when fill), then paints the rim of that set penWidth thick (when
  // rim).
  template <class RowFn>
  static void Convex(Canvas& c, RowFn rowFn, double ytop, double ybot, int penWidth, std::uint32_t penPix,
                     bool fill, std::uint32_t fillPix, bool rim = true) {
    PaintedBounds painted;
    ConvexSpans(rowFn, ytop, ybot, penWidth, fill, rim, c.width_, c.height_, [&](ll y, ll x0, ll x1, bool pen) {
      FillSpanUnrecorded(c, y, x0, x1, pen ? penPix : fillPix, painted);
    });
    painted.Record(c);
  }
  // The spans Convex paints on a width x height canvas, in order, before clipping them to
  // it: span(y, x0, x1, pen) with pen false for the fill, true for the rim.
  template <class RowFn, class SpanFn>
  static void ConvexSpans(RowFn rowFn, double ytop, double ybot, int penWidth, bool fill, bool rim, ll width,
                          ll height, SpanFn span);

  static void Blit(Canvas& d, ll x, ll y, ll w, ll h, const Canvas& s, ll sx, ll sy, RasterOp op);
  static void Stretch(Canvas& d, ll x, ll y, ll w, ll h, const Canvas& s, ll sx, ll sy, ll sw, ll sh,
                      RasterOp op);
};

template <class RowFn, class SpanFn>
void CanvasRaster::ConvexSpans(RowFn rowFn, double ytop, double ybot, int penWidth, bool fill, bool rim, ll width,
                               ll height, SpanFn span) {
  if (!(ytop <= ybot) || width <= 0 || height <= 0) return;
  const int w = std::max(penWidth, 1);
  const ll ko = (w - 1) / 2;  // rim pixels outside the set
  const ll n = w - ko;        // erosion depth: the rim's pixels inside the set, plus one
  const ll K = std::max(ko, n);
  const ll M = K + 2;  // horizontal slack kept beyond the canvas
  const ll fy0 = ClampToLL(std::ceil(ytop - kEps), -M, height + M);
  const ll fy1 = ClampToLL(std::floor(ybot + kEps), -M - 1, height + M);
  const ll vy0 = std::max<ll>(fy0 - ko, 0), vy1 = std::min<ll>(fy1 + ko, height - 1);
  if (vy0 > vy1) return;
  struct Span {
    ll l, r;
    bool Empty() const { return l > r; }
  };
  const ll base = vy0 - K;
  // Small shapes (most of them) keep their rows on the stack: no allocation per call.
  const std::size_t count = static_cast<std::size_t>(vy1 + K - base + 1);
  constexpr std::size_t kInline = 128;
  Span inlineRows[kInline];
  std::vector<Span> heapRows;
  Span* rows = inlineRows;
  if (count > kInline) {
    heapRows.assign(count, Span{1, 0});
    rows = heapRows.data();
  } else {
    std::fill(inlineRows, inlineRows + count, Span{1, 0});
  }
  for (ll y = std::max(base, fy0); y <= std::min(vy1 + K, fy1); ++y) {
    double lo, hi;
    if (!rowFn(static_cast<double>(y), lo, hi) || !(lo <= hi)) continue;
    const double l = std::ceil(lo - kEps), r = std::floor(hi + kEps);
    if (l > r) continue;
    rows[y - base] = Span{ClampToLL(l, -M, width - 1 + M), ClampToLL(r, -M, width - 1 + M)};
  }
  for (ll y = vy0; y <= vy1; ++y) {
    const Span f = rows[y - base];
    if (fill && !f.Empty()) span(y, f.l, f.r, false);
    if (!rim) continue;
    // Dilation by a disc of radius ko, so that wide outlines stay round.
    Span outer{1, 0};
    for (ll j = -ko; j <= ko; ++j) {
      const Span s = rows[y + j - base];
      if (s.Empty()) continue;
      const ll d = DiscHalfWidth(ko, j);
      if (outer.Empty()) {
        outer = Span{s.l - d, s.r + d};
      } else {
        outer.l = std::min(outer.l, s.l - d);
        outer.r = std::max(outer.r, s.r + d);
      }
    }
    if (outer.Empty()) continue;
    // Erosion by a disc of radius n: what stays inside the rim.
    Span inner{-(ll(1) << 62), ll(1) << 62};
    for (ll j = -n; j <= n && !inner.Empty(); ++j) {
      const Span s = rows[y + j - base];
      if (s.Empty()) {
        inner = Span{1, 0};
        break;
      }
      const ll d = DiscHalfWidth(n, j);
      inner.l = std::max(inner.l, s.l + d);
      inner.r = std::min(inner.r, s.r - d);
    }
    if (inner.Empty()) {
      span(y, outer.l, outer.r, true);
    } else {
      span(y, outer.l, inner.l - 1, true);
      span(y, inner.r + 1, outer.r, true);
    }
  }
}

template <class SpanFn>
void CanvasRaster::CapsuleSpans(double ax, double ay, double bx, double by, double r, ll ylo, ll yhi, SpanFn span) {
  const double dx = bx - ax, dy = by - ay;
  const double L2 = dx * dx + dy * dy;
  const double len = std::sqrt(L2);
  const double r2 = r * r;
  const ll y0 = std::max<ll>(static_cast<ll>(std::ceil(std::min(ay, by) - r - kEps)), ylo);
  const ll y1 = std::min<ll>(static_cast<ll>(std::floor(std::max(ay, by) + r + kEps)), yhi);
  for (ll yi = y0; yi <= y1; ++yi) {
    const double y = static_cast<double>(yi);
    double lo = INFINITY, hi = -INFINITY;
    auto disc = [&](double cx, double cy) {
      const double d = y - cy;
      const double s = r2 - d * d;
      if (s < -kEps) return;
      const double h = std::sqrt(std::max(s, 0.0));
      lo = std::min(lo, cx - h);
      hi = std::max(hi, cx + h);
    };
    disc(ax, ay);
    disc(bx, by);
    if (L2 > 0) {
      // The rectangle part: |cross(D, P - A)| <= r |D| and 0 <= dot(D, P - A) <= |D|^2,
      // both linear in x on this row.
      double rl = -INFINITY, rh = INFINITY;
      bool ok = true;
      auto constrain = [&](double coef, double c0, double lower, double upper) {
        // lower <= coef * x + c0 <= upper
        if (coef == 0.0) {
          if (c0 < lower || c0 > upper) ok = false;
          return;
        }
        double u = (lower - c0) / coef, v = (upper - c0) / coef;
        if (u > v) std::swap(u, v);
        rl = std::max(rl, u);
        rh = std::min(rh, v);
      };
      const double tol = kEps * len;
      // cross = dx (y - ay) - dy (x - ax) = -dy x + (dx (y - ay) + dy ax)
      constrain(-dy, dx * (y - ay) + dy * ax, -r * len - tol, r * len + tol);
      // dot = dx (x - ax) + dy (y - ay) = dx x + (dy (y - ay) - dx ax)
      constrain(dx, dy * (y - ay) - dx * ax, -tol, L2 + tol);
      if (ok && rl <= rh) {
        lo = std::min(lo, rl);
        hi = std::max(hi, rh);
      }
    }
    if (lo <= hi) {
      const double l = std::ceil(lo - kEps), h = std::floor(hi + kEps);
      if (l <= h) span(yi, l, h);
    }
  }
}

}  // namespace hm
