#pragma once
// A full-screen saver on the virtual clock with a black drawing area of a given client
// size, for the painter tests.
#include <cstdint>

#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/headless/headless_host.h"

namespace hm {

struct PainterSaver {
  HeadlessHost host;
  Saver saver{host};

  PainterSaver(int clientWidth, int clientHeight, std::uint64_t seed, std::int32_t drawSpeed = 2) {
    saver.rnd.Seed(seed);
    SetDrawingArea(saver, clientWidth, clientHeight);
    host.SetScreen(&saver.form);
    saver.settings.DrawSpeed = drawSpeed;
  }

  // The whole canvas in one colour, as a background that no painter uses.
  void FillWith(Colour c) {
    saver.form.DrawWidth = 1;
    saver.form.FillColor = c;
    saver.form.Box(0, 0, saver.form.Width(), saver.form.Height(), c);
  }
  Colour At(int x, int y) const { return Colour::FromPacked(saver.form.GetPixel(x, y)); }
};

}  // namespace hm
