#pragma once
#include <cstdint>
#include <string>

namespace hm {

// The keys of the settings section, their defaults when absent and the ranges the
// dialogs offer.
namespace key {
inline constexpr const char* SaverModule = "SaverModule";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* Draw = "Draw";
inline constexpr const char* ListCount = "ListCount";
inline constexpr const char* Names = "Names";
inline constexpr const char* OwnChoice = "OwnChoice";
inline constexpr const char* SnowFlakes = "SnowFlakes";
inline constexpr const char* SnowSpeeds = "SnowSpeeds";
inline constexpr const char* WindSpeeds = "WindSpeeds";
inline constexpr const char* Rand = "Rand";
inline constexpr const char* AllOptsB = "AllOptsB";
inline constexpr const char* AllOptsG = "AllOptsG";
inline constexpr const char* AllOptsS = "AllOptsS";
inline constexpr const char* Blink = "Blink";
inline constexpr const char* Tip = "Tip";
inline constexpr const char* PixelScale = "PixelScale";
inline constexpr const char* Monitors = "Monitors";
// Tree counts per kind: 0 Birch, 1 Fir, 2 Leaf, 3 Poplar, 4 Holiday.
inline constexpr const char* TreeCounts[5] = {"AllOptsBirch", "AllOptsFir", "AllOptsLeaf", "AllOptsPoplar",
                                              "AllOptsHoli"};
// "AllOptsC" and "AllOrns" followed by the user entry number.
inline std::string Options(int entry) { return "AllOptsC" + std::to_string(entry); }
inline std::string Ornaments(int entry) { return "AllOrns" + std::to_string(entry); }
}  // namespace key

namespace defaults {
inline constexpr std::int32_t SaverModule = 10;
inline constexpr std::int32_t Pause = 10;
inline constexpr std::int32_t Draw = 2;
inline constexpr std::int32_t ListCount = 0;
inline constexpr std::int32_t OwnChoice = 0;
inline constexpr const char* Names = "Make Your Own^";
inline constexpr const char* SnowFlakes = "500>602>420>400>200>200>600>300>300>500>";
inline constexpr const char* SnowSpeeds = "10>10>10>10>15>0>10>15>10>10>";
inline constexpr const char* WindSpeeds = "2>0>2>2>7>0>3>1>3>3>";
inline constexpr const char* RandForSaver = "1111111111";  // never saved: the first choice is Solstice
inline constexpr const char* RandForDialog = "TTTTTTTTTT";
inline constexpr const char* AllOptsB = "0";
inline constexpr const char* AllOptsG = "4";
inline constexpr const char* AllOptsS = "2";
inline constexpr const char* Options = "00000000000000";
inline constexpr const char* Ornaments = "0000000";  // seven: kinds 7 and 8 read as set
inline constexpr const char* Blink = "0";
inline constexpr const char* TreeCount = "0";
inline constexpr const char* Tip = "0";
inline constexpr std::int32_t PixelScale = 0;  // automatic
inline constexpr std::int32_t Monitors = 1;    // a scene on every monitor
}  // namespace defaults

// Ranges of the dialogs' controls; stored values outside them are clamped when read.
namespace range {
inline constexpr int PauseMin = 1, PauseMax = 60;
inline constexpr int DrawMin = 1, DrawMax = 10;
inline constexpr int ListCountMin = 0, ListCountMax = 9;
inline constexpr int FlakesMin = 100, FlakesMax = 800;
inline constexpr int SnowDelayMin = 0, SnowDelayMax = 20;
inline constexpr int WindMin = 0, WindMax = 9;
inline constexpr int SkyMax = 5;        // 0 Dawn .. 5 Whiteout
inline constexpr int TreeCountMax = 3;  // trees of one kind in a user scene
inline constexpr int PixelScaleMax = 4;  // 0 automatic, 1 actual pixels, 2 to 4 that factor
}  // namespace range

}  // namespace hm
