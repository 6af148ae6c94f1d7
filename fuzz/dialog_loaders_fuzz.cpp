// The loaders of the settings dialog and of the "Make Your Own" editor reading an
// arbitrary CONTROL.INI, then the editor's and the dialog's OK writing it back and the
// dialog loading what they wrote. A message box the models raise is answered with its
// first button; the editor's small dialogs are cancelled.
#include <cstdint>
#include <string>

#include "dialogs/own_editor.h"
#include "dialogs/own_scene_store.h"
#include "dialogs/prompts.h"
#include "dialogs/settings_dialog.h"
#include "ini_bytes_store.h"

using namespace hm;

namespace {

class FirstButton : public DialogPrompts {
 public:
  PromptAnswer Show(std::string_view, std::string_view, PromptButtons buttons, PromptIcon) override {
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                     : PromptAnswer::Ok;
  }
};

class CancelAll : public OwnEditorHost {
 public:
  void ShowNameDialog(NameDialog& d) override { d.Cancel(); }
  void ShowOrnamentsDialog(OrnamentsDialog& d) override { d.Cancel(); }
  void ShowTipDialog(TipDialog& d) override { d.Cancel(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::IniBytesStore file(std::string(reinterpret_cast<const char*>(data), size));
  FirstButton prompts;
  CancelAll host;

  ReadOwnScenes(file);
  OwnEditor editor(file, prompts, host);
  editor.Load();
  editor.Ok();

  SettingsDialog dialog(file, prompts, nullptr);
  dialog.Open();
  dialog.Save();
  SettingsDialog again(file, prompts, nullptr);
  again.Open();
  return 0;
}
