#pragma once
#include <span>

#include "surface/geometry.h"

namespace hm {

// A dialog described as a table of standard controls placed in twips; a view creates one
// window per entry and converts the places to pixels at the window's DPI.
enum class ControlKind {
  Frame,         // group box with a caption
  Label,         // static text, left-aligned
  LabelRight,    // static text, right-aligned
  LabelCentre,   // static text, centred
  DropDownList,  // combo box without typing
  HScrollBar,
  CheckList,     // list with a check box per item
  Button,
  DefaultButton,  // pressed by Enter
  CheckBox,
  OptionButton,
  TextBox,
  ListBox,
};

// A control's place in twips (as the layout tables give it) and in pixels (as the window
// shows it): a corner and a size.
using TwipRect = SizedRect<struct TwipUnit>;
using PixelRect = SizedRect<struct PixelUnit>;

// The font of every dialog: MS Sans Serif at 8.25 points (8 on the screen's scale).
inline constexpr const char* kDialogFontFace = "MS Sans Serif";
inline constexpr double kDialogFontPoints = 8.25;

struct ControlRow {
  int id = 0;
  const char* name = "";
  ControlKind kind = ControlKind::Label;
  const char* text = "";
  int container = 0;  // id of the frame the place is relative to; 0 for the window
  TwipRect place;
  const char* tip = nullptr;  // tool tip, or none
};

// The control's place relative to the window's client area, in twips.
TwipRect AbsolutePlace(std::span<const ControlRow> controls, const ControlRow& control);
// Both edges of each axis are converted, so controls that meet in twips meet in pixels.
PixelRect ToPixels(const TwipRect& rect, int dpi);
PixelRect PlaceInPixels(std::span<const ControlRow> controls, const ControlRow& control, int dpi);
// The entry with this id, or none.
const ControlRow* FindControl(std::span<const ControlRow> controls, int id);

}  // namespace hm
