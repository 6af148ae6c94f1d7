#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/prompts.h"

namespace hm {

enum class NameMode { New, SaveAs, Rename };

// The editor's scene box as the name dialog sees it: one name per entry and the current one.
struct SceneNames {
  std::vector<std::string> items;
  int current = -1;
};

// Asks for a scene name. New appends an entry with the name and makes it current; Save As
// and Rename give the current entry the name. While the dialog is open the editor's
// `listsBusy` is set, so its scene box does not react to the dialog's changes.
class NameDialog {
 public:
  NameDialog(NameMode mode, SceneNames& scenes, bool& listsBusy, DialogPrompts& prompts);

  NameMode Mode() const { return mode_; }
  const char* Caption() const;
  const std::string& Text() const { return text_; }
  // The text box holds at most kNameLength characters.
  void SetText(std::string_view text);

  // OK: checks the name, shows why it is refused (the dialog stays open) or applies it and
  // closes. True when the dialog closed.
  bool Ok();
  // Cancel, or the close box.
  void Cancel();

  bool Closed() const { return closed_; }
  // True only when OK applied the name; a dialog closed any other way counts as cancelled.
  bool Accepted() const { return accepted_; }

  // The built-in scenes' names are taken, in any letter case.
  static bool IsBuiltInName(std::string_view name);

 private:
  bool Taken(std::string_view name) const;

  NameMode mode_;
  SceneNames& scenes_;
  bool& listsBusy_;
  DialogPrompts& prompts_;
  std::string text_;
  bool closed_ = false;
  bool accepted_ = false;
};

// Letter case ignored, as names are compared.
bool SameName(std::string_view a, std::string_view b);

}  // namespace hm
