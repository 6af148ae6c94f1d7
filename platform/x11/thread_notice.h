#pragma once
#include <atomic>

namespace hm {

// A flag one thread raises for another that may be asleep in poll(): raising it also makes
// a descriptor readable (an eventfd, drained only by Lower), so the sleeper wakes at once.
class ThreadNotice {
 public:
  ThreadNotice();
  ~ThreadNotice();
  ThreadNotice(const ThreadNotice&) = delete;
  ThreadNotice& operator=(const ThreadNotice&) = delete;

  void Raise();
  // Takes the notice back (the descriptor is no longer readable): for a sleeper that looks
  // at what happened after lowering it, so that a raise meanwhile is never lost.
  void Lower();
  bool Raised() const { return raised_.load(); }
  // Readable once raised (-1 when the descriptor could not be made: then only the flag).
  int Fd() const { return fd_; }

 private:
  std::atomic<bool> raised_{false};
  int fd_ = -1;
};

}  // namespace hm
