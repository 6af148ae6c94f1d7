#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/dialog_window.h"
#include "surface/canvas.h"

namespace hm {

// What the views of the "Make Your Own" editor and its small dialogs share.

// Makes a static control draw itself through WM_DRAWITEM.
void MakeOwnerDrawnStatic(HWND control);
// Makes a button draw itself through WM_DRAWITEM.
void MakeOwnerDrawnButton(HWND control);
// Widens a check box or option button whose caption the font in use makes wider than its
// place, up to `maxWidth` pixels.
void GrowBoxToText(HWND box, HFONT font, int maxWidth);
// A picture stretched (nearest neighbour) to the rectangle.
void DrawCanvas(HDC dc, const Canvas& picture, const RECT& to);
Colour SystemColour(int index);

}  // namespace hm
