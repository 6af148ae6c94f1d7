#pragma once
#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "dialogs/control_layout.h"
#include "platform/win32/dpi_win32.h"

namespace hm {

// Building blocks of the dialog views: windows made of standard controls placed from a
// twip table at the window's DPI, with the dialog font, tool tips and menus, and the
// keyboard handling a Windows user expects of a dialog (Tab, Enter, Esc, Alt).

// A font of that face and size in points at the DPI; the system's font mapper gives its
// substitute where the face is missing.
HFONT CreateDialogFont(const char* face, double points, int dpi, int weight = FW_NORMAL,
                       bool underline = false);

// A menu bar: popups in order. An entry with a submenu opens it; otherwise an entry with
// id 0 is a separator. A radio entry shows its check mark as a bullet (MFT_RADIOCHECK).
// Texts are UTF-8 and reach the menu as wide text, so they show whatever the code page.
struct MenuEntry {
  int id = 0;
  const char* text = "";
  bool radio = false;
  std::vector<MenuEntry> submenu = {};
};
struct MenuPopup {
  const char* text = "";
  std::vector<MenuEntry> entries;
};
HMENU BuildMenuBar(const std::vector<MenuPopup>& popups);

// Runs the thread's messages until `window` is gone, with dialog keyboard handling for
// it. A quit message ends the loop early and is posted again for the outer loop.
void RunDialogMessages(HWND window);

// A top-level window with a fixed border, no minimise or maximise box, whose controls are
// created from a twip table. Derived views handle the controls' messages.
class DialogWindow {
 public:
  struct Look {
    int clientWidthTwips = 0, clientHeightTwips = 0;
    const char* fontFace = kDialogFontFace;
    double fontPoints = kDialogFontPoints;
    // The window's styles beyond the fixed dialog frame: every sizing, at the first DPI and
    // after each change, uses the window's own styles.
    DWORD addStyle = 0, removeStyle = 0, removeExStyle = 0;
  };
  // A sizable border without minimise and maximise boxes, as the editor's windows have.
  static Look SizableLook(int clientWidthTwips, int clientHeightTwips) {
    return Look{clientWidthTwips, clientHeightTwips, kDialogFontFace, kDialogFontPoints, WS_THICKFRAME,
                WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
  }
  DialogWindow(HINSTANCE instance, std::span<const ControlRow> controls, Look look);
  virtual ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Creates the window hidden, with its menu (may be null) and controls, sized at its
  // DPI and centred on the screen. False when the window cannot be made.
  bool Create(const char* caption, HWND owner, HMENU menu);
  void Show();
  // Shows the window modally over the owner: the owner is disabled until it closes.
  void RunModal(HWND owner);
  // Closes the window (DestroyWindow).
  void Close();

  HWND Hwnd() const { return hwnd_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
  int Dpi() const { return dpi_; }
  HFONT Font() const { return font_; }
  // A control's place in client pixels at the current DPI.
  RECT PlaceOf(int id) const;
  // The screen centre rule: left = (screen width - window width) / 2, likewise top.
  void Centre();
  // Centred across the area, with 1/topShareDivisor of the free height above the window
  // (2: centred; 3: a third of it from the top). Every centring rule of the dialogs.
  void CentreOn(const RECT& area, int topShareDivisor = 2);
  // The line in the 3-D highlight colour along the top of the client area, under the menu
  // bar, one pixel at 96 DPI and thicker with the DPI.
  void PaintTopHighlight(HDC dc) const;

 protected:
  // Hooks for the views, called from the window procedure.
  virtual void OnCreated() {}
  virtual void OnCommand(int id, int code, HWND control) {}
  virtual void OnHScroll(HWND bar, int code, int thumbPosition) {}
  virtual LRESULT OnNotify(NMHDR* header) { return 0; }
  virtual void OnPaint(HDC dc) {}
  virtual void OnLeftClick(POINT client) {}
  // The close box or Alt+F4; the default closes the window.
  virtual void OnCloseRequest() { Close(); }
  virtual void OnDestroy() {}
  virtual void OnDpiChanged() {}
  // An owner-drawn control asks to be drawn (WM_DRAWITEM); true when it was drawn.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& item) { return false; }
  // A static control asks for its colours (WM_CTLCOLORSTATIC): set them on the device
  // context and return the background brush, or null for the system's colours.
  virtual HBRUSH OnColorStatic(HDC dc, HWND control) { return nullptr; }
  // Any other message; return true and set result when handled.
  virtual bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }

  HINSTANCE instance_;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void LayOut();
  void SizeWindow(const RECT* suggested);
  DWORD Style() const;
  DWORD ExStyle() const;
  void AddTips();

  std::span<const ControlRow> controls_;
  Look look_;
  HWND hwnd_ = nullptr;
  HWND tips_ = nullptr;
  HFONT font_ = nullptr;
  HWND focus_ = nullptr;  // the focused control while the window is inactive
  int dpi_ = 96;
};

// The window's text, whatever its length.
std::string WindowText(HWND hwnd);
// Runs the messages already waiting, without waiting for more.
void RunPendingMessages();

}  // namespace hm
