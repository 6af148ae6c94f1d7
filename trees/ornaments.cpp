// Ornaments on the conifers: where a tree records them, hanging them once the tree is
// done, and the twinkle step that makes the sparkles flash during the end of a scene.
#include "trees/ornaments.h"

#include <cstdint>

#include "host/rounding.h"
#include "paint/masked_sprite.h"

namespace hm {
namespace {

bool ValidKind(int kind) { return kind >= 0 && kind < kOrnamentKinds; }

// The ornament cell of a kind composed over the screen copy at (x, y).
void DrawOrnament(Saver& saver, int kind, int x, int y) {
  const WindowState& w = saver.window;
  DrawMaskedSprite(saver, kOrnamentSheet, w.CellLeft[OrnamentCellColumn(kind)][kOrnamentSheet],
                   w.CellTop[OrnamentCellRow(kind)][kOrnamentSheet], w.CellWidth[kOrnamentSheet],
                   w.CellHeight[kOrnamentSheet], x, y);
}

bool AnySparkleKindEnabled(const Saver& saver) {
  for (int k = kFirstSparkleKind; k < kOrnamentKinds; ++k)
    if (OrnamentKindEnabled(saver, k)) return true;
  return false;
}

}  // namespace

bool OrnamentKindEnabled(const Saver& saver, int kind) {
  return ValidKind(kind) && saver.settings.OrnamentKinds[kind] == 1;
}

bool OrnamentRecorder::HasRoom(int kind) const { return ValidKind(kind) && count_[kind] < kOrnamentSlots; }

int OrnamentRecorder::Count(int kind) const { return ValidKind(kind) ? count_[kind] : 0; }

bool OrnamentRecorder::Record(int kind, std::int32_t x, std::int32_t y) {
  if (!HasRoom(kind)) return false;
  const std::int16_t sx = CInt(x), sy = CInt(y);
  int& slot = count_[kind];
  saver_.decor.OrnamentX[slot][kind] = sx;
  saver_.decor.OrnamentY[slot][kind] = sy;
  ++slot;
  return true;
}

void HangOrnaments(Saver& saver, int kind) {
  if (!ValidKind(kind)) return;
  const WindowState& w = saver.window;
  const int cw = w.CellWidth[kOrnamentSheet], ch = w.CellHeight[kOrnamentSheet];
  const std::int32_t pause = CLng(double(saver.settings.DrawSpeed) * 10.0);
  for (int slot = 0; slot < kOrnamentSlots; ++slot) {
    const int x = saver.decor.OrnamentX[slot][kind], y = saver.decor.OrnamentY[slot][kind];
    if (x > 0 && y > 0) {
      // What lies under the ornament now is what the twinkles restore it over.
      saver.picscrcap.BitBlt(x, y, cw, ch, saver.form, x, y, RasterOp::SrcCopy);
      DrawOrnament(saver, kind, x, y);
    }
    saver.host.WaitAndYield(pause);
    saver.host.DoEvents();
  }
}

void TwinkleSparkles(Saver& saver) {
  if (!AnySparkleKindEnabled(saver)) return;
  DecorationState& d = saver.decor;
  const WindowState& w = saver.window;

  // The last step's glints become ornaments again.
  for (int i = 0; i < kGlintCount; ++i)
    if (d.GlintX[i] > 0 && d.GlintY[i] > 0 && ValidKind(d.GlintKind[i]))
      DrawOrnament(saver, d.GlintKind[i], d.GlintX[i], d.GlintY[i]);

  saver.rnd.Seed(static_cast<std::uint64_t>(saver.host.Timer() * 1000.0));

  // Eleven picks, each of an enabled sparkle kind (one exists, so every search ends). A
  // pick that finds an empty slot, or one too near the bottom, leaves its entry as it was.
  const double lowest = w.ScreenHeight * 0.9;
  for (int i = 0; i < kGlintCount; ++i) {
    for (;;) {
      const int k = static_cast<int>(Int(3 + 6 * saver.Rnd()));
      if (!OrnamentKindEnabled(saver, k)) {
        saver.host.DoEvents();
        continue;
      }
      const int slot = static_cast<int>(Int(101 * saver.Rnd()));
      const int x = d.OrnamentX[slot][k], y = d.OrnamentY[slot][k];
      if (x > 0 && y > 0 && lowest > double(y) + w.CellHeight[kGlintSheet]) {
        DrawMaskedSprite(saver, kGlintSheet, w.CellLeft[0][kGlintSheet], w.CellTop[0][kGlintSheet],
                         w.CellWidth[kGlintSheet], w.CellHeight[kGlintSheet], x, y);
        d.GlintKind[i] = static_cast<std::int16_t>(k);
        d.GlintX[i] = static_cast<std::int16_t>(x);
        d.GlintY[i] = static_cast<std::int16_t>(y);
      }
      saver.host.DoEvents();
      break;
    }
  }
}

}  // namespace hm
