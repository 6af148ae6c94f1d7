#pragma once
#include <windows.h>

#include "dialogs/settings_dialog.h"
#include "help/help_topics.h"
#include "platform/win32/dialog_window.h"

namespace hm {

// The settings dialog Form1 on screen: standard controls that show the model's state and
// hand the user's actions to it.
class SettingsDialogWin32 final : public DialogWindow {
 public:
  SettingsDialogWin32(HINSTANCE instance, SettingsDialog& model, Help& help);

  // Creates the window, loads the stored settings into it and shows it. The program then
  // runs its messages until the dialog ends (OK, Cancel or the close box).
  bool Open();
  // Brings every control up to the model's state.
  void Sync();

 private:
  void OnCommand(int id, int code, HWND control) override;
  void OnHScroll(HWND bar, int code, int thumbPosition) override;
  LRESULT OnNotify(NMHDR* header) override;
  void OnPaint(HDC dc) override;
  void OnLeftClick(POINT client) override;
  void OnDestroy() override;
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void SyncSceneBox();
  void SyncRandomList();
  void SyncBar(int id, const SettingsDialog::Bar& bar);
  // The check marks of the "Picture Scale" items and the monitor pair.
  void SyncDisplayMenu();
  void SetText(int id, const std::string& text);
  void PressOk();
  void ShowAbout();

  SettingsDialog& model_;
  Help& help_;
  bool syncing_ = false;
};

// Runs the settings dialog on CONTROL.INI until it ends.
void RunSettingsDialog(HINSTANCE instance);

}  // namespace hm
