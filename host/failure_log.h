#pragma once
#include <cstdint>

namespace hm {

// Where a failing scene step reports itself before the saver unloads. The Win32 host
// writes "tarscrn.log" beside the program; tests record the call.
class FailureLogSink {
 public:
  virtual ~FailureLogSink() = default;
  virtual void WriteFailureLog(std::int16_t errorNumber) = 0;
};

}  // namespace hm
