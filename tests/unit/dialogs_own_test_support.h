// Doubles for the "Make Your Own" editor's models: a settings file that records its
// writes, message boxes answered from a script, and a window that runs the small dialogs
// through test code.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/own_editor.h"
#include "dialogs/prompts.h"
#include "platform/headless/headless_saver.h"

namespace hm::own_test {

// A settings file in memory that keeps the order of its writes; it can fail from the
// n-th write on.
class RecordingProfile : public MemoryProfile {
 public:
  bool WriteString(std::string_view key, std::string_view value) override {
    if (failFrom >= 0 && static_cast<int>(written.size()) >= failFrom) failWrites = "Access is denied.";
    if (!MemoryProfile::WriteString(key, value)) return false;
    written.emplace_back(key);
    return true;
  }
  std::vector<std::string> written;
  int failFrom = -1;
};

struct Shown {
  std::string text, title;
  PromptButtons buttons;
};

// Answers each message box with the next scripted answer, or with `fallback`.
class ScriptedPrompts : public DialogPrompts {
 public:
  PromptAnswer Show(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon) override {
    shown.push_back({std::string(text), std::string(title), buttons});
    if (answers.empty()) return fallback;
    PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<PromptAnswer> answers;
  PromptAnswer fallback = PromptAnswer::Ok;
  std::vector<Shown> shown;
};

// Runs the small dialogs through the given functions; a dialog without one is cancelled.
class ScriptedHost : public OwnEditorHost {
 public:
  void ShowNameDialog(NameDialog& d) override {
    ++names;
    if (onName) onName(d);
    if (!d.Closed()) d.Cancel();
  }
  void ShowOrnamentsDialog(OrnamentsDialog& d) override {
    ++ornaments;
    if (onOrnaments) onOrnaments(d);
    if (!d.Closed()) d.Cancel();
  }
  void ShowTipDialog(TipDialog& d) override {
    ++tips;
    if (onTip) onTip(d);
    if (!d.Closed()) d.Cancel();
  }
  std::function<void(NameDialog&)> onName;
  std::function<void(OrnamentsDialog&)> onOrnaments;
  std::function<void(TipDialog&)> onTip;
  int names = 0, ornaments = 0, tips = 0;
};

// Types a name and presses OK.
inline std::function<void(NameDialog&)> TypeName(std::string name) {
  return [name](NameDialog& d) {
    d.SetText(name);
    d.Ok();
  };
}

}  // namespace hm::own_test
