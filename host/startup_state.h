#pragma once
#include <cstdint>
#include <string>

namespace hm {

// The mode the program was started in, set once by start-up.
struct StartupState {
  bool PreviewMode = false;
  std::string CommandLine;  // trimmed, upper-cased
  std::int32_t PreviewParent = 0;
  std::int32_t PasswordParent = 0;
  // Which of the savers started together this one is (one per monitor; 0 the first):
  // mixed into the random seed so that no two paint the same strokes.
  std::uint32_t SaverOrdinal = 0;
};

}  // namespace hm
