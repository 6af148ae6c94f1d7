/*
 * Lays out the "Make Your Own" editor as one constant table of control rows. Each row gives the
 * control's id from own_ui::Id, its name, kind and caption, the id of the frame that holds it (0
 * for the dialog itself) and its place in twips inside that container; a few rows add one more
 * text. Every child row comes after its frame's row, and each check box OptC(0) to OptC(13)
 * appears once as OptC0 + k, so OptC(7) is 347. Places nest: cmbOwn at 120, 360 inside Frame5 at
 * 120, 120 lies 240, 480 from the client corner. The outer frames span 120 + 4335 twips and the
 * buttons end at 5520 + 375, which with the 120-twip margin give the 4575 by 6015 client size.
 */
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

// Returns a view of the static table, which lives for the whole program, so the span stays valid
// for any caller. Its order is the creation and Tab order the header describes, from the scene
// frame down to the three buttons.
std::span<const ControlRow> Controls() { return kControls; }

}  // namespace own_ui

}  // namespace hm
