// What the dialogs draw themselves: the owner-drawn pictures and button, the colours of
// the labels that are not the system's, and the highlight line under the menu bar.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/ornaments_dialog.h"
#include "dialogs/ornaments_dialog_layout.h"
#include "dialogs/own_editor_layout.h"
#include "dialogs/own_pictures.h"
#include "dialogs/own_scene_store.h"
#include "dialogs/tip_dialog.h"
#include "dialogs/tip_dialog_layout.h"
#include "help/about_layout.h"
#include "platform/win32/about_box_win32.h"
#include "platform/win32/message_prompts_win32.h"
#include "platform/win32/ornaments_dialog_view.h"
#include "platform/win32/own_editor_view.h"
#include "platform/win32/tip_dialog_view.h"
#include "tests/win32/dialog_test_support.h"

namespace hm {
namespace {
using dialog_test::RunAndLook;
using dialog_test::Settings;

const HINSTANCE kInstance = GetModuleHandleA(nullptr);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A memory device context over a bitmap of the control's size, filled magenta.
class Paper {
 public:
  Paper(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(dc_, &all, magenta);
    DeleteObject(magenta);
  }
  ~Paper() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  int Unpainted() const {
    int count = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) count += GetPixel(dc_, x, y) == kMagenta;
    return count;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Asks the dialog to draw control `id` onto paper of its size; the dialog's answer.
LRESULT DrawItem(HWND dialog, int id, const Paper& paper, int width, int height) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.CtlID = static_cast<UINT>(id);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = GetDlgItem(dialog, id);
  item.hDC = paper.Dc();
  item.rcItem = RECT{0, 0, width, height};
  return SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
}

SIZE ClientSize(HWND control) {
  RECT r{};
  GetClientRect(control, &r);
  return SIZE{r.right, r.bottom};
}

// Draws control `id` and expects every pixel painted; `check` looks at the paper after.
void ExpectDrawnWhole(HWND dialog, int id, const std::function<void(HDC, SIZE)>& check = {}) {
  const SIZE size = ClientSize(GetDlgItem(dialog, id));
  ASSERT_GT(size.cx, 0);
  ASSERT_GT(size.cy, 0);
  Paper paper(size.cx, size.cy);
  EXPECT_EQ(DrawItem(dialog, id, paper, size.cx, size.cy), TRUE);
  EXPECT_EQ(paper.Unpainted(), 0);
  if (check) check(paper.Dc(), size);
}

TEST(DialogDrawing, OwnerDrawnPicturesAndButtonFillTheirPlaces) {
  Settings store;
  MessageBoxPrompts prompts;
  {
    SCOPED_TRACE("tip");
    bool tipOff = false;
    TipDialog model(store, prompts, tipOff);
    TipDialogView view(kInstance, model, prompts);
    RunAndLook([&] { view.Run(nullptr); }, [](HWND dialog) {
      // The picture is stretched over the place, its corners at the place's corners.
      const Canvas picture = TipPicture();
      ExpectDrawnWhole(dialog, tip_ui::Picture1, [&](HDC dc, SIZE size) {
        EXPECT_EQ(GetPixel(dc, 0, 0), picture.GetPixel(0, 0));
        EXPECT_EQ(GetPixel(dc, size.cx - 1, size.cy - 1),
                  picture.GetPixel(picture.Width() - 1, picture.Height() - 1));
      });
    });
  }
  {
    SCOPED_TRACE("ornaments");
    OwnEntry entry;
    OrnamentsDialog model(entry, 1);
    OrnamentsDialogView view(kInstance, model);
    RunAndLook([&] { view.Run(nullptr); }, [](HWND dialog) { ExpectDrawnWhole(dialog, ornaments_ui::Image1); });
  }
  {
    SCOPED_TRACE("editor");
    OwnEditorView editor(kInstance, store, nullptr);
    RunAndLook([&] { editor.Run(nullptr); }, [](HWND dialog) {
      // The button's face, its bulbs and its caption in the button text colour.
      ExpectDrawnWhole(dialog, own_ui::cmdOrn, [](HDC dc, SIZE size) {
        int text = 0;
        for (int y = 0; y < size.cy; ++y)
          for (int x = size.cx / 2; x < size.cx; ++x) text += GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT);
        EXPECT_GT(text, 0) << "no caption";
      });
    });
  }
}

// The colours the dialog sets for a static control, and the brush it answers.
struct StaticColours {
  COLORREF text, background;
  HBRUSH brush;
};
StaticColours ColoursOf(HWND dialog, int id) {
  Paper paper(1, 1);
  SetTextColor(paper.Dc(), kMagenta);
  SetBkColor(paper.Dc(), kMagenta);
  const LRESULT brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(paper.Dc()),
                                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  return {GetTextColor(paper.Dc()), GetBkColor(paper.Dc()), reinterpret_cast<HBRUSH>(brush)};
}

TEST(DialogDrawing, TheTipTextLiesOnWhiteAndTheAboutLinksAreBlue) {
  Settings store;
  MessageBoxPrompts prompts;
  bool tipOff = false;
  TipDialog model(store, prompts, tipOff);
  TipDialogView tip(kInstance, model, prompts);
  RunAndLook([&] { tip.Run(nullptr); }, [](HWND dialog) {
    const StaticColours c = ColoursOf(dialog, tip_ui::lblTipText);
    EXPECT_EQ(c.background, RGB(255, 255, 255));
    EXPECT_EQ(c.brush, GetStockObject(WHITE_BRUSH));
  });
  AboutBoxWin32 about(kInstance);
  RunAndLook([&] { about.Run(nullptr); }, [](HWND dialog) {
    for (int link : {about::lblWeb, about::lblEmail}) {
      SCOPED_TRACE(link);
      const StaticColours c = ColoursOf(dialog, link);
      EXPECT_EQ(c.text, RGB(0, 0, 255));
      EXPECT_EQ(c.background, GetSysColor(COLOR_BTNFACE));
      EXPECT_EQ(c.brush, GetSysColorBrush(COLOR_BTNFACE));
    }
    // The other labels keep the system's colours.
    const StaticColours title = ColoursOf(dialog, about::lblTitle);
    EXPECT_NE(title.text, RGB(0, 0, 255));
    EXPECT_NE(title.brush, nullptr);
  });
}

// The rows of the client area's left column, from the top, that show the highlight colour
// without a break.
int HighlightRows(HWND dialog) {
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(dialog);
  int rows = 0;
  while (rows < 8 && GetPixel(dc, 0, rows) == GetSysColor(COLOR_3DHIGHLIGHT)) ++rows;
  ReleaseDC(dialog, dc);
  return rows;
}

// The highlight line at 96 DPI and after a change to 192.
void ExpectHighlightLine(HWND dialog) {
  EXPECT_EQ(HighlightRows(dialog), 1);
  dialog_test::SendDpiChange(dialog, 192);
  EXPECT_EQ(HighlightRows(dialog), 2);
}

TEST(DialogDrawing, TheSettingsDialogAndTheEditorDrawTheHighlightUnderTheMenu) {
  ASSERT_NE(GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  {
    SCOPED_TRACE("settings");
    dialog_test::LookAtSettingsDialog(ExpectHighlightLine);
  }
  {
    SCOPED_TRACE("editor");
    Settings store;
    OwnEditorView editor(kInstance, store, nullptr);
    RunAndLook([&] { editor.Run(nullptr); }, ExpectHighlightLine);
  }
}

}  // namespace
}  // namespace hm
