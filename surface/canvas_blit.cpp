// BitBlt, StretchBlt and PaintPicture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"
#include "surface/raster.h"

namespace hm {

using ll = long long;

namespace {

// OpCopy, OpAnd and OpXor are the policies for BlitRows and StretchRows, mapping SrcCopy, SrcAnd
// and SrcInvert. Row combines a run of n pixels, and Px combines one destination pixel with one
// source pixel.
struct OpCopy {
  // Rows of a few pixels (a flake's sprite) are copied in place: a library memcpy call costs
  // more than such a row, and under Wine it is a call into another DLL.
  static void Row(std::uint32_t* d, const std::uint32_t* s, ll n) {
    // Each case writes one pixel and falls through to the next lower index, so n = 3 writes d[2],
    // d[1], d[0]. Runs longer than 8 go to memcpy.
    switch (n) {
      case 8: d[7] = s[7]; [[fallthrough]];
      case 7: d[6] = s[6]; [[fallthrough]];
      case 6: d[5] = s[5]; [[fallthrough]];
      case 5: d[4] = s[4]; [[fallthrough]];
      case 4: d[3] = s[3]; [[fallthrough]];
      case 3: d[2] = s[2]; [[fallthrough]];
      case 2: d[1] = s[1]; [[fallthrough]];
      case 1: d[0] = s[0]; [[fallthrough]];
      case 0: return;
      default: std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
    }
  }
  // The destination is ignored. StretchRows uses Px pixel by pixel because mapped source columns
  // need not be adjacent.
  static std::uint32_t Px(std::uint32_t, std::uint32_t s) { return s; }
};
struct OpAnd {
  static void Row(std::uint32_t* d, const std::uint32_t* s, ll n) {
    for (ll i = 0; i < n; ++i) d[i] &= s[i];
  }
  static std::uint32_t Px(std::uint32_t d, std::uint32_t s) { return d & s; }
};
struct OpXor {
  static void Row(std::uint32_t* d, const std::uint32_t* s, ll n) {
    for (ll i = 0; i < n; ++i) d[i] ^= s[i];
  }
  static std::uint32_t Px(std::uint32_t d, std::uint32_t s) { return d ^ s; }
};

template <class Op>
void BlitRows(std::uint32_t* d, ll dstride, const std::uint32_t* s, ll sstride, ll w, ll h) {
  // The destination stride is always the destination width. The source stride is the source width,
  // or w when Blit reads from its packed temporary copy.
  for (ll y = 0; y < h; ++y) Op::Row(d + y * dstride, s + y * sstride, w);
}

template <class Op>
void StretchRows(std::uint32_t* d, ll dstride, const std::uint32_t* s, ll sstride, const ll* rowmap, ll h,
                 const ll* colmap, ll w) {
  for (ll y = 0; y < h; ++y) {
    // A row that MapAxis marked -1 is left untouched, and so is each column marked -1.
    if (rowmap[y] < 0) continue;
    std::uint32_t* drow = d + y * dstride;
    const std::uint32_t* srow = s + rowmap[y] * sstride;
    for (ll x = 0; x < w; ++x) {
      const ll c = colmap[x];
      if (c >= 0) drow[x] = Op::Px(drow[x], srow[c]);
    }
  }
}

// For each destination pixel from lo to hi (inclusive, already clipped), the source
// pixel it shows, or -1 outside the source. The destination extent starts at d0 and runs
// |dn| pixels right (dn > 0) or left (dn < 0); the source starts at s0 and runs |sn|
// pixels the same way. Nearest neighbour: destination pixel i shows source pixel
// floor((i + 1/2) |sn| / |dn|).
void MapAxis(ll d0, ll dn, ll s0, ll sn, ll lo, ll hi, ll slimit, std::vector<ll>& out, ll& first, ll& last) {
  // out holds one entry per clipped destination pixel, indexed from lo.
  out.resize(static_cast<std::size_t>(hi - lo + 1));
  // The magnitudes are kept in __int128 so that (2i + 1) * asn cannot overflow. PaintPicture
  // passes extents as large as 2^60.
  const __int128 adn = dn > 0 ? dn : -dn, asn = sn > 0 ? sn : -sn;
  first = -1;
  last = -1;
  for (ll p = lo; p <= hi; ++p) {
    // With a negative extent, i counts leftward from d0, so d0 itself is always i = 0.
    const ll i = dn > 0 ? p - d0 : d0 - p;
    // With dn = 4 and sn = 2, off is 2/8, 6/8, 10/8, 14/8, which gives 0, 0, 1, 1, so each source
    // pixel shows twice. With dn = 2 and sn = 4, off is 1 and 3.
    const ll off = static_cast<ll>(((2 * static_cast<__int128>(i) + 1) * asn) / (2 * adn));
    // A negative sn reads the source backwards from s0, which mirrors the image.
    const ll s = sn > 0 ? s0 + off : s0 - off;
    if (s >= 0 && s < slimit) {
      out[p - lo] = s;
      // s moves monotonically with p, so the pixels that show source form one run from first to
      // last. Both stay -1 when no pixel does.
      if (first < 0) first = p;
      last = p;
    } else {
      out[p - lo] = -1;
    }
  }
}

}  // namespace

// Copies or combines a w by h block without scaling. Zero or negative sizes draw nothing.
void CanvasRaster::Blit(Canvas& d, ll x, ll y, ll w, ll h, const Canvas& s, ll sx, ll sy, RasterOp op) {
  if (w <= 0 || h <= 0) return;
  // Clip left and top against both canvases, then right and bottom.
  const ll cx = std::max<ll>({0, -x, -sx});
  x += cx;
  sx += cx;
  w -= cx;
  const ll cy = std::max<ll>({0, -y, -sy});
  y += cy;
  sy += cy;
  h -= cy;
  // The block may not pass the right or bottom edge of either canvas.
  w = std::min<ll>({w, d.width_ - x, s.width_ - sx});
  h = std::min<ll>({h, d.height_ - y, s.height_ - sy});
  if (w <= 0 || h <= 0) return;
  CheckInside(d, x, y, x + w - 1, y + h - 1);
  CheckInside(s, sx, sy, sx + w - 1, sy + h - 1);
  std::uint32_t* dp = RowPtr(d, y) + x;
  const std::uint32_t* sp = RowPtr(s, sy) + sx;
  ll sstride = s.width_;
  std::vector<std::uint32_t> temp;
  // The blocks of one canvas overlap only if they overlap on both axes. Without the copy, the
  // row-by-row pass could read pixels it had already written, for example when moving a block
  // down.
  if (&s == &d && x < sx + w && sx < x + w && y < sy + h && sy < y + h) {
    // Overlapping blocks of one canvas: read the source before writing.
    temp.resize(static_cast<std::size_t>(w * h));
    for (ll r = 0; r < h; ++r) std::memcpy(temp.data() + r * w, sp + r * sstride, static_cast<std::size_t>(w) * 4);
    sp = temp.data();
    sstride = w;
  }
  switch (op) {
    case RasterOp::SrcCopy: BlitRows<OpCopy>(dp, d.width_, sp, sstride, w, h); break;
    case RasterOp::SrcAnd: BlitRows<OpAnd>(dp, d.width_, sp, sstride, w, h); break;
    case RasterOp::SrcInvert: BlitRows<OpXor>(dp, d.width_, sp, sstride, w, h); break;
  }
  // The right and bottom ends given to Add are exclusive.
  d.dirty_.Add(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h));
}

void CanvasRaster::Stretch(Canvas& d, ll x, ll y, ll w, ll h, const Canvas& s, ll sx, ll sy, ll sw, ll sh,
                           RasterOp op) {
  // A zero extent draws nothing. Negative extents mirror the image.
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  // Equal positive sizes need no mapping, and Blit copies only the overlapping block instead of
  // the whole canvas.
  if (w == sw && h == sh && w > 0 && h > 0) {
    Blit(d, x, y, w, h, s, sx, sy, op);
    return;
  }
  if (d.width_ <= 0 || d.height_ <= 0 || s.width_ <= 0 || s.height_ <= 0) return;
  // The destination pixels, clipped.
  ll xlo = w > 0 ? x : x + w + 1, xhi = w > 0 ? x + w - 1 : x;
  ll ylo = h > 0 ? y : y + h + 1, yhi = h > 0 ? y + h - 1 : y;
  xlo = std::max<ll>(xlo, 0);
  ylo = std::max<ll>(ylo, 0);
  xhi = std::min<ll>(xhi, d.width_ - 1);
  yhi = std::min<ll>(yhi, d.height_ - 1);
  if (xlo > xhi || ylo > yhi) return;
  std::vector<ll> colmap, rowmap;
  ll cf, cl, rf, rl;
  MapAxis(x, w, sx, sw, xlo, xhi, s.width_, colmap, cf, cl);
  MapAxis(y, h, sy, sh, ylo, yhi, s.height_, rowmap, rf, rl);
  // No source pixel lands on the canvas.
  if (cf < 0 || rf < 0) return;
  const std::uint32_t* sp = s.pixels_.data();
  std::vector<std::uint32_t> copy;
  // The mapped source pixels may lie anywhere, so the whole pixel buffer is copied before any
  // writes.
  if (&s == &d) {
    copy = s.pixels_;
    sp = copy.data();
  }
  // Only the columns and rows that show some source pixel.
  const ll* cm = colmap.data() + (cf - xlo);
  const ll* rm = rowmap.data() + (rf - ylo);
  std::uint32_t* dp = RowPtr(d, rf) + cf;
  const ll cw = cl - cf + 1, rh = rl - rf + 1;
  CheckInside(d, cf, rf, cl, rl);
  switch (op) {
    case RasterOp::SrcCopy: StretchRows<OpCopy>(dp, d.width_, sp, s.width_, rm, rh, cm, cw); break;
    case RasterOp::SrcAnd: StretchRows<OpAnd>(dp, d.width_, sp, s.width_, rm, rh, cm, cw); break;
    case RasterOp::SrcInvert: StretchRows<OpXor>(dp, d.width_, sp, s.width_, rm, rh, cm, cw); break;
  }
  // cl and rl are inclusive, hence the + 1.
  d.dirty_.Add(static_cast<int>(cf), static_cast<int>(rf), static_cast<int>(cl + 1), static_cast<int>(rl + 1));
}

void Canvas::BitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, RasterOp op) {
  // Records the raw arguments before clipping, together with whether the source is this canvas.
  if (trace_.writer) trace_.writer->Blit({x, y, w, h, sx, sy}, op, src, &src == this);
  CanvasRaster::Blit(*this, x, y, w, h, src, sx, sy, op);
}

void Canvas::StretchBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, int sw, int sh,
                        RasterOp op) {
  if (trace_.writer) trace_.writer->Stretch({x, y, w, h, sx, sy, sw, sh}, op, src, &src == this);
  CanvasRaster::Stretch(*this, x, y, w, h, src, sx, sy, sw, sh, op);
}

void Canvas::PaintPicture(const Canvas& picture, double x, double y, double w, double h) {
  if (trace_.writer) trace_.writer->Picture(x, y, w, h, picture);
  double fx, fy, fw, fh;
  // A coordinate that Round rejects drops the whole call.
  if (!CanvasRaster::Round(x, fx) || !CanvasRaster::Round(y, fy) || !CanvasRaster::Round(w, fw) ||
      !CanvasRaster::Round(h, fh))
    return;
  // Clamping to plus or minus 2^60 keeps sums such as x + w within long long.
  const ll lim = ll(1) << 60;
  // Stretches the whole picture onto the given rectangle with SrcCopy.
  CanvasRaster::Stretch(*this, CanvasRaster::ClampToLL(fx, -lim, lim), CanvasRaster::ClampToLL(fy, -lim, lim),
                        CanvasRaster::ClampToLL(fw, -lim, lim), CanvasRaster::ClampToLL(fh, -lim, lim), picture, 0, 0,
                        picture.Width(), picture.Height(), RasterOp::SrcCopy);
}

void Canvas::Prefetch(int x, int y, int w, int h) const {
#if defined(__GNUC__)
  // Clips the rectangle to the canvas. right and bottom are the last pixels, inclusive.
  const int left = std::max(x, 0), right = std::min(x + w, width_) - 1;
  const int top = std::max(y, 0), bottom = std::min(y + h, height_) - 1;
  if (left > right || top > bottom) return;
  for (int row = top; row <= bottom; ++row) {
    const std::uint32_t* p = pixels_.data() + static_cast<std::size_t>(row) * width_;
    // Both ends: a few pixels can straddle two cache lines.
    __builtin_prefetch(p + left, 1);
    __builtin_prefetch(p + right, 1);
  }
#else
  (void)x, (void)y, (void)w, (void)h;
#endif
}

}  // namespace hm
