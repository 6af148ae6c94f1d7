/*
 * Writes each canvas call as one text line, and reads such lines back into TraceCall records that
 * TraceReplayer draws onto a Canvas. ParseCall reads, for each call word, the same fields in the
 * same order as the matching writer method writes them, so a change to one side needs the same
 * change to the other. ReadCanvasTrace checks the header, then parses each non-blank line through
 * Fields, whose first failed read makes the line fail. On replay, source canvases are known only
 * by size: Source and Work hand back one canvas per distinct size, created on first use and reused
 * after.
 */
#include "surface/canvas_trace.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

namespace hm {
namespace {

// ReadCanvasTrace compares the whole first line with this text, version number included, so any
// other header is refused.
constexpr const char* kHeader = "hollowmere-canvas-trace 1";

// The shortest text that reads back as the same double.
std::string Num(double v) {
  char buf[32];
  // to_chars with no format or precision gives the shortest form that from_chars reads back to the
  // same double, which is what Fields::Number parses.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Rgb(Colour c) {
  char buf[8];
  // Two lower-case hex digits per byte, red first: r 255, g 128, b 0 gives ff8000; the buffer
  // holds the six digits and the terminating NUL.
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Any op other than SrcAnd or SrcInvert is written as c, which OpFromLetter reads back as SrcCopy.
char OpLetter(RasterOp op) { return op == RasterOp::SrcAnd ? 'a' : op == RasterOp::SrcInvert ? 'x' : 'c'; }

}  // namespace

CanvasTraceWriter::CanvasTraceWriter(std::ostream& out, const Canvas& canvas) : out_(out) {
  out_ << kHeader << '\n';
  // The size line follows the header, so a replay resizes its canvas to the recorded one before
  // any drawing.
  Size(canvas.Width(), canvas.Height());
}

void CanvasTraceWriter::Size(int w, int h) { out_ << "size " << w << ' ' << h << '\n'; }
void CanvasTraceWriter::Cls() { out_ << "cls\n"; }

void CanvasTraceWriter::Line(double x1, double y1, double x2, double y2, Colour c, int width) {
  out_ << "line " << Num(x1) << ' ' << Num(y1) << ' ' << Num(x2) << ' ' << Num(y2) << ' ' << Rgb(c) << ' ' << width
       << '\n';
}

void CanvasTraceWriter::Box(double x1, double y1, double x2, double y2, Colour c, int width, Colour fill) {
  out_ << "box " << Num(x1) << ' ' << Num(y1) << ' ' << Num(x2) << ' ' << Num(y2) << ' ' << Rgb(c) << ' ' << width
       << ' ' << Rgb(fill) << '\n';
}

void CanvasTraceWriter::Circle(double x, double y, double r, double aspect, Colour c, int width, Colour fill) {
  out_ << "circle " << Num(x) << ' ' << Num(y) << ' ' << Num(r) << ' ' << Num(aspect) << ' ' << Rgb(c) << ' '
       << width << ' ' << Rgb(fill) << '\n';
}

void CanvasTraceWriter::PSet(double x, double y, Colour c, int width) {
  out_ << "pset " << Num(x) << ' ' << Num(y) << ' ' << Rgb(c) << ' ' << width << '\n';
}

void CanvasTraceWriter::SetPixel(int x, int y, Colour c) { out_ << "setpixel " << x << ' ' << y << ' ' << Rgb(c) << '\n'; }

void CanvasTraceWriter::Polygon(std::span<const IntPoint> points, const Pen& pen, const Brush& brush,
                                PolyFillMode mode) {
  // The point count comes before the coordinates so the reader knows how many pairs to take.
  out_ << "polygon " << (mode == PolyFillMode::Winding ? 'w' : 'a') << ' ' << pen.width << ' ' << Rgb(pen.colour)
       << ' ' << Rgb(brush.colour) << ' ' << points.size();
  for (const IntPoint& p : points) out_ << ' ' << p.x << ' ' << p.y;
  out_ << '\n';
}

void CanvasTraceWriter::Chord(const int (&box)[8], const Pen& pen, const Brush& brush) {
  out_ << "chord";
  for (int v : box) out_ << ' ' << v;
  out_ << ' ' << pen.width << ' ' << Rgb(pen.colour) << ' ' << Rgb(brush.colour) << '\n';
}

void CanvasTraceWriter::Blit(const int (&a)[6], RasterOp op, const Canvas& src, bool self) {
  out_ << "blit";
  for (int v : a) out_ << ' ' << v;
  // Only the source's size is written, with 1 when the source is the recorded canvas itself; the
  // replay rebuilds a source from that size or uses its own canvas.
  out_ << ' ' << OpLetter(op) << ' ' << src.Width() << ' ' << src.Height() << ' ' << (self ? 1 : 0) << '\n';
}

void CanvasTraceWriter::Stretch(const int (&a)[8], RasterOp op, const Canvas& src, bool self) {
  out_ << "stretch";
  for (int v : a) out_ << ' ' << v;
  out_ << ' ' << OpLetter(op) << ' ' << src.Width() << ' ' << src.Height() << ' ' << (self ? 1 : 0) << '\n';
}

void CanvasTraceWriter::Picture(double x, double y, double w, double h, const Canvas& src) {
  out_ << "picture " << Num(x) << ' ' << Num(y) << ' ' << Num(w) << ' ' << Num(h) << ' ' << src.Width() << ' '
       << src.Height() << '\n';
}

void CanvasTraceWriter::Sprite(const int (&a)[6], bool mirrored, const Canvas& background, const Canvas& work,
                               const Canvas& cells, const Canvas& mask) {
  out_ << "sprite";
  for (int v : a) out_ << ' ' << v;
  out_ << ' ' << (mirrored ? 1 : 0);
  // Sizes follow in background, work, cells, mask order, read back into srcW/srcH, workW/workH,
  // cellsW/cellsH and maskW/maskH.
  for (const Canvas* c : {&background, &work, &cells, &mask}) out_ << ' ' << c->Width() << ' ' << c->Height();
  out_ << '\n';
}

namespace {

// Reads the fields of one line in order; any failure sticks.
class Fields {
 public:
  explicit Fields(const std::string& line) : in_(line) {}
  Fields& Number(double& v) {
    std::string s;
    if (!(in_ >> s)) return Fail();
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole token must parse, so 1.5x fails rather than yielding 1.5.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return Fail();
    return *this;
  }
  Fields& Int(int& v) {
    double d;
    Number(d);
    // Integers arrive through Number, so 3 and 1e2 are accepted as 3 and 100 while 2.5 fails;
    // after a failure v is left untouched.
    if (ok_ && (d != static_cast<int>(d))) return Fail();
    if (ok_) v = static_cast<int>(d);
    return *this;
  }
  Fields& Rgb(Colour& c) {
    std::string s;
    if (!(in_ >> s) || s.size() != 6) return Fail();
    unsigned v = 0;
    // Exactly six characters, all consumed by a base-16 parse; ff8000 gives v = 0xff8000, split
    // into r 255, g 128, b 0.
    const auto r = std::from_chars(s.data(), s.data() + 6, v, 16);
    if (r.ec != std::errc{} || r.ptr != s.data() + 6) return Fail();
    c = Colour{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    return *this;
  }
  Fields& Letter(char& c, const char* allowed) {
    std::string s;
    if (!(in_ >> s) || s.size() != 1 || std::string_view(allowed).find(s[0]) == std::string_view::npos) return Fail();
    c = s[0];
    return *this;
  }
  bool Done() {
    std::string rest;
    // True only when every read so far succeeded and nothing follows the last field, so a line
    // with an extra field fails.
    return ok_ && !(in_ >> rest);
  }

 private:
  Fields& Fail() {
    ok_ = false;
    return *this;
  }
  std::istringstream in_;
  bool ok_ = true;
};

RasterOp OpFromLetter(char c) { return c == 'a' ? RasterOp::SrcAnd : c == 'x' ? RasterOp::SrcInvert : RasterOp::SrcCopy; }

bool ParseCall(const std::string& line, TraceCall& t) {
  std::istringstream head(line);
  std::string word;
  head >> word;
  // Fields gets the line after the call word, so its first read is the first argument.
  Fields f(line.substr(std::min(line.size(), word.size())));
  using K = TraceCall::Kind;
  // self stays 0 for calls other than blit and stretch, giving them self false; n starts at 0 so a
  // failed count read sizes points to nothing.
  int self = 0, n = 0;
  char letter = 0;
  if (word == "size") {
    t.kind = K::Size;
    f.Number(t.v[0]).Number(t.v[1]);
  } else if (word == "cls") {
    t.kind = K::Cls;
  } else if (word == "line") {
    t.kind = K::Line;
    f.Number(t.v[0]).Number(t.v[1]).Number(t.v[2]).Number(t.v[3]).Rgb(t.colour).Int(t.width);
  } else if (word == "box") {
    t.kind = K::Box;
    f.Number(t.v[0]).Number(t.v[1]).Number(t.v[2]).Number(t.v[3]).Rgb(t.colour).Int(t.width).Rgb(t.fill);
  } else if (word == "circle") {
    t.kind = K::Circle;
    f.Number(t.v[0]).Number(t.v[1]).Number(t.v[2]).Number(t.v[3]).Rgb(t.colour).Int(t.width).Rgb(t.fill);
  } else if (word == "pset") {
    t.kind = K::PSet;
    f.Number(t.v[0]).Number(t.v[1]).Rgb(t.colour).Int(t.width);
  } else if (word == "setpixel") {
    t.kind = K::SetPixel;
    f.Number(t.v[0]).Number(t.v[1]).Rgb(t.colour);
  } else if (word == "polygon") {
    t.kind = K::Polygon;
    f.Letter(letter, "aw").Int(t.width).Rgb(t.colour).Rgb(t.fill).Int(n);
    // The count is bounded before it sizes the vector, and a count outside 0 to 1000000 refuses
    // the line at once.
    if (n < 0 || n > 1000000) return false;
    t.mode = letter == 'w' ? PolyFillMode::Winding : PolyFillMode::Alternate;
    t.points.resize(static_cast<std::size_t>(n));
    // Once any read fails the remaining points keep their defaults, and Done then reports the line
    // as bad.
    for (IntPoint& p : t.points) f.Int(p.x).Int(p.y);
  } else if (word == "chord") {
    t.kind = K::Chord;
    for (double& v : t.v) f.Number(v);
    f.Int(t.width).Rgb(t.colour).Rgb(t.fill);
  } else if (word == "blit") {
    t.kind = K::Blit;
    for (int i = 0; i < 6; ++i) f.Number(t.v[i]);
    f.Letter(letter, "cax").Int(t.srcW).Int(t.srcH).Int(self);
    t.op = OpFromLetter(letter);
  } else if (word == "stretch") {
    t.kind = K::Stretch;
    for (double& v : t.v) f.Number(v);
    f.Letter(letter, "cax").Int(t.srcW).Int(t.srcH).Int(self);
    t.op = OpFromLetter(letter);
  } else if (word == "picture") {
    t.kind = K::Picture;
    f.Number(t.v[0]).Number(t.v[1]).Number(t.v[2]).Number(t.v[3]).Int(t.srcW).Int(t.srcH);
  } else if (word == "sprite") {
    t.kind = K::Sprite;
    int mirrored = 0;
    for (int i = 0; i < 6; ++i) f.Number(t.v[i]);
    f.Int(mirrored).Int(t.srcW).Int(t.srcH).Int(t.workW).Int(t.workH).Int(t.cellsW).Int(t.cellsH).Int(t.maskW).Int(
        t.maskH);
    // self is true only for 1, but mirrored must be exactly 0 or 1 or the line is refused.
    if (mirrored != 0 && mirrored != 1) return false;
    t.mirrored = mirrored == 1;
  } else {
    return false;
  }
  t.self = self == 1;
  // Each recorded canvas side must be 0 to 32768; calls that record no canvas keep the 0 defaults
  // and pass.
  const auto fits = [](int w, int h) { return w >= 0 && h >= 0 && w <= 1 << 15 && h <= 1 << 15; };
  return f.Done() && fits(t.srcW, t.srcH) && fits(t.workW, t.workH) && fits(t.cellsW, t.cellsH) &&
         fits(t.maskW, t.maskH);
}

}  // namespace

bool ReadCanvasTrace(std::istream& in, std::vector<TraceCall>& calls, std::string& error) {
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    error = "line 1: not a canvas trace (want \"" + std::string(kHeader) + "\")";
    return false;
  }
  for (long number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    TraceCall t;
    if (!ParseCall(line, t)) {
      // The quoted text is cut to 80 characters; calls read before the bad line remain in calls.
      error = "line " + std::to_string(number) + ": cannot read \"" + line.substr(0, 80) + "\"";
      return false;
    }
    calls.push_back(std::move(t));
  }
  return true;
}

const Canvas& TraceReplayer::Source(int w, int h) {
  for (const Canvas& c : sources_)
    if (c.Width() == w && c.Height() == h) return c;
  sources_.emplace_back(w, h);
  return sources_.back();
}

Canvas& TraceReplayer::Work(int w, int h) {
  for (Canvas& c : works_)
    if (c.Width() == w && c.Height() == h) return c;
  // Work canvases live in their own deque, so a sprite's work canvas is never one of its sources
  // even when the sizes match.
  works_.emplace_back(w, h);
  return works_.back();
}

void TraceReplayer::Draw(const TraceCall& t, Canvas& c) {
  using K = TraceCall::Kind;
  const double* v = t.v;
  // Numbers stored as doubles are cut toward zero for calls taking ints: 2.9 becomes 2, -2.9
  // becomes -2.
  auto i = [&](int k) { return static_cast<int>(v[k]); };
  switch (t.kind) {
    case K::Size:
      c.Resize(i(0), i(1));
      break;
    case K::Cls:
      c.Cls();
      break;
    case K::Line:
      // DrawWidth and FillColor stay set on the canvas, so each call sets the value recorded with
      // it before drawing.
      c.DrawWidth = t.width;
      c.Line(v[0], v[1], v[2], v[3], t.colour);
      break;
    case K::Box:
      c.DrawWidth = t.width;
      c.FillColor = t.fill;
      c.Box(v[0], v[1], v[2], v[3], t.colour);
      break;
    case K::Circle:
      c.DrawWidth = t.width;
      c.FillColor = t.fill;
      // The aspect is fourth on the line but the last argument of Circle.
      c.Circle(v[0], v[1], v[2], t.colour, v[3]);
      break;
    case K::PSet:
      c.DrawWidth = t.width;
      c.PSet(v[0], v[1], t.colour);
      break;
    case K::SetPixel:
      c.SetPixel(i(0), i(1), t.colour);
      break;
    case K::Polygon:
      c.Polygon(t.points, Pen{t.width, t.colour}, Brush{t.fill}, t.mode);
      break;
    case K::Chord:
      c.Chord(i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7), Pen{t.width, t.colour}, Brush{t.fill});
      break;
    case K::Blit:
      c.BitBlt(i(0), i(1), i(2), i(3), t.self ? c : Source(t.srcW, t.srcH), i(4), i(5), t.op);
      break;
    case K::Stretch:
      c.StretchBlt(i(0), i(1), i(2), i(3), t.self ? c : Source(t.srcW, t.srcH), i(4), i(5), i(6), i(7), t.op);
      break;
    case K::Picture:
      c.PaintPicture(Source(t.srcW, t.srcH), v[0], v[1], v[2], v[3]);
      break;
    case K::Sprite:
      // Sources come from Source by size, so cells and mask of one size arrive as the same canvas.
      c.MaskedSpriteFrom(i(0), i(1), i(2), i(3), Source(t.srcW, t.srcH), Work(t.workW, t.workH),
                         Source(t.cellsW, t.cellsH), Source(t.maskW, t.maskH), i(4), i(5), t.mirrored);
      break;
  }
}

}  // namespace hm
