#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/startup_state.h"

namespace hm {

// Window titles by which a running copy is found.
inline constexpr const char* kSettingsCaption = "Hollowmere Screensaver";
inline constexpr const char* kSaverCaption = "Hollowmere";
inline constexpr const char* kSecondSaverCaption = "Hollowmere.scr";

// What start-up needs from the platform.
class StartupPlatform {
 public:
  virtual ~StartupPlatform() = default;
  // True when another copy of this same executable is already running.
  virtual bool PreviousInstance() = 0;
  virtual bool TopLevelWindowExists(const char* title) = 0;
  virtual void ShowSettingsDialog(const StartupState& state) = 0;
  // Loads and shows the saver window; a non-null caption replaces the title after loading.
  virtual void RunSaver(const StartupState& state, const char* captionAfterLoad) = 0;
  virtual void RunPreview(const StartupState& state) = 0;
  virtual void ChangePassword(const StartupState& state) = 0;
};

// The value of the run of decimal digits at the end of the trimmed text (0 when none).
std::int32_t ParseTrailingNumber(std::string_view text);

// A decimal number at the start of the text: leading blanks skipped, conversion stops at
// the first character that cannot continue a number, nothing convertible gives 0. The
// result is rounded half to even; a value beyond 32 bits gives 0.
std::int32_t LeadingNumber(std::string_view text);

// Reads the switch from the command line exactly as passed (without the program name)
// and does the one thing it asks for.
void Main(std::string_view commandLine, StartupPlatform& platform, StartupState& state);

}  // namespace hm
