#pragma once
#include <exception>

namespace hm {

// Runs one step of a sequence whose steps each ignore their own failure, so the next one
// runs: the load and unload steps of the saver window and the lines of the failure log.
template <typename Step>
void Try(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace hm
