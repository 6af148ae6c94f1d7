// Canvas traces: what a canvas records reads back and draws the same picture again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "surface/canvas.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

// Every kind of call, with fractional and far-off coordinates and the other canvases a
// painter draws from.
void DrawEverything(Canvas& c, const Canvas& sprite) {
  c.DrawWidth = 1;
  c.Line(-5.5, 3.25, 70.5, 41.75, Colour{200, 100, 50});
  c.DrawWidth = 6;
  c.LineStep(10, 10, 0, 1e30, Colour{1, 2, 3});
  c.DrawWidth = 2;
  c.FillColor = Colour{9, 90, 200};
  c.Box(4, 5, 30.5, 22, Colour{255, 255, 0});
  c.Circle(40.25, 30, 17.5, Colour{0, 128, 255}, 0.4);
  c.DrawWidth = 3;
  c.PSet(60, 8, Colour{7, 7, 7});
  c.SetPixel(1, 1, Colour{250, 1, 2});
  const IntPoint star[] = {{10, 50}, {40, 20}, {70, 50}, {5, 30}, {75, 30}};
  c.Polygon(star, Pen{2, Colour{3, 4, 5}}, Brush{Colour{40, 50, 60}}, PolyFillMode::Winding);
  c.Polygon(star, Pen{0, Colour{3, 4, 5}}, Brush{Colour{41, 50, 60}});
  c.Chord(20, 20, 60, 50, 25, 20, 60, 40, Pen{1, Colour{0, 90, 0}}, Brush{Colour{20, 32, 0}});
  // The canvas is its own source here. The replay must therefore read the pixels this canvas holds
  // at this point in the sequence.
  c.BitBlt(50, 40, 20, 20, c, 0, 0, RasterOp::SrcCopy);
  c.BitBlt(5, 40, 8, 8, sprite, 0, 0, RasterOp::SrcInvert);
  c.StretchBlt(30, 5, 10, 10, c, 40, 20, -10, 10, RasterOp::SrcAnd);
  c.PaintPicture(sprite, 60, 50, -16, 12);
  Canvas work(6, 6);
  // The work canvas is local and never recorded. Only the call on c, naming it as the work canvas,
  // goes into the trace.
  c.MaskedSpriteFrom(-2, 30, 5, 5, sprite, work, sprite, sprite, 1, 1, true);
}

TEST(CanvasTrace, ReplayDrawsTheRecordedPicture) {
  Canvas recorded(80, 60);
  Canvas sprite(8, 8);  // black, as the replay's stand-in for other canvases
  std::ostringstream text;
  {
    // The writer's block ends before the text is read back below.
    CanvasTraceWriter writer(text, recorded);
    recorded.RecordTo(&writer);
    Canvas copy = recorded;
    copy.Line(0, 0, 5, 5, Colour{1, 1, 1});  // a copy is not recorded
    DrawEverything(recorded, sprite);
    recorded.RecordTo(nullptr);
    recorded.Line(0, 0, 79, 59, Colour{1, 1, 1});  // nor anything after the recording
  }
  std::istringstream in(text.str());
  std::vector<TraceCall> calls;
  std::string error;
  ASSERT_TRUE(ReadCanvasTrace(in, calls, error)) << error;
  // Fourteen drawing calls and one that sizes the canvas. The sizing call is why the 3 x 3 canvas
  // below comes out 80 x 60.
  EXPECT_EQ(calls.size(), 15u) << text.str();

  // Deliberately the wrong size, so the check depends on the replayed size call.
  Canvas again(3, 3);
  TraceReplayer replayer;
  for (const TraceCall& call : calls) replayer.Draw(call, again);
  // Drawn directly without any recording: the picture the replay must match pixel for pixel.
  Canvas expected(80, 60);
  DrawEverything(expected, sprite);
  ASSERT_EQ(again.Width(), 80);
  ASSERT_EQ(again.Height(), 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(again.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
}

TEST(CanvasTrace, UnreadableLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1"},
      {"hollowmere-canvas-trace 2\n", "line 1"},
      {"hollowmere-canvas-trace 1\nsize 4 4\nline 1 2 3\n", "line 3"},
      {"hollowmere-canvas-trace 1\nline 1 2 3 4 ff00zz 1\n", "line 2"},
      {"hollowmere-canvas-trace 1\nline 1 2 3 4 ff0000 1.5\n", "line 2"},
      {"hollowmere-canvas-trace 1\nline 1 2 3 4 ff0000 1 extra\n", "line 2"},
      {"hollowmere-canvas-trace 1\npolygon a 1 000000 000000 3 0 0 1 1\n", "line 2"},
      {"hollowmere-canvas-trace 1\nblit 0 0 1 1 0 0 q 1 1 0\n", "line 2"},
      {"hollowmere-canvas-trace 1\nellipse 1 2 3 4\n", "line 2"},
      {"hollowmere-canvas-trace 1\nsprite 0 0 5 5 1 1 2 8 8 6 6 8 8 8 8\n", "line 2"},
      {"hollowmere-canvas-trace 1\nsprite 0 0 5 5 1 1 0 8 8 6 6 8 8 8\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    std::vector<TraceCall> calls;
    std::string error;
    EXPECT_FALSE(ReadCanvasTrace(in, calls, error));
    // rfind with a start of 0 checks only that the error begins with the expected line name,
    // whatever follows.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace hm
