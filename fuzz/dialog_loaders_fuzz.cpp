// The loaders of the settings dialog and of the "Make Your Own" editor reading an
// arbitrary CONTROL.INI, then the editor's and the dialog's OK writing it back, and the
// dialog loading what it wrote: it must show what it saved. A message box the models
// raise is answered with its first button; the editor's small dialogs are cancelled.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
  auto same = [](const SettingsDialog& a, const SettingsDialog& b) {
    using B = SettingsDialog::BarId;
    for (B bar : {B::Draw, B::Pause, B::Flake, B::Wind, B::Speed})
      if (a.BarOf(bar).value != b.BarOf(bar).value || a.BarOf(bar).enabled != b.BarOf(bar).enabled) return false;
    if (a.sceneItems != b.sceneItems || a.sceneSelection != b.sceneSelection || a.SnowTable != b.SnowTable)
      return false;
    if (a.randomItems.size() != b.randomItems.size()) return false;
    for (std::size_t i = 0; i < a.randomItems.size(); ++i)
      if (a.randomItems[i].text != b.randomItems[i].text || a.randomItems[i].checked != b.randomItems[i].checked)
        return false;
    return true;
  };
  if (!same(dialog, again)) {
    std::fprintf(stderr, "the settings dialog does not show what it saved\n");
    std::abort();
  }
  return 0;
}
