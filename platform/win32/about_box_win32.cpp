/*
 * The About box, built on DialogWindow from the about layout's controls and client size. Run
 * creates the window and stays in a modal loop until it closes, and OnCreated fills in the version
 * text and fonts. SetFonts makes a title font and an underlined link font for the current DPI, and
 * OnDpiChanged calls it again. The box owns both fonts and frees them in SetFonts and in the
 * destructor. The two link labels get blue text, a hand cursor, and a click that opens the web
 * page or a new mail message.
 */
#include "platform/win32/about_box_win32.h"

#include <shellapi.h>

#include <string>

#include "help/about_box.h"
#include "help/about_layout.h"

namespace hm {

AboutBoxWin32::AboutBoxWin32(HINSTANCE instance)
    : DialogWindow(instance, about::Controls(), Look{about::kClientWidthTwips, about::kClientHeightTwips}) {}

AboutBoxWin32::~AboutBoxWin32() {
  Close();
  if (titleFont_) DeleteObject(titleFont_);
  if (linkFont_) DeleteObject(linkFont_);
}

void AboutBoxWin32::Run(HWND owner) {
  // If the window cannot be created, the box is not shown and Run returns at once.
  if (!Create(about::kCaption, owner, nullptr)) return;
  RunModal(owner);
}

void AboutBoxWin32::OnCreated() {
  SetWindowTextA(Control(about::LblVersion), about::kVersion);
  SetFonts();
}

void AboutBoxWin32::OnDpiChanged() { SetFonts(); }

void AboutBoxWin32::SetFonts() {
  // The old fonts are freed before new ones are made for the new DPI. The controls are handed the
  // new fonts through WM_SETFONT just below.
  if (titleFont_) DeleteObject(titleFont_);
  if (linkFont_) DeleteObject(linkFont_);
  titleFont_ = CreateDialogFont(about::kTitleFontFace, about::kTitleFontPoints, Dpi());
  linkFont_ = CreateDialogFont(kDialogFontFace, kDialogFontPoints, Dpi(), FW_NORMAL, true);
  SendMessageA(Control(about::lblTitle), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), TRUE);
  for (int id : {about::lblWeb, about::lblEmail})
    SendMessageA(Control(id), WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), TRUE);
}

void AboutBoxWin32::OnCommand(int id, int code, HWND) {
  if (id == about::cmdOK || id == IDCANCEL) {
    Close();
  } else if (id == about::lblWeb && code == STN_CLICKED) {
    // The page opens maximised and the program ends at once, without saving the settings.
    ShellExecuteA(Hwnd(), "Open", about::kWebAddress, nullptr, nullptr, SW_SHOWMAXIMIZED);
    ExitProcess(0);
  } else if (id == about::lblEmail && code == STN_CLICKED) {
    const std::string mail = std::string(about::kMailtoPrefix) + about::kEmailAddress;
    ShellExecuteA(Hwnd(), "Open", mail.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);  // a failure changes nothing
  }
}

bool AboutBoxWin32::IsLink(HWND control) const {
  return control == Control(about::lblWeb) || control == Control(about::lblEmail);
}

// Only the two link labels are coloured. For any other static control this returns nullptr.
HBRUSH AboutBoxWin32::OnColorStatic(HDC dc, HWND control) {
  if (!IsLink(control)) return nullptr;
  SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

bool AboutBoxWin32::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // For WM_SETCURSOR, wParam is the window under the cursor. Setting result to TRUE tells Windows
  // that the cursor has been set.
  if (message == WM_SETCURSOR && IsLink(reinterpret_cast<HWND>(wParam))) {
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    result = TRUE;
    return true;
  }
  return false;
}

}  // namespace hm
