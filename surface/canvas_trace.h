#pragma once
// A trace of the drawing calls made on one canvas, written as they happen and read back
// to be drawn again: into a Canvas, or through another drawing system for comparison.
//
// The format is text, one call a line, fields separated by single spaces. Numbers are as
// the call got them (shortest form that reads back to the same double); colours are six
// hexadecimal digits RRGGBB; pen widths are whole numbers. The first line is the header.
//
//   hollowmere-canvas-trace 1
//   size W H                            the canvas was resized (cleared) to W x H
//   cls                                 Cls
//   line X1 Y1 X2 Y2 RGB W              Line with DrawWidth W
//   box X1 Y1 X2 Y2 RGB W FILL          Box with DrawWidth W and FillColor FILL
//   circle X Y R ASPECT RGB W FILL      Circle with DrawWidth W and FillColor FILL
//   pset X Y RGB W                      PSet with DrawWidth W
//   setpixel X Y RGB                    SetPixel
//   polygon MODE PW PRGB BRGB N X1 Y1 .. XN YN   MODE a (alternate) or w (winding)
//   chord L T R B XR1 YR1 XR2 YR2 PW PRGB BRGB
//   blit X Y W H SX SY OP SRCW SRCH SELF         OP c (copy), a (and) or x (xor); SELF 1
//                                                when the source is the canvas itself
//   stretch X Y W H SX SY SW SH OP SRCW SRCH SELF
//   picture X Y W H SRCW SRCH           PaintPicture
//   sprite X Y W H CX CY MIRRORED BGW BGH WORKW WORKH CELLSW CELLSH MASKW MASKH
//                                       MaskedSpriteFrom (MIRRORED 0 or 1) with the sizes
//                                       of its background, work, cells and mask canvases
//
// A source canvas other than the canvas itself is not in the trace, only its size: a
// replay draws from a black canvas of that size (and a sprite composes in a work canvas of
// the recorded size kept by the replay).
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "surface/canvas.h"

namespace hm {

// Writes each call of the canvas it records to the stream (see Canvas::RecordTo).
class CanvasTraceWriter {
 public:
  // Writes the header and the canvas's current size.
  CanvasTraceWriter(std::ostream& out, const Canvas& canvas);

  void Size(int w, int h);
  void Cls();
  void Line(double x1, double y1, double x2, double y2, Colour c, int width);
  void Box(double x1, double y1, double x2, double y2, Colour c, int width, Colour fill);
  void Circle(double x, double y, double r, double aspect, Colour c, int width, Colour fill);
  void PSet(double x, double y, Colour c, int width);
  void SetPixel(int x, int y, Colour c);
  void Polygon(std::span<const IntPoint> points, const Pen& pen, const Brush& brush, PolyFillMode mode);
  void Chord(const int (&box)[8], const Pen& pen, const Brush& brush);
  void Blit(const int (&args)[6], RasterOp op, const Canvas& src, bool self);
  void Stretch(const int (&args)[8], RasterOp op, const Canvas& src, bool self);
  void Picture(double x, double y, double w, double h, const Canvas& src);
  void Sprite(const int (&args)[6], bool mirrored, const Canvas& background, const Canvas& work,
              const Canvas& cells, const Canvas& mask);

 private:
  std::ostream& out_;
};

// One call read back.
struct TraceCall {
  enum class Kind { Size, Cls, Line, Box, Circle, PSet, SetPixel, Polygon, Chord, Blit, Stretch, Picture,
                    Sprite };
  Kind kind = Kind::Cls;
  double v[8] = {};             // the numbers in the order of the line (colours aside)
  Colour colour, fill;          // the pen (or only) colour and the brush / fill colour
  int width = 1;                // DrawWidth or the pen's width
  PolyFillMode mode = PolyFillMode::Alternate;
  RasterOp op = RasterOp::SrcCopy;
  int srcW = 0, srcH = 0;       // the source's size (blits, pictures)
  bool self = false;            // the source is the canvas itself
  bool mirrored = false;        // a sprite's cell read right to left
  int workW = 0, workH = 0, cellsW = 0, cellsH = 0, maskW = 0, maskH = 0;  // a sprite's other canvases
  std::vector<IntPoint> points;  // polygon vertices
};

// The calls of a trace; false with a message naming the line when it cannot be read.
bool ReadCanvasTrace(std::istream& in, std::vector<TraceCall>& calls, std::string& error);

// Draws one call onto the canvas as the recorded canvas drew it. Sources other than the
// canvas itself come from `sources`, black canvases kept by size.
class TraceReplayer {
 public:
  void Draw(const TraceCall& call, Canvas& canvas);

 private:
  const Canvas& Source(int w, int h);
  Canvas& Work(int w, int h);
  std::deque<Canvas> sources_, works_;  // a deque: references stay valid as it grows
};

}  // namespace hm
