// The savers' threads use the painters' thread_local caches; after such threads have ended,
// the MinGW threads library's clean-up at exit can wait for ever on a lock of its own (seen
// under Wine). The saver itself never gets there: it ends with ExitProcess from a saver's
// thread. So this program ends the same way once its results are written.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), UINT(result));
  return result;
}
