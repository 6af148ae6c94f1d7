#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "surface/colour.h"
#include "surface/dirty_region.h"

namespace hm {

class CanvasTraceWriter;

enum class RasterOp { SrcCopy, SrcAnd, SrcInvert };

// How Polygon decides what is inside: GDI's ALTERNATE (even-odd, its default) or WINDING.
enum class PolyFillMode { Alternate, Winding };

struct IntPoint {
  int x = 0, y = 0;
};

// A solid pen (outline) and a solid brush (fill) for Polygon and Chord. A pen width of 0
// or 1 is the one-pixel cosmetic pen.
struct Pen {
  int width = 1;
  Colour colour;
};
struct Brush {
  Colour colour;
};

// A 32-bit pixel grid, origin top left, y downwards, background black. It is every
// drawing target of the program: the saver window's image, the work buffer, the
// screen copy, the sprite sheets and their masks.
//
// Rasterisation is aliased like GDI's: no blending, so GetPixel of a painted pixel
// returns exactly the colour painted. Coordinates may be fractional or far off the
// canvas; everything clips. Pixels are stored as 0x00RRGGBB (the memory order of a
// 32-bit device-independent bitmap), so a host can present rows straight from Pixels().
//
// Rasterisation rules:
// - Fractional coordinates of the form methods are rounded to whole pixels, halves to
//   even. Non-finite coordinates (NaN, infinity) make the call paint nothing.
// - A pixel (x, y) is the unit square around the point (x, y); a shape paints the pixels
//   whose centres it covers.
// - Width 1 lines are Bresenham lines including both end points. A wider pen (width w)
//   paints the pixels within w / 2 of the segment (round ends); for an even width the
//   segment is shifted half a pixel up and left, so a horizontal line w = 2 is exactly
//   2 rows high (the row of the line and the one above) and a PSet dot is w across.
// - Box: the border band is w wide and centred on the box edges the same way (columns
//   x - w/2 .. x - w/2 + w - 1 for an edge at x); the box from (x1, y1) to (x2, y2)
//   includes both corners.
// - Circle covers the pixel centres inside the ellipse with semi-axes a + 1/2, b + 1/2
//   (a, b the semi-axes of the call; like GDI's Ellipse over x - a .. x + a + 1): leftmost
//   pixel x - a, rightmost x + a, top y - b, bottom y + b (a, b rounded to the nearest,
//   halves up, where fractional). The outline is the rim of that set, DrawWidth pixels thick
//   ((w - 1) / 2 outside the set, the rest inside), the fill everything within.
// - Chord (l, t, r, b): the ellipse with centre ((l + r) / 2, (t + b) / 2) and semi-axes
//   |r - l| / 2, |b - t| / 2 exactly, so that it passes through both ends of a diameter of
//   the box (a leaf's circles pass through the leaf's two ends). The brush fills the pixel
//   centres inside the ellipse on the arc's side of the chord (on the chord included);
//   the pen then draws the outline as a path, like GDI: the arc from the first radial
//   point's ray to the second's, then the straight chord back, with both ends rounded to
//   pixels. A path never breaks up however thin the segment is.
// - Polygon: the brush fills the pixel centres inside by the fill mode; the pen then
//   draws every edge as a line (the closing edge included).
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // New size, cleared to black; the whole canvas counts as changed.
  void Resize(int width, int height);

  // Drawing state of the form graphics methods.
  int DrawWidth = 1;
  Colour FillColor = kBlack;

  // Form graphics methods.
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  // The Step form: the second point is an offset from the first.
  void LineStep(double x1, double y1, double dx, double dy, Colour colour);
  // The B form: border in the colour, inside filled with FillColor.
  void Box(double x1, double y1, double x2, double y2, Colour colour);
  // Ellipse outlined in the colour (DrawWidth wide) and filled with FillColor. Aspect is
  // height over width: below 1, r is the horizontal semi-axis; above 1, the vertical.
  void Circle(double x, double y, double r, Colour colour, double aspect = 1.0);
  // A dot DrawWidth across.
  void PSet(double x, double y, Colour colour);
  void Cls();
  // The whole picture stretched (nearest neighbour) to w x h with its top left corner at
  // (x, y); a negative w or h mirrors it.
  void PaintPicture(const Canvas& picture, double x, double y, double w, double h);

  // GDI calls. GetPixel answers 0x00BBGGRR, or kInvalidColour off the canvas.
  std::uint32_t GetPixel(int x, int y) const;
  // False (and nothing painted) off the canvas.
  bool SetPixel(int x, int y, Colour colour);
  // Filled with the brush, then outlined with the pen along every edge (closed).
  void Polygon(std::span<const IntPoint> points, const Pen& pen, const Brush& brush,
               PolyFillMode mode = PolyFillMode::Alternate);
  // The part of the ellipse in the box cut off by the chord between the two radial
  // points; the arc runs counter-clockwise (as seen on screen) from the first to the second.
  // When both radial points lie in the same direction from the centre the whole ellipse.
  void Chord(int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2,
             const Pen& pen, const Brush& brush);
  // Raster operations on the raw pixel values (bitwise). Source and destination are both
  // clipped: only the part inside both canvases changes. src may be this canvas.
  void BitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, RasterOp op);
  // Nearest-neighbour scaling of the source w x h rectangle onto the destination.
  // A negative source width mirrors the picture left to right: the source columns run
  // from sx down to sx + sw + 1 (likewise a negative sh, or a negative w or h, as GDI).
  void StretchBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, int sw, int sh,
                  RasterOp op);
  // A sprite cell over a background in one pass: the picture and clipping of
  //   work.BitBlt(0, 0, w, h, background, x, y, SrcCopy);
  //   then SrcInvert from cells, SrcAnd from mask, SrcInvert from cells onto work, each a
  //     BitBlt from (cx, cy), or when mirrored a StretchBlt from (cx + w - 1, cy) w wide
  //     reading right to left (source width -w);
  //   BitBlt(x, y, w, h, work, 0, 0, SrcCopy);
  // so a pixel becomes ((background ^ cell) & mask) ^ cell: the background where the mask
  // is white, the cell where it is black. The work canvas and both changed regions end as
  // that sequence leaves them (where the background does not reach, work's old pixels
  // stand in for it).
  void MaskedSpriteFrom(int x, int y, int w, int h, const Canvas& background, Canvas& work, const Canvas& cells,
                        const Canvas& mask, int cx, int cy, bool mirrored);

  // A hint that the w x h area at (x, y) is about to be drawn on or read: its rows are
  // asked into the processor's cache, so a painter can ask for the next stroke's pixels
  // while it draws this one. Draws nothing, records no change; off the canvas, nothing.
  void Prefetch(int x, int y, int w, int h) const;

  // Raw access for hosts and tests: row-major, Width() pixels a row, 0x00RRGGBB.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  // The stored (0x00RRGGBB) form of a colour, and back.
  static constexpr std::uint32_t ToPixel(Colour c) {
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
  }
  static constexpr Colour FromPixel(std::uint32_t p) {
    return Colour{std::uint8_t((p >> 16) & 0xFF), std::uint8_t((p >> 8) & 0xFF), std::uint8_t(p & 0xFF)};
  }

  // Pixel writes of the drawing methods (Line, Box, Circle, PSet, Chord, Polygon, SetPixel;
  // not Cls, Resize, PaintPicture or the blits), counted per span while switched on, for
  // benchmarks. A pixel painted twice counts twice. Off unless switched on; switching
  // starts the count at 0.
  void CountWrites(bool on) {
    countWrites_ = on;
    writeCount_ = 0;
  }
  std::uint64_t WriteCount() const { return writeCount_; }

  // Every drawing call from now on is also written to the trace (nullptr: no more). A copy
  // of the canvas does not record; the trace must outlive the recording.
  void RecordTo(CanvasTraceWriter* trace) { trace_.writer = trace; }

  // The region changed since the host last presented.
  const DirtyRegion& Dirty() const { return dirty_; }
  DirtyRegion& Dirty() { return dirty_; }

 private:
  friend struct CanvasRaster;  // the rasterisers (surface/*.cpp)

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  DirtyRegion dirty_;
  bool countWrites_ = false;
  std::uint64_t writeCount_ = 0;
  // Not copied with the pixels: a copy is a different canvas.
  struct TraceHook {
    CanvasTraceWriter* writer = nullptr;
    TraceHook() = default;
    TraceHook(const TraceHook&) {}
    TraceHook& operator=(const TraceHook&) { return *this; }
  } trace_;
};

}  // namespace hm
