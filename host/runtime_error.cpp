/*
 * Maps a caught exception to its failure-log number: a RuntimeError keeps its own, three standard
 * types get fixed numbers, anything else counts as an invalid call.
 */
#include "host/runtime_error.h"

#include <new>

namespace hm {

std::int16_t ErrorNumberOf(const std::exception& e) {
  if (auto* r = dynamic_cast<const RuntimeError*>(&e)) return r->Number();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return kErrOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&e)) return kErrSubscriptOutOfRange;
  if (dynamic_cast<const std::overflow_error*>(&e)) return kErrOverflow;
  return kErrInvalidCall;
}

}  // namespace hm
