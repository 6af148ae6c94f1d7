// The full-screen saver keeps its GDI objects and windows steady while it draws: a leak
// per stroke or per frame shows within seconds (the drawing presents many times a
// second). Leaks per scene need the long run in bench/ (bench/wine-long-run.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "process_objects.h"
#include "saver_process.h"

namespace e2e {
namespace {

constexpr int kSamples = 8;
constexpr DWORD kSampleEveryMs = 2000;
// A device context held for a present at the moment of a sample.
constexpr long kTransientObjects = 2;

TEST(SaverObjects, StayFlatWhileItDraws) {
  // The count must see this process's own new brushes, or it sees nothing.
  const long own = GdiObjectsOf(GetCurrentProcess(), GetCurrentProcessId());
  HBRUSH brushes[10];
  for (int i = 0; i < 10; ++i) brushes[i] = CreateSolidBrush(RGB(i, 0, 0));
  const long withBrushes = GdiObjectsOf(GetCurrentProcess(), GetCurrentProcessId());
  for (HBRUSH b : brushes) DeleteObject(b);
  if (own < 0 || withBrushes != own + 10) GTEST_SKIP() << "GDI objects cannot be counted here";

  ASSERT_TRUE(MovePointerTo(400, 300));
  SaverProcess saver(" /S");
  ASSERT_NE(saver.WaitForWindow("Hollowmere", kStartTimeoutMs), nullptr);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, saver.Pid());
  ASSERT_NE(process, nullptr);
  std::vector<long> gdi, windows;
  for (int i = 0; i < kSamples && saver.Running(); ++i) {
    PumpFor(kSampleEveryMs);
    gdi.push_back(GdiObjectsOf(process, saver.Pid()));
    windows.push_back(WindowsOf(saver.Pid()));
  }
  CloseHandle(process);
  ASSERT_TRUE(saver.Running()) << "the saver ended while drawing";
  ASSERT_EQ(gdi.size(), std::size_t(kSamples));

  const auto firstMax = [](const std::vector<long>& v) { return *std::max_element(v.begin(), v.begin() + 2); };
  const auto lastMax = [](const std::vector<long>& v) { return *std::max_element(v.end() - 2, v.end()); };
  EXPECT_GT(firstMax(gdi), 0);
  EXPECT_LE(lastMax(gdi), firstMax(gdi) + kTransientObjects) << "GDI objects grow";
  EXPECT_LE(lastMax(windows), firstMax(windows)) << "windows grow";
}

}  // namespace
}  // namespace e2e
