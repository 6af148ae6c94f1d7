#pragma once
#include <windows.h>

#include "platform/win32/dialog_window.h"

namespace hm {

// The About box frmAbout, shown modally over the settings dialog.
class AboutBoxWin32 final : public DialogWindow {
 public:
  explicit AboutBoxWin32(HINSTANCE instance);
  ~AboutBoxWin32() override;
  // Shows the box and returns when it closes.
  void Run(HWND owner);

 private:
  void OnCreated() override;
  void OnDpiChanged() override;
  void OnCommand(int id, int code, HWND control) override;
  HBRUSH OnColorStatic(HDC dc, HWND control) override;
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool IsLink(HWND control) const;
  void SetFonts();

  HFONT titleFont_ = nullptr;
  HFONT linkFont_ = nullptr;
};

}  // namespace hm
