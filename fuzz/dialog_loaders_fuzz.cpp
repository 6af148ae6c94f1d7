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
  // What the reopened dialog shows otherwise than the one that saved; empty when nothing.
  auto difference = [](const SettingsDialog& a, const SettingsDialog& b) -> std::string {
    using B = SettingsDialog::BarId;
    const char* names[] = {"Draw", "Pause", "Flake", "Wind", "Speed"};
    int i = 0;
    for (B bar : {B::Draw, B::Pause, B::Flake, B::Wind, B::Speed}) {
      // A Draw or Timer text that is no number stays as it was read and is written back as
      // it is; the bar keeps its place, and what the next reader makes of the text may differ.
      const std::string& label = bar == B::Draw ? a.txtDraw : a.txtPause;
      if ((bar == B::Draw || bar == B::Pause) && label != std::to_string(a.BarOf(bar).value)) {
        ++i;
        continue;
      }
      if (a.BarOf(bar).value != b.BarOf(bar).value || a.BarOf(bar).enabled != b.BarOf(bar).enabled)
        return std::string("the bar ") + names[i] + ": " + std::to_string(a.BarOf(bar).value) + " saved, " +
               std::to_string(b.BarOf(bar).value) + " shown";
      ++i;
    }
    if (a.sceneItems != b.sceneItems) return "the scene list";
    if (a.sceneSelection != b.sceneSelection)
      return "the scene: " + std::to_string(a.sceneSelection) + " saved, " + std::to_string(b.sceneSelection) + " shown";
    if (a.SnowTable != b.SnowTable) return "the snow table";
    if (a.randomItems.size() != b.randomItems.size()) return "the random list's length";
    for (std::size_t k = 0; k < a.randomItems.size(); ++k)
      if (a.randomItems[k].text != b.randomItems[k].text || a.randomItems[k].checked != b.randomItems[k].checked)
        return "random item " + std::to_string(k);
    return {};
  };
  if (const std::string d = difference(dialog, again); !d.empty()) {
    std::fprintf(stderr, "the settings dialog does not show what it saved: %s\n", d.c_str());
    std::abort();
  }
  return 0;
}
