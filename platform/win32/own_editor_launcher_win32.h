#pragma once
#include <windows.h>

#include "dialogs/editor_launcher.h"
#include "help/help_topics.h"
#include "settings/profile_store.h"

namespace hm {

// Opens the "Make Your Own" editor modally over the settings dialog.
class OwnEditorLauncherWin32 final : public EditorLauncher {
 public:
  OwnEditorLauncherWin32(HINSTANCE instance, ProfileStore& profile, Help* help)
      : instance_(instance), profile_(profile), help_(help) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  bool Run() override;

 private:
  HINSTANCE instance_;
  ProfileStore& profile_;
  Help* help_;
  HWND owner_ = nullptr;
};

}  // namespace hm
