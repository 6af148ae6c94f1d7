#pragma once
#include <span>
#include <string>
#include <string_view>

namespace hm {

// Flag strings: one character per flag, flag 0 first, "1" set and "0" clear.

// A flag is set unless its character is "0"; a missing character counts as set.
bool FlagSet(std::string_view text, int flag);

std::string WriteFlagString(std::span<const bool> flags);

}  // namespace hm
