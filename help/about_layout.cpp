/*
 * Holds the About box's controls as a fixed table, one row per control with id, name, kind, text
 * and rectangle in twips; Controls returns a view of it.
 */
#include "help/about_layout.h"

#include "help/about_box.h"

namespace hm::about {
namespace {

using K = ControlKind;
constexpr ControlRow kControls[] = {
    {lblTitle, "lblTitle", K::LabelCentre, kTitle, 0, {120, 240, 3015, 720}},
    {LblVersion, "LblVersion", K::LabelCentre, "", 0, {120, 1080, 3015, 255}},
    {lblNotice, "lblNotice", K::LabelCentre, kNotice, 0, {120, 1560, 3015, 480}},
    {lblWeb, "lblWeb", K::LabelCentre, kWebAddress, 0, {120, 2280, 3015, 255}},
    {lblEmail, "lblEmail", K::LabelCentre, kEmailAddress, 0, {120, 2640, 3015, 255}},
    {cmdOK, "cmdOK", K::DefaultButton, "OK", 0, {1140, 3300, 975, 375}},
};

}  // namespace

std::span<const ControlRow> Controls() { return kControls; }

}  // namespace hm::about
