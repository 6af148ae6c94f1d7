/*
 * Lists the tip window's controls, each placed in twips inside its parent (0 for the window), and
 * returns them through Controls() in this order.
 */
#include "dialogs/tip_dialog_layout.h"

namespace hm::tip_ui {
namespace {
using K = ControlKind;
// The four option rows take ids Option1(0) to Option1(3), which are 710 to 713, in the order of
// TipDialog::kOptions, so button i stands for choice i. Command1, captioned Cancel, keeps id 1.
constexpr ControlRow kControls[] = {
    {Picture1, "Picture1", K::Label, "", 0, {120, 120, 3735, 795}},
    {lblTipText, "lblTipText", K::Label, "", Picture1, {480, 120, 2895, 555}},
    {Frame1, "Frame1", K::Frame, "Backgrounds", 0, {0, 1080, 4455, 615}},
    {Option1(0), "Option1(0)", K::OptionButton, "Mountain", Frame1, {120, 240, 1035, 255}},
    {Option1(1), "Option1(1)", K::OptionButton, "Rolling Snow", Frame1, {1200, 240, 1275, 255}},
    {Option1(2), "Option1(2)", K::OptionButton, "Snow", Frame1, {2520, 240, 795, 255}},
    {Option1(3), "Option1(3)", K::OptionButton, "Solstice", Frame1, {3360, 240, 975, 255}},
    {cmdOK, "cmdOK", K::Button, "OK", 0, {4080, 120, 1215, 375}},
    {Command1, "Command1", K::DefaultButton, "Cancel", 0, {4080, 600, 1215, 375}},
    {chkLoadTips, "chkLoadTips", K::CheckBox, "&Do not show this tip again", 0, {120, 1875, 2295, 315}},
};
}  // namespace
std::span<const ControlRow> Controls() { return kControls; }
}  // namespace hm::tip_ui
