#pragma once
#include <string>
#include <string_view>

namespace hm {

// The texts of the "Make Your Own" editor and its small dialogs.
namespace own_text {

inline constexpr const char* Title = "Hollowmere";

// The texts around a name, put together by appending.
inline std::string Quoted(std::string_view before, std::string_view name, std::string_view after) {
  std::string text(before);
  text.append(name).append(after);
  return text;
}

inline std::string SavePrompt(std::string_view name) {
  return Quoted("Do you want to save the changes you made to '", name, "'?");
}
inline constexpr const char* Limit =
    "Hollowmere allows you to save 10 'Make Your Own' scenes.\r\nYou have reached your 10 scene limit.";
inline std::string DeletePrompt(std::string_view name) {
  return Quoted("Are you sure you want to delete '", name, "'?");
}
inline constexpr const char* DeleteAllPrompt = "Are you sure you want to delete all of your scenes?";

inline constexpr const char* EmptyName = "Please choose a name for your scene.";
inline std::string NameTaken(std::string_view name) {
  return Quoted("'", name, "' already exists. Please choose a different name for your scene.");
}
// "^" separates the names in the settings file, so a name cannot hold it.
inline constexpr const char* CaretInName =
    "A scene name cannot contain the character '^'. Please choose a different name for your scene.";

inline constexpr const char* TipText = "Choosing Daytime with Trees requires a background.  Please select one below.";

// A write to the settings file that failed: the file, the system's reason, and what
// the user can do. Nothing has been lost: the dialog stays open.
inline std::string WriteFailed(std::string_view file, std::string_view reason) {
  std::string text = Quoted("Your scenes could not be saved to ", file.empty() ? "the settings file" : file, ".");
  if (!reason.empty()) text.append("\r\n\r\n").append(reason);
  text.append("\r\n\r\nThe editor stays open with your scenes: its OK tries again, its Cancel leaves without saving.");
  return text;
}
inline std::string TipWriteFailed(std::string_view file, std::string_view reason) {
  std::string text = Quoted("Your choice could not be saved to ", file.empty() ? "the settings file" : file, ".");
  if (!reason.empty()) text.append("\r\n\r\n").append(reason);
  return text;
}

}  // namespace own_text
}  // namespace hm
