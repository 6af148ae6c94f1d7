/*
 * Lays out the ornaments dialog as a fixed table of controls: nine check boxes inside the
 * Ornaments frame, one per ornament kind, with Blink and the buttons below the frame. CheckTop
 * returns the same tops the boxes use, so the picture beside them can line up.
 */
#include "dialogs/ornaments_dialog_layout.h"

namespace hm::ornaments_ui {
namespace {
using K = ControlKind;
// Indexed by ornament kind, not by screen order: kind 0 sits at 960, below kind 1 at 360, and
// kinds 2 to 8 step down 600 twips each from 1560.
constexpr int kTops[9] = {960, 360, 1560, 2160, 2760, 3360, 3960, 4560, 5160};  // by ornament kind
constexpr ControlRow kControls[] = {
    {Frame1, "Frame1", K::Frame, "Ornaments", 0, {120, 120, 2655, 5775}},
    {Image1, "Image1", K::Label, "", Frame1, {240, 240, 510, 5400}},
    {Check1(1), "Check1(1)", K::CheckBox, "Red Bulbs", Frame1, {840, kTops[1], 1695, 375}},
    {Check1(0), "Check1(0)", K::CheckBox, "Blue Bulbs", Frame1, {840, kTops[0], 1695, 375}},
    {Check1(2), "Check1(2)", K::CheckBox, "White Bulbs", Frame1, {840, kTops[2], 1695, 375}},
    {Check1(3), "Check1(3)", K::CheckBox, "Red Sparkles", Frame1, {840, kTops[3], 1695, 375}},
    {Check1(4), "Check1(4)", K::CheckBox, "Blue Sparkles", Frame1, {840, kTops[4], 1695, 375}},
    {Check1(5), "Check1(5)", K::CheckBox, "Purple Sparkles", Frame1, {840, kTops[5], 1695, 375}},
    {Check1(6), "Check1(6)", K::CheckBox, "White Sparkles", Frame1, {840, kTops[6], 1695, 375}},
    {Check1(7), "Check1(7)", K::CheckBox, "Gold Sparkles", Frame1, {840, kTops[7], 1695, 375}},
    {Check1(8), "Check1(8)", K::CheckBox, "Green Sparkles", Frame1, {840, kTops[8], 1695, 375}},
    {chkBlink, "chkBlink", K::CheckBox, "Blink", 0, {120, 6000, 735, 255},
     "Makes sparkle lights blink on Holiday Tree."},
    {cmdOK, "cmdOK", K::Button, "OK", 0, {960, 6000, 855, 375}},
    {cmdCancel, "cmdCancel", K::Button, "Cancel", 0, {1920, 6000, 855, 375}},
};
}  // namespace
int CheckTop(int j) { return kTops[j]; }
std::span<const ControlRow> Controls() { return kControls; }
}  // namespace hm::ornaments_ui
