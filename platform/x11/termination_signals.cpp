#include "platform/x11/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace hm {
namespace {

// Lock-free, so the handler may set it; every saver's thread reads it.
std::atomic<int> g_requested{0};
static_assert(std::atomic<int>::is_always_lock_free);
int g_wakeWriteFd = -1;
struct sigaction g_oldTerm, g_oldInt;

void OnSignal(int) {
  const int savedErrno = errno;
  g_requested = 1;
  if (g_wakeWriteFd >= 0) {
    const char byte = 1;
    // A full pipe already wakes the reader; the result does not matter.
    [[maybe_unused]] ssize_t n = ::write(g_wakeWriteFd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    readFd_ = fds[0];
    g_wakeWriteFd = fds[1];
  }
  g_requested = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &g_oldTerm);
  sigaction(SIGINT, &action, &g_oldInt);
}

TerminationSignals::~TerminationSignals() {
  sigaction(SIGTERM, &g_oldTerm, nullptr);
  sigaction(SIGINT, &g_oldInt, nullptr);
  if (g_wakeWriteFd >= 0) ::close(g_wakeWriteFd);
  if (readFd_ >= 0) ::close(readFd_);
  g_wakeWriteFd = -1;
}

bool TerminationSignals::Requested() const { return g_requested != 0; }

}  // namespace hm
