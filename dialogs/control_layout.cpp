/*
 * Resolves where a dialog control sits: FindControl looks a row up by id, AbsolutePlace adds the
 * offset of each enclosing frame to get a place relative to the window in twips, and ToPixels
 * converts that place at a DPI. PlaceInPixels chains the last two.
 */
#include "dialogs/control_layout.h"

#include "dialogs/twips.h"

namespace hm {

const ControlRow* FindControl(std::span<const ControlRow> controls, int id) {
  for (const ControlRow& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

TwipRect AbsolutePlace(std::span<const ControlRow> controls, const ControlRow& control) {
  TwipRect r = control.place;
  // Frames may sit in frames; a bounded walk keeps a faulty table from looping.
  const ControlRow* at = &control;
  // The walk stops at the window (container 0), at an id with no row, or after as many steps as
  // the table has rows, so a cycle of frames still ends. For example, a box at left 840 in a frame
  // at left 120 ends at 960.
  for (std::size_t depth = 0; at->container != 0 && depth < controls.size(); ++depth) {
    at = FindControl(controls, at->container);
    if (!at) break;
    r.left += at->place.left;
    r.top += at->place.top;
  }
  return r;
}

PixelRect ToPixels(const TwipRect& r, int dpi) {
  const int left = TwipsToPixels(r.left, dpi), top = TwipsToPixels(r.top, dpi);
  return {left, top, TwipsToPixels(r.left + r.width, dpi) - left, TwipsToPixels(r.top + r.height, dpi) - top};
}

PixelRect PlaceInPixels(std::span<const ControlRow> controls, const ControlRow& control, int dpi) {
  return ToPixels(AbsolutePlace(controls, control), dpi);
}

}  // namespace hm
