#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "surface/colour.h"
#include "surface/dirty_region.h"

namespace hm {

enum class RasterOp { SrcCopy, SrcAnd, SrcInvert };

struct IntPoint {
  int x = 0, y = 0;
};

// A solid pen (outline) and a solid brush (fill) for Polygon and Chord.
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
  void PaintPicture(const Canvas& picture, double x, double y, double w, double h);

  // GDI calls. GetPixel answers 0x00BBGGRR, or kInvalidColour off the canvas.
  std::uint32_t GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, Colour colour);
  void Polygon(std::span<const IntPoint> points, const Pen& pen, const Brush& brush);
  // The part of the ellipse in the box cut off by the chord between the two radial
  // points; the arc runs counter-clockwise (as seen on screen) from the first to the second.
  void Chord(int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2,
             const Pen& pen, const Brush& brush);
  void BitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, RasterOp op);
  // A negative source width mirrors the picture left to right.
  void StretchBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, int sw, int sh,
                  RasterOp op);

  // Raw access for hosts and tests: row-major, Width() pixels a row, 0x00RRGGBB.
  const std::uint32_t* Pixels() const { return pixels_.data(); }

  // The region changed since the host last presented.
  const DirtyRegion& Dirty() const { return dirty_; }
  DirtyRegion& Dirty() { return dirty_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  DirtyRegion dirty_;
};

}  // namespace hm
