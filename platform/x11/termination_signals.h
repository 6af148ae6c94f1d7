#pragma once

namespace hm {

// SIGTERM and SIGINT ask the saver to end. The handler only sets a flag and writes a byte
// to a pipe, so a host that sleeps in poll() wakes at once; the host checks the flag in its
// waits and event processing and then takes the ordinary unload path. One instance per
// process, shared by the savers of every monitor: the pipe is never drained, so every
// thread that polls it wakes. The previous handlers come back when it goes.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool Requested() const;
  // Readable once a signal has arrived (-1 when the pipe could not be made).
  int WakeFd() const { return readFd_; }

 private:
  int readFd_ = -1;
};

}  // namespace hm
