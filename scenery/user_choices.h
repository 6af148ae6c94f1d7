#pragma once

namespace hm {

// What the entries of a user scene's choices (SceneSettings::UserOption, UserBackground,
// UserSnow) stand for, in the order the editor stores them.
enum UserOptionIndex : int {
  kOptionOrnaments = 0,  // ornaments on the holiday tree (no box of its own in the editor)
  kOptionSparkles = 1,
  kOptionFence = 2,
  kOptionTreeline = 3,
  kOptionCabin = 4,
  kOptionFluffyClouds = 5,
  kOptionRollingClouds = 6,
  kOptionDaytime = 7,
  kOptionMoon = 8,
  kOptionStars = 9,
  kOptionSnowman = 10,
  kOptionHolly = 11,
  kOptionHolidayStar = 12,
  kOptionDeadLeaves = 13,
};

enum UserBackgroundIndex : int {
  kBackgroundMountain = 0,
  kBackgroundRollingSnow = 1,
  kBackgroundSnow = 2,
  kBackgroundSolstice = 3,
  kBackgroundNone = 4,
};

enum UserSnowIndex : int { kSnowSticky = 0, kSnowFine = 1, kSnowNone = 2 };

}  // namespace hm
