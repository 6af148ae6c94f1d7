#include "dialogs/own_editor_layout.h"

namespace hm {
namespace {
using K = ControlKind;
}  // namespace

namespace own_ui {
namespace {

// Places are left, top, width, height in twips inside the container. Where only a
// corner is given, the size fits the text at the dialog font.
constexpr ControlRow kControls[] = {
    {Frame5, "Frame5", K::Frame, "Your Scenes", 0, {120, 120, 4335, 855}},
    {cmbOwn, "cmbOwn", K::DropDownList, "", Frame5, {120, 360, 2775, 315}},

    {frmTrees, "frmTrees", K::Frame, "Trees", 0, {120, 1080, 4335, 975}},
    {lblBirch, "lblBirch", K::Label, "Birch", frmTrees, {120, 240, 735, 240}},
    {LblFir, "LblFir", K::Label, "Fir", frmTrees, {960, 240, 735, 240}},
    {lblLeaf, "lblLeaf", K::Label, "Leaf", frmTrees, {1800, 240, 735, 240}},
    {lblPop, "lblPop", K::Label, "Poplar", frmTrees, {2640, 240, 735, 240}},
    {lblHoli, "lblHoli", K::Label, "Holiday", frmTrees, {3480, 240, 735, 240}},
    {ListBirch, "ListBirch", K::DropDownList, "", frmTrees, {120, 480, 495, 315}},
    {ListFir, "ListFir", K::DropDownList, "", frmTrees, {960, 480, 495, 315}},
    {ListLeaf, "ListLeaf", K::DropDownList, "", frmTrees, {1800, 480, 495, 315}},
    {ListPop, "ListPop", K::DropDownList, "", frmTrees, {2640, 480, 495, 315}},
    {ListHoli, "ListHoli", K::DropDownList, "", frmTrees, {3480, 480, 495, 315},
     "Choose '1' and 'Ornaments' to make a large Holiday Tree."},

    {frmSnow, "frmSnow", K::Frame, "Snow", 0, {120, 2160, 1815, 735}},
    {cmbSnow, "cmbSnow", K::DropDownList, "", frmSnow, {120, 240, 1455, 315}},
    {Frame4, "Frame4", K::Frame, "Sky Color", 0, {2040, 2160, 2415, 735}},
    {cmbSky, "cmbSky", K::DropDownList, "", Frame4, {240, 240, 1455, 315}},

    {Frame3, "Frame3", K::Frame, "Elements", 0, {120, 3000, 1815, 2385}},
    {OptC(7), "OptC(7)", K::CheckBox, "Daytime", Frame3, {120, 240, 1575, 300}},
    {OptC(8), "OptC(8)", K::CheckBox, "Moon", Frame3, {120, 600, 1575, 300}},
    {OptC(5), "OptC(5)", K::CheckBox, "Fluffy Clouds", Frame3, {120, 960, 1575, 300}},
    {OptC(6), "OptC(6)", K::CheckBox, "Rolling Clouds", Frame3, {120, 1320, 1575, 300}},
    {OptC(9), "OptC(9)", K::CheckBox, "Stars", Frame3, {120, 1680, 1575, 300}},
    {OptC(12), "OptC(12)", K::CheckBox, "Holiday Star", Frame3, {120, 2040, 1575, 300}},

    {Frame2, "Frame2", K::Frame, "Background", 0, {2040, 3000, 2415, 735}},
    {CmbGrass, "CmbGrass", K::DropDownList, "", Frame2, {120, 240, 1455, 315}},

    {Frame1, "Frame1", K::Frame, "Extras", 0, {2040, 3840, 2415, 1530}},
    {OptC(2), "OptC(2)", K::CheckBox, "Fence", Frame1, {120, 240, 945, 300}},
    {OptC(11), "OptC(11)", K::CheckBox, "Holly", Frame1, {1080, 240, 1215, 300}, "Holly on Fence"},
    {OptC(4), "OptC(4)", K::CheckBox, "Cabin", Frame1, {120, 540, 945, 300}},
    {OptC(10), "OptC(10)", K::CheckBox, "Snowman", Frame1, {1080, 540, 1215, 300}},
    {OptC(3), "OptC(3)", K::CheckBox, "Treeline", Frame1, {120, 840, 945, 300}},
    {OptC(1), "OptC(1)", K::CheckBox, "Sparkles", Frame1, {1080, 840, 1215, 300},
     "Animated sparkles after scene is drawn."},
    {OptC(13), "OptC(13)", K::CheckBox, "Dead Leaves", Frame1, {120, 1140, 1575, 300}, "Dead Leaves on Trees"},
    // Never visible: the holiday tree's ornaments are not the user's to change.
    {OptC(0), "OptC(0)", K::CheckBox, "", Frame1, {1920, 1200, 255, 255}, "Ornaments on Holiday Tree"},

    {cmdOrn, "cmdOrn", K::Button, "Ornaments", 0, {240, 5520, 1575, 375}},
    {cmdOK, "cmdOK", K::Button, "OK", 0, {2280, 5520, 975, 375}},
    {cmdCancel, "cmdCancel", K::Button, "Cancel", 0, {3480, 5520, 975, 375}},
};

}  // namespace

std::span<const ControlRow> Controls() { return kControls; }

}  // namespace own_ui

namespace name_ui {
namespace {
constexpr ControlRow kControls[] = {
    // The label ends where the text box begins.
    {Label1, "Label1", K::Label, "Scene Name:", 0, {240, 240, 1095, 240}},
    {txtName, "txtName", K::TextBox, "", 0, {240, 480, 3615, 285}},
    {cmdOK, "cmdOK", K::DefaultButton, "OK", 0, {1800, 960, 975, 375}},
    {cmdCancel, "cmdCancel", K::Button, "Cancel", 0, {2880, 960, 975, 375}},
};
}  // namespace
std::span<const ControlRow> Controls() { return kControls; }
}  // namespace name_ui

namespace ornaments_ui {
namespace {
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
}  // namespace ornaments_ui

namespace tip_ui {
namespace {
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
}  // namespace tip_ui

}  // namespace hm
