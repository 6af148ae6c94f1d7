#pragma once
#include <string_view>

namespace hm {

// Message boxes as the dialogs' models ask for them. The Win32 views answer with the
// system's message box; tests answer with a double that records what was asked.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class DialogPrompts {
 public:
  virtual ~DialogPrompts() = default;
  virtual PromptAnswer Show(std::string_view text, std::string_view title, PromptButtons buttons,
                            PromptIcon icon) = 0;
};

}  // namespace hm
