/*
 * Lists the settings dialog's controls as rows of id, name, kind, caption, parent and place, with
 * a tooltip on some rows, and hands them out through Controls() in the listed order. A parent of 0
 * puts the control on the window itself; any other parent is a frame whose own row comes earlier
 * in the table. Places are relative to that parent, so a label at left 120 inside the Snow frame
 * sits 240 twips from the window's edge (120 + 120).
 */
#include "dialogs/settings_dialog_layout.h"

namespace hm::settings_ui {
namespace {

using K = ControlKind;
// These tip texts are named because several rows share each one. The Amount, Wind and Snow Speed
// groups give their tip to the value label, the caption and both end labels, but not to the bar
// itself. kTipRandom goes to both the frame and the list.
constexpr const char* kTipFlakes = "Choose the number of snow flakes.";
constexpr const char* kTipWind = "Choose how fast the wind is blowing.";
constexpr const char* kTipSpeed = "Effects how quickly the snow falls.";
constexpr const char* kTipRandom = "Select which scenes to include for Random.";

// Places are left, top, width, height in twips inside the container. Where only a label's
// corner is given, its size fits its text at the dialog font. Each value label comes before
// its caption, so a caption grown to a wider font's text stays beneath the value.
constexpr ControlRow kControls[] = {
    {frmSaver, "frmSaver", K::Frame, "Screensaver", 0, {120, 120, 2655, 855}},
    {lblScene, "lblScene", K::Label, "Scenes:", frmSaver, {120, 360, 615, 255}},
    {cmbSaver, "cmbSaver", K::DropDownList, "", frmSaver, {840, 300, 1695, 315}},

    {Frame1, "Frame1", K::Frame, "Drawing Speed", 0, {120, 1080, 2655, 975}, "Adjusts the drawing speed."},
    {txtDraw, "txtDraw", K::LabelRight, "10", Frame1, {660, 240, 360, 240}},
    {Label4, "Label4", K::Label, "Speed:", Frame1, {60, 240, 600, 240}},
    {sldDraw, "sldDraw", K::HScrollBar, "", Frame1, {480, 480, 1695, 195}},
    {Label9, "Label9", K::Label, "Fast", Frame1, {60, 480, 420, 255}},
    {Label14, "Label14", K::Label, "Slow", Frame1, {2220, 480, 420, 255}},

    {Timer, "Timer", K::Frame, "Timer", 0, {120, 2160, 2655, 975},
     "Choose how long it will snow or pause at the end of the scene."},
    {txtPause, "txtPause", K::LabelRight, "10", Timer, {600, 255, 420, 225}},
    {Label1, "Label1", K::Label, "Length:", Timer, {60, 240, 540, 240}},
    {sldPause, "sldPause", K::HScrollBar, "", Timer, {480, 480, 1695, 195}},
    {Label15, "Label15", K::Label, "Short", Timer, {60, 480, 420, 255}},
    {Label16, "Label16", K::Label, "Long", Timer, {2220, 480, 420, 255}},

    {Snow, "Snow", K::Frame, "Snow", 0, {120, 3240, 2655, 2535},
     "Select snow settings for each individual scene with snow."},
    {txtFlakes, "txtFlakes", K::LabelRight, "100", Snow, {720, 360, 420, 240}, kTipFlakes},
    {Label13, "Label13", K::Label, "Amount:", Snow, {120, 360, 600, 240}, kTipFlakes},
    {sldFlake, "sldFlake", K::HScrollBar, "", Snow, {540, 600, 1455, 195}},
    {Label12, "Label12", K::Label, "Light", Snow, {120, 600, 420, 255}, kTipFlakes},
    {Label10, "Label10", K::Label, "Heavy", Snow, {2040, 600, 555, 255}, kTipFlakes},
    {txtWind, "txtWind", K::LabelCentre, "0", Snow, {600, 1080, 315, 240}, kTipWind},
    {Label11, "Label11", K::Label, "m.p.h.", Snow, {920, 1080, 600, 240}, kTipWind},
    {Label3, "Label3", K::Label, "Wind:", Snow, {120, 1080, 480, 240}, kTipWind},
    {sldWind, "sldWind", K::HScrollBar, "", Snow, {540, 1320, 1455, 195}},
    {Label7, "Label7", K::Label, "None", Snow, {120, 1320, 420, 255}, kTipWind},
    {Label8, "Label8", K::Label, "Strong", Snow, {2040, 1320, 555, 255}, kTipWind},
    {txtSpeed, "txtSpeed", K::LabelCentre, "0", Snow, {1080, 1800, 315, 240}, kTipSpeed},
    {Label2, "Label2", K::Label, "Snow Speed:", Snow, {120, 1800, 945, 240}, kTipSpeed},
    {sldSpeed, "sldSpeed", K::HScrollBar, "", Snow, {540, 2040, 1455, 195}},
    {Label6, "Label6", K::Label, "Fast", Snow, {120, 2040, 420, 255}, kTipSpeed},
    {Label5, "Label5", K::Label, "Slow", Snow, {2040, 2040, 555, 255}, kTipSpeed},

    {frmRandom, "frmRandom", K::Frame, "Random Select", 0, {2880, 120, 2175, 4275}, kTipRandom},
    {lstRandom, "lstRandom", K::CheckList, "", frmRandom, {120, 330, 1935, 3660}, kTipRandom},
    {cmdOwn, "cmdOwn", K::Button, "Make Your Own", 0, {3000, 4620, 2055, 375}},
    {cmdOK, "cmdOK", K::DefaultButton, "OK", 0, {3000, 5220, 975, 375}},
    {cmdCancel, "cmdCancel", K::Button, "Cancel", 0, {4080, 5220, 975, 375}},
};

}  // namespace

// The span views a constant table that lives for the whole program, so callers may keep it. At 96
// DPI a frame's 2655-twip width comes to 177 pixels (2655 × 96 / 1440).
std::span<const ControlRow> Controls() { return kControls; }

}  // namespace hm::settings_ui
