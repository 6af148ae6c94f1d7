/*
 * Enforces the rules between the option boxes in one pass over an OptionBoxes value, changing
 * checked and enabled flags in place. The steps run in a fixed order, and later steps can undo
 * what earlier ones set, so moving a step changes the result.
 */
#include "dialogs/own_option_rules.h"

#include "dialogs/own_scene_store.h"

namespace hm {

void ApplyOptionRules(OptionBoxes& boxes, int background, RuleForm form,
                      const std::function<void(int)>& unchecked) {
  auto& b = boxes.box;
  auto on = [&](int k) { return b[static_cast<std::size_t>(k)].checked; };
  auto enable = [&](int k, bool enabled) { b[static_cast<std::size_t>(k)].enabled = enabled; };
  auto uncheck = [&](int k) {
    // A box that is already unchecked is left alone, so `unchecked` runs only for boxes this pass
    // actually turns off.
    if (!on(k)) return;
    b[static_cast<std::size_t>(k)].checked = false;
    if (unchecked) unchecked(k);
  };

  if (on(kOptStars) || on(kOptHolidayStar)) {
    enable(kOptDaytime, false);
    boxes.skyEnabled = false;
  } else {
    enable(kOptDaytime, true);
  }

  if (!on(kOptDaytime)) {
    boxes.skyEnabled = false;
    enable(kOptStars, true);
    enable(kOptHolidayStar, true);
  } else {
    boxes.skyEnabled = true;
    uncheck(kOptStars);
    uncheck(kOptHolidayStar);
    enable(kOptStars, false);
    enable(kOptHolidayStar, false);
  }

  enable(kOptCabin, !on(kOptTreeline));

  if (on(kOptCabin)) {
    // In Load form, a stored scene with both Cabin and Treeline keeps Treeline checked, only
    // disabled.
    if (form == RuleForm::Click) uncheck(kOptTreeline);
    enable(kOptTreeline, false);
  } else if (background != kBackgroundRollingSnow && background != kBackgroundSolstice) {
    enable(kOptTreeline, true);
  }

  if (on(kOptFluffyClouds) || on(kOptRollingClouds)) {
    uncheck(kOptHolidayStar);
    enable(kOptHolidayStar, false);
  } else if (!on(kOptDaytime) && !on(kOptMoon)) {
    enable(kOptHolidayStar, true);
  }

  enable(kOptFluffyClouds, !on(kOptHolidayStar));
  enable(kOptRollingClouds, !on(kOptHolidayStar));

  if (on(kOptFluffyClouds))
    enable(kOptRollingClouds, false);
  else if (on(kOptRollingClouds))
    enable(kOptFluffyClouds, false);

  if (!on(kOptFluffyClouds) && !on(kOptHolidayStar)) enable(kOptRollingClouds, true);

  if (!on(kOptFence)) {
    uncheck(kOptHolly);
    enable(kOptHolly, false);
  } else {
    enable(kOptHolly, true);
  }

  // These last steps override the earlier Holiday Star enabling: with Moon on, Holiday Star ends
  // disabled even when the cloud step enabled it.
  if (on(kOptMoon))
    enable(kOptHolidayStar, false);
  else if (on(kOptHolidayStar))
    enable(kOptMoon, false);

  if (!on(kOptHolidayStar)) enable(kOptMoon, true);
}

}  // namespace hm
