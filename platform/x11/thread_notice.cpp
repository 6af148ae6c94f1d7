/*
 * Backs the flag with a non-blocking eventfd: Raise adds one to its counter and Lower reads the
 * counter back to zero.
 */
#include "platform/x11/thread_notice.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace hm {

ThreadNotice::ThreadNotice() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ThreadNotice::~ThreadNotice() {
  if (fd_ >= 0) close(fd_);
}

void ThreadNotice::Raise() {
  raised_.store(true);
  if (fd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &one, sizeof(one));
  }
}

void ThreadNotice::Lower() {
  raised_.store(false);
  if (fd_ >= 0) {
    std::uint64_t count = 0;
    // One read takes every pending raise at once; on an empty counter it fails at once instead of
    // blocking.
    [[maybe_unused]] ssize_t n = read(fd_, &count, sizeof(count));
  }
}

}  // namespace hm
