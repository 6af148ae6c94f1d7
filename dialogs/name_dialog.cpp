/*
 * Checks and applies a scene name for the editor's scene box. The constructor marks the editor's
 * lists busy and, except in New mode, fills the text with the current entry's name. Ok refuses
 * three kinds of name: an empty one, one with a caret, and one already taken, either by a built-in
 * scene or by another entry, with letter case ignored. Otherwise it writes the name and releases
 * the lists; Cancel only releases them. Once the dialog has closed, both calls do nothing.
 */
#include "dialogs/name_dialog.h"

#include "dialogs/own_messages.h"
#include "dialogs/own_scene_store.h"
#include "settings/scene_presets.h"

namespace hm {

namespace {
// Only A to Z are folded, so SameName("Snow", "SNOW") is true, while other bytes must match
// exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

NameDialog::NameDialog(NameMode mode, SceneNames& scenes, bool& listsBusy, DialogPrompts& prompts)
    : mode_(mode), scenes_(scenes), listsBusy_(listsBusy), prompts_(prompts) {
  listsBusy_ = true;
  const int current = scenes_.current;
  if (mode_ != NameMode::New && current >= 0 && current < static_cast<int>(scenes_.items.size()))
    SetText(scenes_.items[static_cast<std::size_t>(current)]);
}

const char* NameDialog::Caption() const {
  switch (mode_) {
    case NameMode::New: return "New Scene";
    case NameMode::SaveAs: return "Save As";
    case NameMode::Rename: return "Rename";
  }
  return "";
}

void NameDialog::SetText(std::string_view text) { text_ = std::string(text.substr(0, kNameLength)); }

bool NameDialog::IsBuiltInName(std::string_view name) {
  for (const char* builtIn : kBuiltInSceneNames)
    if (SameName(name, builtIn)) return true;
  return false;
}

bool NameDialog::Taken(std::string_view name) const {
  if (IsBuiltInName(name)) return true;
  for (int i = 0; i < static_cast<int>(scenes_.items.size()); ++i) {
    // The entry being renamed or saved over may keep its own name. In New mode every entry counts,
    // because the name goes to a new appended entry.
    if (i == scenes_.current && mode_ != NameMode::New) continue;
    if (SameName(name, scenes_.items[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

bool NameDialog::Ok() {
  if (closed_) return true;
  const char* refusal = nullptr;
  std::string taken;
  if (text_.empty()) {
    refusal = own_text::EmptyName;
  } else if (text_.find('^') != std::string::npos) {
    refusal = own_text::CaretInName;
  } else if (Taken(text_)) {
    taken = own_text::NameTaken(text_);
    // `refusal` points into `taken`, which lives until the prompt below has returned.
    refusal = taken.c_str();
  }
  if (refusal) {
    prompts_.Show(refusal, own_text::Title, PromptButtons::OkCancel, PromptIcon::Exclamation);
    return false;
  }
  if (mode_ == NameMode::New) {
    scenes_.items.emplace_back();
    scenes_.current = static_cast<int>(scenes_.items.size()) - 1;
  }
  if (scenes_.current >= 0 && scenes_.current < static_cast<int>(scenes_.items.size()))
    scenes_.items[static_cast<std::size_t>(scenes_.current)] = text_;
  listsBusy_ = false;
  closed_ = accepted_ = true;
  return true;
}

void NameDialog::Cancel() {
  if (closed_) return;
  listsBusy_ = false;
  closed_ = true;
}

}  // namespace hm
