#pragma once

namespace hm::about {

// The About box frmAbout: its texts and the maker's addresses. There is no web site of
// the project, so the addresses are of the domain reserved for examples.
inline constexpr const char* kCaption = "Hollowmere Screensaver";
inline constexpr const char* kTitle = "Hollowmere Screensaver";
inline constexpr const char* kVersion = "Version 2.4  Win 95,98,NT,ME";
inline constexpr const char* kNotice = "Made by the Hollowmere project.";
inline constexpr const char* kWebAddress = "https://www.example.com/hollowmere/";
inline constexpr const char* kEmailAddress = "hollowmere@example.com";
inline constexpr const char* kMailtoPrefix = "mailto:";
inline constexpr int kWidthTwips = 3345;
inline constexpr int kHeightTwips = 4335;

}  // namespace hm::about
