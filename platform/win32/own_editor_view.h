#pragma once
#include <windows.h>

#include "dialogs/own_editor.h"
#include "help/help_topics.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/message_prompts_win32.h"
#include "surface/canvas.h"

namespace hm {

// The "Make Your Own" editor frmOwn on screen: standard controls that show the model's
// state and hand the user's actions to it; the name, ornaments and tip dialogs open
// modally over it.
class OwnEditorView final : public DialogWindow, private OwnEditorHost {
 public:
  OwnEditorView(HINSTANCE instance, ProfileStore& profile, Help* help);
  // Shows the editor modally over the owner until it closes; true when OK saved.
  bool Run(HWND owner);

 private:
  // The model's requests.
  void DoEvents() override;
  void ShowNameDialog(NameDialog& dialog) override;
  void ShowOrnamentsDialog(OrnamentsDialog& dialog) override;
  void ShowTipDialog(TipDialog& dialog) override;

  // The window's messages.
  void OnCreated() override;
  void OnCommand(int id, int code, HWND control) override;
  void OnPaint(HDC dc) override;
  void OnLeftClick(POINT client) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  void OnDestroy() override;
  void OnDpiChanged() override;

  void Sync();
  void SyncList(int id, int position);
  void DrawOrnamentsButton(const DRAWITEMSTRUCT& item);
  void Press(int id);

  MessageBoxPrompts prompts_;
  OwnEditor model_;
  Help* help_;
  HFONT buttonFont_ = nullptr;
  Canvas buttonPicture_, fadedPicture_;
  bool syncing_ = false;
  bool saved_ = false;
};

}  // namespace hm
