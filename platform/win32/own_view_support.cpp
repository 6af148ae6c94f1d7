/*
 * Win32 helpers shared by the editor's views: two restyle existing controls to owner drawing by
 * replacing the type field of their style, one widens a check box to fit its caption as measured
 * with a given font, one stretches a canvas onto a device context, and one wraps a system colour.
 */
#include "platform/win32/own_view_support.h"

#include <algorithm>

#include "dialogs/twips.h"
#include "platform/win32/canvas_bitmap_win32.h"

namespace hm {

void MakeOwnerDrawnStatic(HWND control) {
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  // The whole type field is cleared first because its bits hold one number, not flags, so adding
  // SS_OWNERDRAW to another type would give some other type.
  SetWindowLongPtrA(control, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW);
}

void MakeOwnerDrawnButton(HWND control) {
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  SetWindowLongPtrA(control, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
}

void GrowBoxToText(HWND box, HFONT font, int maxWidth) {
  const std::string text = WindowText(box);
  HDC dc = GetDC(box);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, font);
  RECT extent{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  // The box itself and the gap before the caption.
  const int needed = extent.right + GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 3;
  RECT r;
  GetWindowRect(box, &r);
  const int width = r.right - r.left;
  // Never shrinks the box; the new width is at most maxWidth, and a maxWidth below the current
  // width leaves the width as it is.
  if (needed <= width) return;
  SetWindowPos(box, nullptr, 0, 0, std::min(needed, std::max(maxWidth, width)), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawCanvas(HDC dc, const Canvas& picture, const RECT& to) {
  // An empty canvas draws nothing and leaves the rectangle untouched.
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  const BITMAPINFO info = TopDownHeader(picture.Width(), picture.Height());
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, picture.Width(),
                picture.Height(), picture.Pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
}

Colour SystemColour(int index) { return Colour::FromPacked(GetSysColor(index)); }

}  // namespace hm
