#include "platform/win32/own_editor_launcher_win32.h"

#include "platform/win32/own_editor_view.h"

namespace hm {

bool OwnEditorLauncherWin32::Run() {
  // Each opening starts from the settings file with a new window.
  OwnEditorView editor(instance_, profile_, help_);
  return editor.Run(owner_);
}

}  // namespace hm
