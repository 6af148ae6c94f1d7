/*
 * Builds dialog-style top-level windows from a table of control rows. Create registers one window
 * class and passes `this` through WindowProc, which stores it in GWLP_USERDATA so that Handle can
 * route each message to a virtual hook. Each row becomes one standard child control. LayOut places
 * the controls at the window's DPI and gives them the dialog font, and SizeWindow fits the frame
 * around a client size given in twips. WM_DPICHANGED repeats the font, layout, frame tip areas and
 * sizing. RunDialogMessages runs a modal loop that routes keys through IsDialogMessageA, and the
 * menu helpers turn UTF-8 entries into wide-text menus.
 */
#include "platform/win32/dialog_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "dialogs/twips.h"

namespace hm {
namespace {

// Create registers this class once per process, and every DialogWindow is made from it.
constexpr const char* kWindowClass = "HollowmereDialogWindow";
// Caption and system menu, with no sizing border and no minimise or maximise box; Style() applies
// each Look's additions and removals on top of this.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// WS_EX_CONTROLPARENT lets the dialog manager's Tab and arrow navigation reach controls inside
// child windows.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
#ifndef WM_DPICHANGED
// Defined here only when the included headers do not define it.
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// The function-local static runs the lambda once, even with several threads, and the result is
// kept only to force that single run. A failure is not reported, and any control that then cannot
// be created is skipped by CreateControls.
void InitCommonControlsOnce() {
  static bool done = [] {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                              ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)done;
}

// The class and styles for one kind of control; CreateControls adds WS_CHILD | WS_VISIBLE |
// WS_CLIPSIBLINGS to the style.
struct CreatedControl {
  const char* className;
  DWORD style;
  DWORD exStyle;
};

// Labels get SS_NOTIFY so that clicks reach the parent as WM_COMMAND, and SS_NOPREFIX so that an
// "&" shows as it is. Labels and frames have no WS_TABSTOP, so Tab passes over them.
CreatedControl ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Frame: return {"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::Label: return {"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0};
    case ControlKind::LabelRight: return {"STATIC", SS_RIGHT | SS_NOTIFY | SS_NOPREFIX, 0};
    case ControlKind::LabelCentre: return {"STATIC", SS_CENTER | SS_NOTIFY | SS_NOPREFIX, 0};
    case ControlKind::DropDownList: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::HScrollBar: return {"SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0};
    case ControlKind::CheckList:
      return {WC_LISTVIEWA,
              LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER,
              WS_EX_CLIENTEDGE};
    case ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::DefaultButton: return {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::OptionButton: return {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case ControlKind::TextBox: return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, WS_EX_CLIENTEDGE};
    case ControlKind::ListBox:
      return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER, WS_EX_CLIENTEDGE};
  }
  // A kind the switch does not name becomes a plain left-aligned label.
  return {"STATIC", SS_LEFT, 0};
}

// Measures the text in the given font, restores the previous font before releasing the device
// context, and adds one pixel to the width. Returns 0 when no device context can be had.
int TextWidth(HWND control, HFONT font, const char* text) {
  HDC dc = GetDC(control);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx + 1;
}

// Arrow, Home, End and page keys move a focused horizontal bar the same way on every
// system (some scroll bar controls only answer the up and down arrows).
LRESULT CALLBACK BarKeys(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // A handled key reaches the parent as two WM_HSCROLL messages, the scroll code and then
  // SB_ENDSCROLL, each with the bar as lParam, the same pair a mouse click produces. Returning 0
  // keeps the key from the bar's own handling, so one press moves the bar only once.
  if (message == WM_KEYDOWN) {
    int code = -1;
    switch (wParam) {
      case VK_LEFT: case VK_UP: code = SB_LINELEFT; break;
      case VK_RIGHT: case VK_DOWN: code = SB_LINERIGHT; break;
      case VK_PRIOR: code = SB_PAGELEFT; break;
      case VK_NEXT: code = SB_PAGERIGHT; break;
      case VK_HOME: code = SB_LEFT; break;
      case VK_END: code = SB_RIGHT; break;
      default: break;
    }
    if (code >= 0) {
      HWND parent = GetParent(bar);
      SendMessageA(parent, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
      SendMessageA(parent, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
      return 0;
    }
  } else if (message == WM_NCDESTROY) {
    // Removes the subclass under id 1, the id CreateControls gave it, while the bar is being
    // destroyed.
    RemoveWindowSubclass(bar, &BarKeys, 1);
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

// A drop-down list's window also covers its open list.
int WindowHeightOf(const ControlRow& row, int pixels, int dpi) {
  // For example, a 21-pixel row at 144 DPI gives 21 + MulDiv(200, 144, 96) = 321 pixels.
  return row.kind == ControlKind::DropDownList ? pixels + ScaleToDpi(200, dpi) : pixels;
}

// The first call counts the UTF-16 units including the terminator: for "ab" n is 3, the buffer
// holds 3, and the resize drops the trailing null, leaving 2. An n of 0 (failure) or 1 (nothing
// but the terminator) gives an empty string.
std::wstring Utf8ToWide(const char* text) {
  if (!text || !*text) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

// Recurses for submenus, and each submenu's handle then belongs to the menu it is inserted into.
// Each item goes at the end, so entries keep their order. A separator is given no text.
HMENU BuildPopup(const std::vector<MenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : entries) {
    const std::wstring text = Utf8ToWide(entry.text);
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE;
    if (!entry.submenu.empty()) {
      item.fMask |= MIIM_STRING | MIIM_SUBMENU;
      item.hSubMenu = BuildPopup(entry.submenu);
    } else if (entry.id == 0) {
      item.fType = MFT_SEPARATOR;
    } else {
      item.fMask |= MIIM_STRING | MIIM_ID;
      item.wID = static_cast<UINT>(entry.id);
      if (entry.radio) item.fType = MFT_RADIOCHECK;
    }
    // dwTypeData points into `text`, which lives until InsertMenuItemW has copied the string.
    if (item.fMask & MIIM_STRING) item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  }
  return menu;
}

}  // namespace

// A negative height asks the font mapper for the character height rather than the cell height.
HFONT CreateDialogFont(const char* face, double points, int dpi, int weight, bool underline) {
  return CreateFontA(-PointsToPixels(points, dpi), 0, 0, 0, weight, FALSE, underline ? TRUE : FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, face);
}

// Each popup's handle is passed as the item id together with MF_POPUP, so the bar owns it. The
// temporary wide text lives until AppendMenuW returns.
HMENU BuildMenuBar(const std::vector<MenuPopup>& popups) {
  HMENU bar = CreateMenu();
  for (const MenuPopup& popup : popups)
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildPopup(popup.entries)),
                Utf8ToWide(popup.text).c_str());
  return bar;
}

// The window is checked before each wait, so the loop ends on the first pass after the window is
// destroyed. GetMessageA returns 0 for WM_QUIT and -1 on error.
void RunDialogMessages(HWND window) {
  MSG msg;
  while (IsWindow(window)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got < 0) return;
    // Tab, Enter, Esc and the arrow keys work for whichever dialog has the message.
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // A message that IsDialogMessageA handles for the target's root window has already been
    // processed and must not be dispatched again.
    if (top && IsDialogMessageA(top, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The span only refers to the table, so the table must outlive the window.
DialogWindow::DialogWindow(HINSTANCE instance, std::span<const ControlRow> controls, Look look)
    : instance_(instance), controls_(controls), look_(look) {
  InitCommonControlsOnce();
}

// Clearing the pointer first sends the messages of DestroyWindow to DefWindowProcA rather than to
// this partly destroyed object. The font is deleted after the controls that use it are gone.
DialogWindow::~DialogWindow() {
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
}

bool DialogWindow::Create(const char* caption, HWND owner, HMENU menu) {
  // Registered on the first call, with that object's instance and icon resource 1. Later calls
  // reuse the atom, and a failed registration is never tried again.
  static ATOM atom = [this] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DialogWindow::WindowProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(1));
    wc.lpszClassName = kWindowClass;
    return RegisterClassExA(&wc);
  }();
  if (!atom) return false;
  // The 100 by 100 size is provisional until SizeWindow runs at the real DPI. `this` reaches
  // WindowProc in WM_NCCREATE.
  hwnd_ = CreateWindowExA(ExStyle(), kWindowClass, caption, Style(), CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner,
                          menu, instance_, this);
  if (!hwnd_) return false;
  // The order matters: the font needs the DPI; CreateControls calls LayOut, which needs the font;
  // the tips need the controls; and Centre reads the window rect, so it must follow SizeWindow.
  dpi_ = WindowDpi(hwnd_);
  font_ = CreateDialogFont(look_.fontFace, look_.fontPoints, dpi_);
  CreateControls();
  AddTips();
  SizeWindow(nullptr);
  Centre();
  OnCreated();
  return true;
}

void DialogWindow::Show() {
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  // Focus the first control that takes it, as a dialog does.
  if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) SetFocus(first);
}

void DialogWindow::RunModal(HWND owner) {
  // The owner is re-enabled only if this call disabled it. RunDialogMessages returns once the
  // window is destroyed, and the owner is then brought forward again.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  Show();
  RunDialogMessages(hwnd_);
  if (ownerWasEnabled) {
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
}

void DialogWindow::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

// Returns an empty rect for an id the table lacks.
RECT DialogWindow::PlaceOf(int id) const {
  RECT r{};
  if (const ControlRow* row = FindControl(controls_, id)) {
    const PixelRect p = PlaceInPixels(controls_, *row, dpi_);
    r = {p.left, p.top, p.left + p.width, p.top + p.height};
  }
  return r;
}

void DialogWindow::Centre() {
  CentreOn(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

// Example: on a 1920 by 1080 area, a 400 by 300 window with divisor 3 goes to left (1920-400)/2 =
// 760 and top (1080-300)/3 = 260. A window larger than the area gets negative offsets.
void DialogWindow::CentreOn(const RECT& area, int topShareDivisor) {
  RECT r;
  GetWindowRect(hwnd_, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / topShareDivisor;
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each control's id is its row id, and Control(id) finds it with GetDlgItem, so ids must be unique
// within a table. Controls start at 10 by 10 until LayOut places them.
void DialogWindow::CreateControls() {
  for (const ControlRow& row : controls_) {
    const CreatedControl kind = ClassOf(row.kind);
    // Controls clip each other where they overlap (the earlier in the table stays on top);
    // frames lie beneath everything.
    HWND control = CreateWindowExA(kind.exStyle, kind.className, row.text,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style, 0, 0, 10, 10, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance_, nullptr);
    if (!control) continue;
    if (row.kind == ControlKind::HScrollBar) SetWindowSubclass(control, &BarKeys, 1, 0);
    if (row.kind == ControlKind::CheckList) {
      // A single column, given a provisional width here; LayOut resets it to the list's client
      // width.
      ListView_SetExtendedListViewStyle(control, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 100;
      SendMessageA(control, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    }
  }
  // Frames are sent to the bottom only after every control exists, so that each one goes beneath
  // all of its siblings.
  for (const ControlRow& row : controls_)
    if (row.kind == ControlKind::Frame)
      SetWindowPos(Control(row.id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  LayOut();
}

// Runs at creation and after each DPI change. A row whose control was not created is skipped. The
// font is set without a redraw because MoveWindow repaints the control.
void DialogWindow::LayOut() {
  for (const ControlRow& row : controls_) {
    HWND control = Control(row.id);
    if (!control) continue;
    PixelRect p = PlaceInPixels(controls_, row, dpi_);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // A caption label grows to its text, as an auto-sized label does, where the font in use
    // is wider than the one the places were made for; it stays under the controls beside it.
    if (row.kind == ControlKind::Label && row.text[0]) p.width = std::max(p.width, TextWidth(control, font_, row.text));
    MoveWindow(control, p.left, p.top, p.width, WindowHeightOf(row, p.height, dpi_), TRUE);
    if (row.kind == ControlKind::CheckList) {
      RECT client;
      GetClientRect(control, &client);
      // Leaves room for a vertical scroll bar, so rows never need a horizontal one.
      ListView_SetColumnWidth(control, 0, client.right - GetSystemMetrics(SM_CXVSCROLL));
    }
  }
}

// The removal is applied after the addition, so a style named in both ends up removed. SizableLook
// adds WS_THICKFRAME.
DWORD DialogWindow::Style() const { return (kStyle | look_.addStyle) & ~look_.removeStyle; }
DWORD DialogWindow::ExStyle() const { return kExStyle & ~look_.removeExStyle; }

void DialogWindow::SizeWindow(const RECT* suggested) {
  RECT r{0, 0, TwipsToPixels(look_.clientWidthTwips, dpi_), TwipsToPixels(look_.clientHeightTwips, dpi_)};
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  // Looked up once. When it is missing or fails, the version without a DPI argument frames the
  // rect instead.
  static auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  const BOOL hasMenu = GetMenu(hwnd_) != nullptr;
  if (!adjustForDpi || !adjustForDpi(&r, Style(), hasMenu, ExStyle(), static_cast<UINT>(dpi_)))
    AdjustWindowRectEx(&r, Style(), hasMenu, ExStyle());
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (suggested)
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  else
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps, or a frame drawn at another DPI than the one asked for (a DPI
  // change the system has not made, as under Wine), leaves the client area off by a few
  // pixels: correct the window by the difference.
  RECT client;
  GetClientRect(hwnd_, &client);
  // Example: a wrapped menu bar leaves a client area 20 pixels shorter than the twips ask for, so
  // taller is 20 and the window grows by 20.
  const int wider = TwipsToPixels(look_.clientWidthTwips, dpi_) - client.right;
  const int taller = TwipsToPixels(look_.clientHeightTwips, dpi_) - client.bottom;
  if (wider != 0 || taller != 0)
    SetWindowPos(hwnd_, nullptr, 0, 0, width + wider, height + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::AddTips() {
  bool any = false;
  for (const ControlRow& row : controls_) any = any || row.tip;
  // No tool tip window is made for a table without tips. Because it is owned by hwnd_, it goes
  // when the window is destroyed.
  if (!any) return;
  tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_,
                          nullptr);
  if (!tips_) return;
  // The width is 300 pixels at 96 DPI, scaled; setting a maximum width lets longer tips wrap onto
  // several lines.
  SendMessageA(tips_, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(300, dpi_));
  for (const ControlRow& row : controls_) {
    if (!row.tip) continue;
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    // TTF_SUBCLASS lets the tool tip watch the mouse messages itself. Frames are keyed by row id
    // with a rectangle, other controls by their handle.
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = const_cast<char*>(row.tip);
    if (row.kind == ControlKind::Frame) {
      // A frame lets the mouse through to the window, so its tip is an area of the window.
      tool.hwnd = hwnd_;
      tool.uId = static_cast<UINT_PTR>(row.id);
      tool.rect = PlaceOf(row.id);
    } else {
      tool.uFlags |= TTF_IDISHWND;
      tool.hwnd = hwnd_;
      tool.uId = reinterpret_cast<UINT_PTR>(Control(row.id));
    }
    SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void DialogWindow::PaintTopHighlight(HDC dc) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  // At least one pixel thick. At 144 DPI, MulDiv(1, 144, 96) rounds 1.5 up to 2.
  const RECT line{0, 0, client.right, std::max(1, ScaleToDpi(1, dpi_))};
  FillRect(dc, &line, GetSysColorBrush(COLOR_3DHIGHLIGHT));
}

LRESULT CALLBACK DialogWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is where lpCreateParams first arrives, and any message before it goes to
  // DefWindowProcA. Setting hwnd_ here lets Handle use it before CreateWindowExA returns.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<DialogWindow*>(create->lpCreateParams)->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT DialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_HSCROLL:
      // The thumb position is cast to short, so it is read as a signed 16-bit value.
      OnHScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      OnPaint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Cast to short so that positions left of or above the client area stay negative.
      OnLeftClick(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_CLOSE: OnCloseRequest(); return 0;
    case WM_DRAWITEM:
      if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      return DefWindowProcA(hwnd_, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = OnColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(brush);
      return DefWindowProcA(hwnd_, message, wParam, lParam);
    case WM_ACTIVATE: {
      // As a dialog does: the focused control is remembered while the window is inactive
      // and gets the focus back (the first control at the start).
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) focus_ = focus;
      } else {
        HWND current = GetFocus();
        // Returning here leaves a focus that was moved while the window was activating where it
        // is.
        if (current && IsChild(hwnd_, current)) return 0;  // a control has it already
        HWND focus = focus_ && IsWindow(focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_)
                         ? focus_
                         : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (focus) SetFocus(focus);
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // What the dialog manager asks of a dialog for Tab and Shift+Tab (and what code may ask).
      HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
      if (next) SetFocus(next);
      return 0;
    }
    case WM_DESTROY: {
      OnDestroy();
      return 0;
    }
    case WM_NCDESTROY: {
      // The default processing runs first. Then the pointer is cleared, so that no later message
      // reaches this object, and hwnd_ is reset, so that Close and the destructor do not destroy
      // the window a second time.
      LRESULT r = DefWindowProcA(hwnd_, message, wParam, lParam);
      SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return r;
    }
    case WM_DPICHANGED: {
      // The new DPI is in HIWORD(wParam). The old font is deleted only after LayOut has given
      // every control the new one.
      dpi_ = HIWORD(wParam);
      HFONT old = font_;
      font_ = CreateDialogFont(look_.fontFace, look_.fontPoints, dpi_);
      LayOut();
      if (old) DeleteObject(old);
      if (tips_) {
        for (const ControlRow& row : controls_) {
          if (!row.tip || row.kind != ControlKind::Frame) continue;
          TTTOOLINFOA tool{};
          tool.cbSize = sizeof(tool);
          tool.hwnd = hwnd_;
          tool.uId = static_cast<UINT_PTR>(row.id);
          tool.rect = PlaceOf(row.id);
          SendMessageA(tips_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
        }
      }
      // lParam is the rect the system suggests. Its position is used as it is, while the size is
      // worked out again from the twips.
      SizeWindow(reinterpret_cast<const RECT*>(lParam));
      OnDpiChanged();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    default: {
      LRESULT result = 0;
      if (OnOtherMessage(message, wParam, lParam, result)) return result;
      return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
  }
}

std::string WindowText(HWND hwnd) {
  // The buffer has room for the terminator. Resizing to the count actually copied drops the
  // terminator and any unused space.
  const int length = GetWindowTextLengthA(hwnd);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), length + 1)));
  return text;
}

void RunPendingMessages() {
  MSG msg;
  // WM_QUIT is posted again and the loop stops, so the thread's main loop still sees the quit
  // message.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace hm
