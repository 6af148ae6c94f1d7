#include "dialogs/name_dialog_layout.h"

namespace hm::name_ui {
namespace {
using K = ControlKind;
constexpr ControlRow kControls[] = {
    // The label ends where the text box begins.
    {Label1, "Label1", K::Label, "Scene Name:", 0, {240, 240, 1095, 240}},
    {txtName, "txtName", K::TextBox, "", 0, {240, 480, 3615, 285}},
    {cmdOK, "cmdOK", K::DefaultButton, "OK", 0, {1800, 960, 975, 375}},
    {cmdCancel, "cmdCancel", K::Button, "Cancel", 0, {2880, 960, 975, 375}},
};
}  // namespace
std::span<const ControlRow> Controls() { return kControls; }
}  // namespace hm::name_ui
