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
};

}  // namespace hm
