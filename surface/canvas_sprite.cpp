// MaskedSpriteFrom: the masked-sprite blit sequence as one pass over the cell.
#include <algorithm>
#include <cstdint>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"
#include "surface/raster.h"

namespace hm {
namespace {

using ll = long long;

// The half-open range [lo, hi) of cell offsets i in [0, n) for which origin + step * i lies
// within [0, limit).
struct Span {
  ll lo = 0, hi = 0;
  bool Has(ll i) const { return i >= lo && i < hi; }
  bool Covers(ll n) const { return lo <= 0 && hi >= n; }
};
Span Within(ll origin, ll step, ll limit, ll n) {
  ll lo, hi;
  if (step > 0) {
    lo = -origin, hi = limit - origin;
  } else {  // origin - i in [0, limit): i in (origin - limit, origin]
    lo = origin - limit + 1, hi = origin + 1;
  }
  lo = std::max<ll>(lo, 0), hi = std::min<ll>(hi, n);
  return {lo, std::max(lo, hi)};
}

}  // namespace

void Canvas::MaskedSpriteFrom(int x, int y, int w, int h, const Canvas& background, Canvas& work,
                              const Canvas& cells, const Canvas& mask, int cx, int cy, bool mirrored) {
  if (trace_.writer) trace_.writer->Sprite({x, y, w, h, cx, cy}, mirrored, background, work, cells, mask);
  const bool shared = &work == this || &work == &background || &work == &cells || &work == &mask ||
                      this == &background || this == &cells || this == &mask;
  if (w <= 0 || h <= 0 || shared) {
    // Canvases that overlap, or an empty cell (which a mirrored stretch still reaches):
    // the sequence itself.
    CanvasRaster::Blit(work, 0, 0, w, h, background, x, y, RasterOp::SrcCopy);
    const auto combine = [&](const Canvas& src, RasterOp op) {
      if (mirrored)
        CanvasRaster::Stretch(work, 0, 0, w, h, src, ll(cx) + w - 1, cy, -ll(w), h, op);
      else
        CanvasRaster::Blit(work, 0, 0, w, h, src, cx, cy, op);
    };
    combine(cells, RasterOp::SrcInvert);
    combine(mask, RasterOp::SrcAnd);
    combine(cells, RasterOp::SrcInvert);
    CanvasRaster::Blit(*this, x, y, w, h, work, 0, 0, RasterOp::SrcCopy);
    return;
  }

  // Offsets (i, j) into the cell, limited to the work canvas as every step of the sequence is.
  const ll n = std::min(w, work.width_), m = std::min(h, work.height_);
  // Where each step reaches: the background at (x + i, y + j), the cell and its mask at
  // (cx + i, cy + j) or mirrored (cx + w - 1 - i, cy + j), this canvas at (x + i, y + j).
  const ll cellX = mirrored ? ll(cx) + w - 1 : ll(cx), step = mirrored ? -1 : 1;
  const Span bgCols = Within(x, 1, background.width_, n), bgRows = Within(y, 1, background.height_, m);
  const Span cellCols = Within(cellX, step, cells.width_, n), cellRows = Within(cy, 1, cells.height_, m);
  const Span maskCols = Within(cellX, step, mask.width_, n), maskRows = Within(cy, 1, mask.height_, m);
  const Span outCols = Within(x, 1, width_, n), outRows = Within(y, 1, height_, m);

  const bool whole = bgCols.Covers(n) && bgRows.Covers(m) && cellCols.Covers(n) && cellRows.Covers(m) &&
                     maskCols.Covers(n) && maskRows.Covers(m) && outCols.Covers(n) && outRows.Covers(m);
  for (ll j = 0; j < m; ++j) {
    std::uint32_t* wrow = CanvasRaster::RowPtr(work, j);
    const std::uint32_t* bg = bgRows.Has(j) ? CanvasRaster::RowPtr(background, y + j) : nullptr;
    const std::uint32_t* cell = cellRows.Has(j) ? CanvasRaster::RowPtr(cells, cy + j) : nullptr;
    const std::uint32_t* mk = maskRows.Has(j) ? CanvasRaster::RowPtr(mask, cy + j) : nullptr;
    std::uint32_t* out = outRows.Has(j) ? CanvasRaster::RowPtr(*this, y + j) : nullptr;
    CanvasRaster::CheckInside(work, 0, j, n - 1, j);
    if (out && outCols.lo < outCols.hi)
      CanvasRaster::CheckInside(*this, x + outCols.lo, y + j, x + outCols.hi - 1, y + j);
    if (whole) {
      for (ll i = 0; i < n; ++i) {
        const std::uint32_t c = cell[cellX + step * i];
        const std::uint32_t v = ((bg[x + i] ^ c) & mk[cellX + step * i]) ^ c;
        wrow[i] = v;
        out[x + i] = v;
      }
      continue;
    }
    for (ll i = 0; i < n; ++i) {
      std::uint32_t v = wrow[i];
      if (bg && bgCols.Has(i)) v = bg[x + i];
      const bool inCell = cell && cellCols.Has(i);
      if (inCell) v ^= cell[cellX + step * i];
      if (mk && maskCols.Has(i)) v &= mk[cellX + step * i];
      if (inCell) v ^= cell[cellX + step * i];
      wrow[i] = v;
      if (out && outCols.Has(i)) out[x + i] = v;
    }
  }

  // The regions each step of the sequence records as changed.
  const auto record = [](Canvas& c, ll left, const Span& cols, ll top, const Span& rows) {
    if (cols.lo < cols.hi && rows.lo < rows.hi)
      c.dirty_.Add(int(left + cols.lo), int(top + rows.lo), int(left + cols.hi), int(top + rows.hi));
  };
  record(work, 0, bgCols, 0, bgRows);
  record(work, 0, cellCols, 0, cellRows);
  record(work, 0, maskCols, 0, maskRows);
  record(*this, x, outCols, y, outRows);
}

}  // namespace hm
