#pragma once

namespace hm {

// Opens the "Make Your Own" editor modally on behalf of the settings dialog. Run returns
// once the editor has closed; it is true when the editor closed with OK (its keys are then
// written), false when it was cancelled. Either way the settings dialog re-reads the user
// scenes afterwards.
class EditorLauncher {
 public:
  virtual ~EditorLauncher() = default;
  virtual bool Run() = 0;
};

}  // namespace hm
