#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace hm {

// Error numbers that a failing scene step reports in the failure log.
enum ErrorNumber : std::int16_t {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscriptOutOfRange = 9,
  kErrDivisionByZero = 11,
};

// A run-time failure of a scene step, with the number the failure log records.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(std::int16_t number, const std::string& what)
      : std::runtime_error(what), number_(number) {}
  std::int16_t Number() const { return number_; }

 private:
  std::int16_t number_;
};

// The error number for any exception caught at the timer tick.
std::int16_t ErrorNumberOf(const std::exception& e);

// Thrown by a host that cannot end the process (tests, the headless renderer) when the
// saver unloads: it unwinds to the caller. It is deliberately not a std::exception, so
// the tick's failure handling never mistakes an unload for a failure.
struct UnloadRequested {};

// Thrown by a host whose saver must stop while its process goes on (the saver of a
// monitor that went away): it unwinds the painting to the saver's own loop. Not a
// std::exception either, for the same reason.
struct SaverStopped {};

}  // namespace hm
