#pragma once
#include <array>
#include <functional>

#include "settings/scene_settings.h"

namespace hm {

struct OptionBox {
  bool checked = false;
  bool enabled = true;
  bool operator==(const OptionBox&) const = default;
};

// The editor's 14 option check boxes and the sky box, whose enabled state they decide.
struct OptionBoxes {
  std::array<OptionBox, kUserOptions> box{};
  bool skyEnabled = true;
  bool operator==(const OptionBoxes&) const = default;
};

// Click form: after a click on a box, or a change made by code. Load form: once when the
// editor opens; "Cabin" then only disables "Treeline" without unchecking it.
enum class RuleForm { Click, Load };

// The rules between the option boxes: "Daytime" excludes "Stars" and "Holiday Star" and alone
// unlocks the sky colour; "Holiday Star" excludes both cloud kinds and "Moon"; the cloud kinds
// exclude each other; "Treeline" and "Cabin" exclude each other ("Treeline" also stays off on
// the "Rolling Snow" and "Solstice" backgrounds); "Holly" needs "Fence".
// A box a rule unchecks counts as clicked: `unchecked(k)` runs right after box k is
// unchecked, before the remaining rules, so the caller can run its click for that box.
void ApplyOptionRules(OptionBoxes& boxes, int background, RuleForm form,
                      const std::function<void(int)>& unchecked);

}  // namespace hm
