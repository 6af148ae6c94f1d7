// Replays a canvas trace (surface/canvas_trace.h) twice in one process: into a Canvas, and
// through GDI into a 32-bit DIB section, as a program drawing with GDI would. Prints the
// time each takes and, per kind of shape, how many of the pixels GDI paints the canvas
// paints the same (each shape drawn alone on a cleared surface in both).
//
//   gdi_replay TRACE [--rounds N] [--chord-box-grown] [--masks]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

using K = TraceCall::Kind;

// A DIB section selected into a memory DC: rows top-down, 0x00RRGGBB like the canvas.
struct Dib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr, old = nullptr;
  std::uint32_t* bits = nullptr;
  int w = 0, h = 0;
  // The bitmap is at least 1 x 1, but w and h keep the sizes as given. The negative height makes
  // the rows top-down, so pixel (x, y) is bits[y * w + x].
  Dib(int width, int height) : w(width), h(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = std::max(width, 1);
    bi.bmiHeader.biHeight = -std::max(height, 1);
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<std::uint32_t*>(p);
    old = static_cast<HBITMAP>(SelectObject(dc, bitmap));
    // The surface starts with every pixel zero.
    if (bits) std::memset(bits, 0, static_cast<std::size_t>(std::max(width, 1)) * std::max(height, 1) * 4);
  }
  // The original bitmap is put back before this one is deleted, because a bitmap still selected
  // into a DC is not freed.
  ~Dib() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
};

COLORREF Ref(Colour c) { return RGB(c.r, c.g, c.b); }

// Form-method coordinates as the canvas takes them: rounded half to even, far values
// brought within GDI's range along the segment.
bool ClipFar(double& x0, double& y0, double& x1, double& y1) {
  // This is Liang-Barsky clipping against the square -2^20..2^20. For example, x0 = -2000000, x1 =
  // 0, y = 0 gives dx = 2000000, q[0] = -951424 and t0 = 0.4757, so x0 becomes -1048576.
  constexpr double kFar = 1 << 20;
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 + kFar, kFar - x0, y0 + kFar, kFar - y0};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge and wholly outside it draws nothing.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  // When t0 > t1, the segment lies wholly outside the square.
  if (t0 > t1) return false;
  const double ox = x0, oy = y0;
  x0 = ox + t0 * dx, y0 = oy + t0 * dy;
  x1 = ox + t1 * dx, y1 = oy + t1 * dy;
  return true;
}
// Under the default rounding mode, nearbyint rounds halves to even: R(2.5) = 2 and R(3.5) = 4.
int R(double v) { return static_cast<int>(std::nearbyint(v)); }

// GDI drawing of trace calls, with the pen and brush kept until they change (as a
// program would keep them).
class GdiReplayer {
 public:
  explicit GdiReplayer(Dib& dib) : dib_(&dib) {}
  // Main sets this from --chord-box-grown before any replay starts.
  static inline bool chordBoxGrown = false;
  // Stock objects are selected first, so the pen and brush are no longer in the DC when they are
  // deleted.
  ~GdiReplayer() {
    SelectObject(dib_->dc, GetStockObject(BLACK_PEN));
    SelectObject(dib_->dc, GetStockObject(WHITE_BRUSH));
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
  }
  // The old DC gets stock objects back, so the cached pen and brush can be selected into the new
  // DC. This keeps the UsePen and UseBrush caches true for the new surface.
  void Retarget(Dib& dib) {
    SelectObject(dib_->dc, GetStockObject(BLACK_PEN));
    SelectObject(dib_->dc, GetStockObject(WHITE_BRUSH));
    dib_ = &dib;
    if (pen_) SelectObject(dib_->dc, pen_);
    if (brush_) SelectObject(dib_->dc, brush_);
  }

  void Draw(const TraceCall& t) {
    HDC dc = dib_->dc;
    const double* v = t.v;
    switch (t.kind) {
      case K::Size:
        break;  // the caller makes a new surface
      case K::Cls:
        // BLACKNESS sets the whole surface to zero.
        PatBlt(dc, 0, 0, dib_->w, dib_->h, BLACKNESS);
        break;
      case K::Line: {
        double x0 = v[0], y0 = v[1], x1 = v[2], y1 = v[3];
        // The sum is not finite whenever any coordinate is NaN or infinite. A line wholly outside
        // the far square draws nothing.
        if (!std::isfinite(x0 + y0 + x1 + y1) || !ClipFar(x0, y0, x1, y1)) break;
        const int a = R(x0), b = R(y0), c = R(x1), d = R(y1);
        UsePen(t.width, t.colour);
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        if (t.width <= 1) SetPixelV(dc, c, d, Ref(t.colour));  // the form's line ends on its last point
        break;
      }
      case K::Box: {
        UsePen(t.width, t.colour);
        UseBrush(t.fill);
        const int l = R(std::min(v[0], v[2])), r = R(std::max(v[0], v[2]));
        const int tp = R(std::min(v[1], v[3])), b = R(std::max(v[1], v[3]));
        // Rectangle leaves out the right and bottom edges, hence the + 1. With x from 10 to 20, it
        // paints columns 10 to 20.
        Rectangle(dc, l, tp, r + 1, b + 1);
        break;
      }
      case K::Circle: {
        int l, tp, r, b;
        if (!CircleBox(t, l, tp, r, b)) break;
        UsePen(t.width, t.colour);
        UseBrush(t.fill);
        Ellipse(dc, l, tp, r, b);
        break;
      }
      case K::PSet: {
        const int x = R(v[0]), y = R(v[1]);
        if (t.width <= 1) {
          SetPixelV(dc, x, y, Ref(t.colour));
        } else {
          UsePen(1, t.colour);
          UseBrush(t.colour);
          // A wide point is a filled circle whose diameter is the width. Width 5 at x = 10 gives a
          // box from 8 to 13, which paints columns 8 to 12.
          const int l = x - t.width / 2;
          Ellipse(dc, l, y - t.width / 2, l + t.width, y - t.width / 2 + t.width);
        }
        break;
      }
      case K::SetPixel:
        // SetPixel truncates its coordinates, where PSet rounds them.
        SetPixelV(dc, static_cast<int>(v[0]), static_cast<int>(v[1]), Ref(t.colour));
        break;
      case K::Polygon: {
        UsePen(t.width, t.colour);
        UseBrush(t.fill);
        SetPolyFillMode(dc, t.mode == PolyFillMode::Winding ? WINDING : ALTERNATE);
        // points_ is reused, so a polygon does not allocate once the vector is large enough.
        points_.resize(t.points.size());
        for (std::size_t i = 0; i < t.points.size(); ++i) points_[i] = POINT{t.points[i].x, t.points[i].y};
        Polygon(dc, points_.data(), static_cast<int>(points_.size()));
        break;
      }
      case K::Chord: {
        UsePen(t.width, t.colour);
        UseBrush(t.fill);
        // GDI leaves out the box's right and bottom edges; --chord-box-grown gives it the box
        // one pixel larger there, to see how much of the difference that is.
        const int grow = chordBoxGrown ? 1 : 0;
        Chord(dc, int(v[0]), int(v[1]), int(v[2]) + grow, int(v[3]) + grow, int(v[4]), int(v[5]), int(v[6]), int(v[7]));
        break;
      }
      case K::Blit:
        // A source DIB is only ever zeroed, never filled with the traced picture. Blits therefore
        // reproduce the cost of the copy, not its pixels.
        BitBlt(dc, int(v[0]), int(v[1]), int(v[2]), int(v[3]), t.self ? dc : Source(t.srcW, t.srcH), int(v[4]),
               int(v[5]), Rop(t.op));
        break;
      case K::Stretch:
        // COLORONCOLOR drops rows and columns instead of blending them.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, int(v[0]), int(v[1]), int(v[2]), int(v[3]), t.self ? dc : Source(t.srcW, t.srcH), int(v[4]),
                   int(v[5]), int(v[6]), int(v[7]), Rop(t.op));
        break;
      case K::Picture:
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, R(v[0]), R(v[1]), R(v[2]), R(v[3]), Source(t.srcW, t.srcH), 0, 0, t.srcW, t.srcH, SRCCOPY);
        break;
      case K::Sprite: {
        // As a GDI program draws a masked sprite: the background into a work bitmap, XOR the
        // cell, AND the mask, XOR the cell (mirrored by a negative source width), then the
        // work bitmap onto the window.
        const int x = int(v[0]), y = int(v[1]), w = int(v[2]), h = int(v[3]), cx = int(v[4]), cy = int(v[5]);
        // Work and source bitmaps are cached by size, so repeated sprites of one size reuse them.
        HDC work = Work(t.workW, t.workH);
        HDC cells = Source(t.cellsW, t.cellsH), mask = Source(t.maskW, t.maskH);
        BitBlt(work, 0, 0, w, h, Source(t.srcW, t.srcH), x, y, SRCCOPY);
        const auto combine = [&](HDC src, DWORD rop) {
          if (t.mirrored) {
            SetStretchBltMode(work, COLORONCOLOR);
            // Starting at the cell's last column with a width of -w reads the cell right to left.
            StretchBlt(work, 0, 0, w, h, src, cx + w - 1, cy, -w, h, rop);
          } else {
            BitBlt(work, 0, 0, w, h, src, cx, cy, rop);
          }
        };
        combine(cells, SRCINVERT);
        combine(mask, SRCAND);
        combine(cells, SRCINVERT);
        BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
        break;
      }
    }
  }

  // The box GDI's Ellipse takes for the canvas's Circle: x - a .. x + a + 1.
  static bool CircleBox(const TraceCall& t, int& l, int& tp, int& r, int& b) {
    // v holds the centre x and y, the radius, and the aspect. Below an aspect of 1, the radius is
    // the horizontal half-axis; otherwise it is the vertical one.
    const double* v = t.v;
    if (!std::isfinite(v[0] + v[1] + v[2] + v[3])) return false;
    const double rad = std::fabs(v[2]), aspect = std::fabs(v[3]);
    const double a = aspect < 1 ? rad : rad / aspect, bb = aspect < 1 ? rad * aspect : rad;
    if (a > 1 << 20 || bb > 1 << 20 || std::fabs(v[0]) > 1 << 20 || std::fabs(v[1]) > 1 << 20) return false;
    const int cx = R(v[0]), cy = R(v[1]);
    // These half-axes round halves up, unlike R. For example, radius 10 with aspect 2 gives a = 5
    // and bb = 10; centred on (50, 50), the box is 45..56 by 40..61.
    const int ai = static_cast<int>(std::floor(a + 0.5)), bi = static_cast<int>(std::floor(bb + 0.5));
    l = cx - ai, r = cx + ai + 1, tp = cy - bi, b = cy + bi + 1;
    return true;
  }

 private:
  static DWORD Rop(RasterOp op) {
    // Any operation other than SrcAnd or SrcInvert is drawn as SRCCOPY.
    return op == RasterOp::SrcAnd ? SRCAND : op == RasterOp::SrcInvert ? SRCINVERT : SRCCOPY;
  }
  void UsePen(int width, Colour c) {
    // Widths below 1 draw as 1. A new pen is made only when the width or colour changes, and it is
    // selected before the old one is deleted.
    const int w = std::max(width, 1);
    if (pen_ && penWidth_ == w && penColour_ == c) return;
    HPEN pen = CreatePen(PS_SOLID, w, Ref(c));
    SelectObject(dib_->dc, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen, penWidth_ = w, penColour_ = c;
  }
  void UseBrush(Colour c) {
    if (brush_ && brushColour_ == c) return;
    HBRUSH brush = CreateSolidBrush(Ref(c));
    SelectObject(dib_->dc, brush);
    if (brush_) DeleteObject(brush_);
    brush_ = brush, brushColour_ = c;
  }
  // One zeroed DIB per size, made on first use and kept for the replayer's lifetime.
  HDC Source(int w, int h) {
    auto& s = sources_[{w, h}];
    if (!s) s = std::make_unique<Dib>(w, h);
    return s->dc;
  }
  HDC Work(int w, int h) {
    auto& s = works_[{w, h}];
    if (!s) s = std::make_unique<Dib>(w, h);
    return s->dc;
  }

  // The surface being drawn on. It is not owned here; ReplayGdi and Main own it.
  Dib* dib_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  int penWidth_ = 0;
  Colour penColour_, brushColour_;
  std::vector<POINT> points_;
  std::map<std::pair<int, int>, std::unique_ptr<Dib>> sources_, works_;
};

// CPU seconds of this thread: the machine may be busy with other work.
double Now() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& f) {
    // FILETIME counts in 100-nanosecond units, hence the factor 1e-7.
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

// The size the trace starts with.
void FirstSize(const std::vector<TraceCall>& calls, int& w, int& h) {
  // This is 1 x 1 when the trace has no Size call. Otherwise the first Size call decides the size.
  w = h = 1;
  for (const TraceCall& t : calls)
    if (t.kind == K::Size) {
      w = static_cast<int>(t.v[0]), h = static_cast<int>(t.v[1]);
      return;
    }
}

// Only the drawing is timed, on a canvas the caller supplies.
double ReplayCanvas(const std::vector<TraceCall>& calls, Canvas& canvas) {
  TraceReplayer replayer;
  const double start = Now();
  for (const TraceCall& t : calls) replayer.Draw(t, canvas);
  return Now() - start;
}

double ReplayGdi(const std::vector<TraceCall>& calls, std::unique_ptr<Dib>& dib) {
  int w, h;
  FirstSize(calls, w, h);
  // The first DIB is made outside the timing. DIBs for later Size calls are made inside it, as a
  // program would have to.
  dib = std::make_unique<Dib>(w, h);
  GdiReplayer gdi(*dib);
  const double start = Now();
  for (const TraceCall& t : calls) {
    if (t.kind == K::Size) {
      auto next = std::make_unique<Dib>(static_cast<int>(t.v[0]), static_cast<int>(t.v[1]));
      // The replayer is retargeted before the old DIB is released, so it never selects objects
      // into a freed DC.
      gdi.Retarget(*next);
      dib = std::move(next);
      continue;
    }
    gdi.Draw(t);
  }
  // GdiFlush makes batched GDI calls finish before the time is read.
  GdiFlush();
  return Now() - start;
}

// Only these kinds are compared pixel by pixel; nullptr marks every other call.
const char* KindName(const TraceCall& t) {
  switch (t.kind) {
    case K::Circle: return "ellipse";
    case K::Chord: return "chord";
    case K::Polygon: return "polygon";
    case K::Line: return t.width > 1 ? "wide line" : "thin line";
    default: return nullptr;
  }
}

// The kind a call is timed under.
std::string TimingKind(const TraceCall& t) {
  // Size calls get the empty kind, so every per-kind subset below keeps them.
  if (const char* k = KindName(t)) return k;
  switch (t.kind) {
    case K::Blit:
    case K::Stretch:
    case K::Picture: return "blit";
    case K::Sprite: return "sprite";
    case K::Size: return "";
    default: return "other";
  }
}

// The pixels a shape can reach, on a w x h surface; false when none.
bool Reach(const TraceCall& t, int w, int h, int& l, int& tp, int& r, int& b) {
  // The reach is the shape's box widened by the pen width plus 2 and clamped to the surface. For a
  // width-3 line from (10, 10) to (20, 30) on a 100 x 100 surface, that gives 5..25 by 5..35.
  const int m = std::max(t.width, 1) + 2;
  double x0, y0, x1, y1;
  switch (t.kind) {
    case K::Line: {
      double a = t.v[0], bb = t.v[1], c = t.v[2], d = t.v[3];
      if (!std::isfinite(a + bb + c + d) || !ClipFar(a, bb, c, d)) return false;
      x0 = std::min(a, c), x1 = std::max(a, c), y0 = std::min(bb, d), y1 = std::max(bb, d);
      break;
    }
    case K::Circle: {
      int il, it, ir, ib;
      if (!GdiReplayer::CircleBox(t, il, it, ir, ib)) return false;
      x0 = il, y0 = it, x1 = ir, y1 = ib;
      break;
    }
    case K::Chord:
      // A chord's reach comes from its box corners alone, not from its two radial points.
      x0 = std::min(t.v[0], t.v[2]), x1 = std::max(t.v[0], t.v[2]);
      y0 = std::min(t.v[1], t.v[3]), y1 = std::max(t.v[1], t.v[3]);
      break;
    case K::Polygon:
      if (t.points.empty()) return false;
      x0 = x1 = t.points[0].x, y0 = y1 = t.points[0].y;
      for (const IntPoint& p : t.points) {
        x0 = std::min<double>(x0, p.x), x1 = std::max<double>(x1, p.x);
        y0 = std::min<double>(y0, p.y), y1 = std::max<double>(y1, p.y);
      }
      break;
    default:
      return false;
  }
  l = static_cast<int>(std::max(0.0, std::floor(x0) - m));
  tp = static_cast<int>(std::max(0.0, std::floor(y0) - m));
  r = static_cast<int>(std::min<double>(w - 1, std::ceil(x1) + m));
  b = static_cast<int>(std::min<double>(h - 1, std::ceil(y1) + m));
  // This is false when the clamped box is empty, for example for a shape wholly right of the
  // surface, where l exceeds w - 1.
  return l <= r && tp <= b;
}

struct Agreement {
  long calls = 0;
  // Pixel counts are kept as doubles, so large traces do not overflow them.
  double gdiPixels = 0, same = 0, canvasOnly = 0;
};

int Main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gdi_replay TRACE [--rounds N] [--chord-box-grown] [--masks]\n");
    return 2;
  }
  int rounds = 3;
  bool masks = false;  // print each shape's pixels: '#' both, 'g' GDI only, 'c' canvas only
  for (int i = 2; i < argc; ++i) {
    // Rounds is at least 1, so a non-numeric count gives 1. Unknown arguments are ignored.
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--chord-box-grown") == 0) GdiReplayer::chordBoxGrown = true;
    else if (std::strcmp(argv[i], "--masks") == 0) masks = true;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<TraceCall> calls;
  std::string error;
  if (!in || !ReadCanvasTrace(in, calls, error)) {
    // When the file opened but did not parse, the reader's error text is printed.
    std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot read");
    return 1;
  }
  int w, h;
  FirstSize(calls, w, h);

  // Time: the best of a few rounds of each, alternating.
  double canvasBest = 1e30, gdiBest = 1e30;
  Canvas canvas;
  std::unique_ptr<Dib> dib;
  // Each round runs the canvas and then GDI, and keeps the best time of each. After the loop,
  // canvas and dib hold the last round's pictures for the whole-picture comparison.
  for (int i = 0; i < rounds; ++i) {
    canvas = Canvas();
    canvasBest = std::min(canvasBest, ReplayCanvas(calls, canvas));
    gdiBest = std::min(gdiBest, ReplayGdi(calls, dib));
  }
  // Each kind alone (the size calls kept), for where the time goes.
  struct Split {
    long calls = 0;
    double canvas = 1e30, gdi = 1e30;
  };
  std::map<std::string, Split> split;
  for (const char* k : {"ellipse", "chord", "polygon", "wide line", "thin line", "blit", "sprite", "other"}) {
    std::vector<TraceCall> only;
    for (const TraceCall& t : calls) {
      const std::string kind = TimingKind(t);
      // A subset is that kind's calls plus every Size call. Kinds that have no calls are skipped.
      if (kind.empty() || kind == k) only.push_back(t);
      if (kind == k) ++split[k].calls;
    }
    if (split[k].calls == 0) continue;
    std::unique_ptr<Dib> d;
    for (int i = 0; i < rounds; ++i) {
      Canvas c;
      split[k].canvas = std::min(split[k].canvas, ReplayCanvas(only, c));
      split[k].gdi = std::min(split[k].gdi, ReplayGdi(only, d));
    }
  }

  long equal = 0;
  // The pictures are compared only when the final sizes match. The DIB's top byte is masked off
  // before comparing.
  const bool sameSize = canvas.Width() == dib->w && canvas.Height() == dib->h;
  if (sameSize)
    for (long i = 0; i < long(dib->w) * dib->h; ++i) equal += canvas.Pixels()[i] == (dib->bits[i] & 0xFFFFFFu);

  // Agreement: each shape alone, in a pen and a brush colour of its own, on black.
  Canvas shapeCanvas(w, h);
  const Canvas black(w, h);
  Dib shapeDib(w, h);
  GdiReplayer gdi(shapeDib);
  TraceReplayer replayer;
  std::map<std::string, Agreement> kinds;
  // Each call is copied so that its colours can be set to a red pen and a green fill. That way
  // every painted pixel is non-zero on the black ground.
  for (TraceCall t : calls) {
    const char* kind = KindName(t);
    int l, tp, r, b;
    if (!kind || !Reach(t, w, h, l, tp, r, b)) continue;
    t.colour = Colour{255, 0, 0};
    t.fill = Colour{0, 255, 0};
    // The canvas is cleared by copying the region from black.
    shapeCanvas.BitBlt(l, tp, r - l + 1, b - tp + 1, black, l, tp, RasterOp::SrcCopy);
    PatBlt(shapeDib.dc, l, tp, r - l + 1, b - tp + 1, BLACKNESS);
    replayer.Draw(t, shapeCanvas);
    gdi.Draw(t);
    GdiFlush();
    Agreement& a = kinds[kind];
    ++a.calls;
    if (masks) {
      std::printf("%s (%d, %d):\n", kind, l, tp);
      for (int y = tp; y <= b; ++y) {
        for (int x = l; x <= r; ++x) {
          const bool g = (shapeDib.bits[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu) != 0;
          const bool c = shapeCanvas.Row(y)[x] != 0;
          std::putchar(g && c ? '#' : g ? 'g' : c ? 'c' : '.');
        }
        std::putchar('\n');
      }
    }
    // gdiPixels counts pixels GDI painted, and same counts those where the canvas has the
    // identical colour. canvasOnly counts pixels only the canvas painted. Pixels both painted in
    // different colours add only to gdiPixels.
    for (int y = tp; y <= b; ++y) {
      const std::uint32_t* c = shapeCanvas.Row(y);
      const std::uint32_t* g = shapeDib.bits + static_cast<std::size_t>(y) * w;
      for (int x = l; x <= r; ++x) {
        const std::uint32_t gp = g[x] & 0xFFFFFFu;
        if (gp != 0) {
          a.gdiPixels += 1;
          a.same += c[x] == gp;
        } else if (c[x] != 0) {
          a.canvasOnly += 1;
        }
      }
    }
  }

  std::printf("trace %s: %zu calls, %d x %d\n", argv[1], calls.size(), w, h);
  std::printf("%-22s %12s\n", "replay (best of rounds)", "cpu_ms");
  std::printf("%-22s %12.2f\n", "canvas", canvasBest * 1e3);
  std::printf("%-22s %12.2f\n", "gdi (dib section)", gdiBest * 1e3);
  // The ratio prints as 0 when the canvas time is 0.
  std::printf("%-22s %12.2f\n", "gdi / canvas", canvasBest > 0 ? gdiBest / canvasBest : 0.0);
  std::printf("%-10s %9s %10s %10s %8s\n", "kind", "calls", "canvas_ms", "gdi_ms", "ratio");
  // The map lists the kinds in alphabetical order.
  for (const auto& [k, v] : split)
    if (v.calls > 0)
      std::printf("%-10s %9ld %10.0f %10.0f %8.2f\n", k.c_str(), v.calls, v.canvas * 1e3, v.gdi * 1e3,
                  v.canvas > 0 ? v.gdi / v.canvas : 0.0);
  if (sameSize)
    std::printf("whole picture: %.3f %% of pixels equal\n", 100.0 * equal / (double(dib->w) * dib->h));
  std::printf("%-10s %9s %12s %9s %12s\n", "kind", "shapes", "gdi_pixels", "same_%", "canvas_only_%");
  for (const char* k : {"ellipse", "chord", "polygon", "wide line", "thin line"}) {
    const Agreement& a = kinds[k];
    // A kind with no GDI pixels shows 100 % same and 0 % canvas only.
    std::printf("%-10s %9ld %12.0f %9.3f %12.3f\n", k, a.calls, a.gdiPixels,
                a.gdiPixels > 0 ? 100.0 * a.same / a.gdiPixels : 100.0,
                a.gdiPixels > 0 ? 100.0 * a.canvasOnly / a.gdiPixels : 0.0);
  }
  return 0;
}

}  // namespace
}  // namespace hm

int main(int argc, char** argv) { return hm::Main(argc, argv); }
