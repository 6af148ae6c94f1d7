// The Windows host and the saver window, in this process: presenting the canvas, waits
// that keep messages flowing, and reading the command line.
#include <gtest/gtest.h>

#include <windows.h>

#include "host/saver.h"
#include "platform/win32/saver_window_win32.h"
#include "platform/win32/startup_win32.h"
#include "platform/win32/win32_host.h"
#include "tests/win32/saver_window_fixture.h"

namespace hm {
namespace {

struct ArgumentsCase {
  const char* commandLine;
  const char* arguments;
};

class CommandLineArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineArguments, AreWhatFollowsTheProgramAndOneBlank) {
  EXPECT_EQ(ArgumentsOf(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineArguments,
    ::testing::Values(ArgumentsCase{"\"C:\\Program Files\\Hollowmere.scr\" /S", "/S"},
                      ArgumentsCase{"\"C:\\Program Files\\Hollowmere.scr\"  /S", " /S"},
                      ArgumentsCase{"\"C:\\x y\\Hollowmere.scr\"/p 1234", "/p 1234"},
                      ArgumentsCase{"C:\\WINDOWS\\HOLLOW~1.SCR /p 1234", "/p 1234"},
                      ArgumentsCase{"HOLLOW~1.SCR\t/a 567", "/a 567"},
                      ArgumentsCase{"Hollowmere.scr", ""},
                      ArgumentsCase{"\"Hollowmere.scr\"", ""},
                      ArgumentsCase{"\"Hollowmere.scr\" ", ""},
                      ArgumentsCase{"\"unterminated /S", ""},
                      ArgumentsCase{"Hollowmere.scr /S  ", "/S  "}));

TEST(InstanceMutexName, IsTheSameForOneProgramWhateverTheCaseAndDiffersBetweenPrograms) {
  const std::string a = InstanceMutexName("C:\\Windows\\System32\\Hollowmere.scr");
  EXPECT_EQ(a, InstanceMutexName("c:\\windows\\system32\\HOLLOWMERE.SCR"));
  EXPECT_NE(a, InstanceMutexName("C:\\Windows\\Hollowmere.scr"));
  EXPECT_NE(a, InstanceMutexName("C:\\Windows\\System32\\Hollowmere2.scr"));
  // Object names take no backslash after the namespace prefix.
  EXPECT_EQ(a.find('\\', std::string("Local\\").size()), std::string::npos);
  EXPECT_LT(a.size(), size_t(MAX_PATH));
}

TEST(InstanceMutexName, AnotherCopyFindsTheOneAlreadyRunning) {
  Win32StartupPlatform first(GetModuleHandleA(nullptr));
  Win32StartupPlatform second(GetModuleHandleA(nullptr));
  EXPECT_TRUE(second.PreviousInstance());
}

using PresentedWindow = SaverWindowFixture;

TEST_F(PresentedWindow, ChangedPixelsReachTheWindowInPlaceAndInColour) {
  Canvas& form = saver_.form;
  form.Resize(100, 80);
  host_.Present();  // the cleared canvas
  // Pixels in different rows and columns, including the last ones, so an upside-down
  // or shifted copy shows.
  struct Dot {
    int x, y;
    Colour c;
  } dots[] = {{0, 0, {255, 0, 0}}, {99, 0, {0, 255, 0}}, {0, 79, {0, 0, 255}},
              {99, 79, {255, 255, 0}}, {37, 21, {12, 34, 56}}, {70, 60, {200, 100, 50}}};
  for (const Dot& d : dots) form.SetPixel(d.x, d.y, d.c);
  host_.Present();
  for (const Dot& d : dots) EXPECT_EQ(ShownAt(d.x, d.y), d.c.Packed()) << d.x << "," << d.y;
  EXPECT_EQ(ShownAt(38, 21), 0u);
  EXPECT_EQ(ShownAt(70, 59), 0u);
  EXPECT_TRUE(form.Dirty().Empty()) << "presenting leaves changes behind";
}

TEST_F(PresentedWindow, RepaintShowsTheWholeCanvasAgain) {
  Canvas& form = saver_.form;
  form.Resize(50, 40);
  form.SetPixel(10, 30, Colour{1, 2, 3});
  host_.Present();
  // Something paints over the window; the next WM_PAINT brings the picture back.
  HDC dc = GetDC(window_.Handle());
  RECT r{0, 0, 50, 40};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window_.Handle(), dc);
  InvalidateRect(window_.Handle(), nullptr, FALSE);
  UpdateWindow(window_.Handle());
  EXPECT_EQ(ShownAt(10, 30), (Colour{1, 2, 3}.Packed()));
  EXPECT_EQ(ShownAt(11, 30), 0u);
}

TEST_F(PresentedWindow, PresentsAfterARepaintOfPartOfTheWindowStillReachAllOfIt) {
  // The host keeps one device context for the window: a WM_PAINT limited to one corner
  // must not leave later presents clipped to that corner.
  Canvas& form = saver_.form;
  form.Resize(120, 90);
  host_.Present();
  RECT corner{0, 0, 20, 20};
  InvalidateRect(window_.Handle(), &corner, FALSE);
  UpdateWindow(window_.Handle());
  struct Dot {
    int x, y;
    Colour c;
  } dots[] = {{5, 5, {9, 8, 7}}, {100, 70, {250, 1, 2}}, {119, 0, {3, 200, 4}}, {0, 89, {5, 6, 240}}};
  for (const Dot& d : dots) form.SetPixel(d.x, d.y, d.c);
  host_.Present();
  for (const Dot& d : dots) EXPECT_EQ(ShownAt(d.x, d.y), d.c.Packed()) << d.x << "," << d.y;
}

TEST_F(PresentedWindow, ScatteredChangesArrivePixelExactWhenJoinedIntoWideCopies) {
  // Dots a few tiles apart on one tile row are copied together with the unchanged pixels
  // between them; those must come out as they are on the canvas.
  Canvas& form = saver_.form;
  form.Resize(400, 64);
  for (int x = 0; x < 400; ++x) form.SetPixel(x, 20, Colour{std::uint8_t(x), 90, 30});
  host_.Present();
  const int xs[] = {3, 50, 97, 260, 399};
  for (int x : xs) form.SetPixel(x, 21, Colour{200, std::uint8_t(x), 10});
  host_.Present();
  for (int x = 0; x < 400; ++x) {
    EXPECT_EQ(ShownAt(x, 20), (Colour{std::uint8_t(x), 90, 30}.Packed())) << x;
    std::uint32_t expected = 0;
    for (int d : xs)
      if (d == x) expected = Colour{200, std::uint8_t(x), 10}.Packed();
    EXPECT_EQ(ShownAt(x, 21), expected) << x;
  }
}

TEST_F(PresentedWindow, DoEventsCalledOftenStillHandlesAMessageSoon) {
  // DoEvents looks at the queue only every few milliseconds; a message posted just after
  // a look is still handled by the calls that follow.
  host_.PumpPending();
  PostMessageA(window_.Handle(), WM_APP, 0, 0);
  MSG peeked;
  const DWORD start = GetTickCount();
  while (PeekMessageA(&peeked, window_.Handle(), WM_APP, WM_APP, PM_NOREMOVE) &&
         GetTickCount() - start < 5000)
    host_.DoEvents();
  EXPECT_FALSE(PeekMessageA(&peeked, window_.Handle(), WM_APP, WM_APP, PM_NOREMOVE));
}

// A small window of the test with its own window procedure.
HWND TestWindow(WNDPROC proc, const char* className) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowA(className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

// A window of the test that counts the timer messages it receives.
int g_ticks = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_TIMER) ++g_ticks;
  return DefWindowProcA(hwnd, msg, w, l);
}

TEST(Win32HostWaits, DispatchMessagesWhileTheyWait) {
  HWND hwnd = TestWindow(&CountingProc, "HollowmereCountingWindow");
  ASSERT_NE(hwnd, nullptr);
  Win32Host host;
  g_ticks = 0;
  SetTimer(hwnd, 1, 10, nullptr);
  // A single long wait: the timer's messages arrive during it, not only after it.
  host.WaitAndYield(300);
  int duringOneWait = g_ticks;
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
  EXPECT_GE(duringOneWait, 2);
}

TEST(Win32HostWaits, PendingMessagesAreHandledByDoEventsAndByAZeroWait) {
  HWND hwnd = TestWindow(&CountingProc, "HollowmereCountingWindow2");
  ASSERT_NE(hwnd, nullptr);
  Win32Host host;
  g_ticks = 0;
  PostMessageA(hwnd, WM_TIMER, 7, 0);
  host.DoEvents();
  EXPECT_EQ(g_ticks, 1);
  PostMessageA(hwnd, WM_TIMER, 7, 0);
  host.WaitAndYield(0);
  EXPECT_EQ(g_ticks, 2);
  DestroyWindow(hwnd);
}

// A window of the test that notes when its message was handled.
int g_handled = 0;
DWORD g_handledAt = 0;
LRESULT CALLBACK WaitWatchingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP) {
    ++g_handled;
    g_handledAt = GetTickCount();
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

TEST(Win32HostWaits, ALongWaitHandlesAMessageAsSoonAsItIsThere) {
  // A wait that runs out skips the look at the queue after it; one that wakes for a
  // message must still handle it at once, whether it was queued before the wait began or
  // arrived from another thread during it, and every other message queued with it.
  HWND hwnd = TestWindow(&WaitWatchingProc, "HollowmereWaitWatchingWindow");
  ASSERT_NE(hwnd, nullptr);
  Win32Host host;
  for (bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread);
    host.WaitAndYield(kShortWaitMs + 20);  // a wait with nothing arriving
    g_handled = 0;
    HANDLE poster = nullptr;
    if (fromAnotherThread) {
      poster = CreateThread(
          nullptr, 0,
          [](LPVOID h) -> DWORD {
            Sleep(50);
            PostMessageA(static_cast<HWND>(h), WM_APP, 0, 0);
            return 0;
          },
          hwnd, 0, nullptr);
      ASSERT_NE(poster, nullptr);
    } else {
      for (int i = 0; i < 3; ++i) PostMessageA(hwnd, WM_APP, 0, 0);
    }
    const DWORD start = GetTickCount();
    host.WaitAndYield(2000);
    if (poster) {
      WaitForSingleObject(poster, INFINITE);
      CloseHandle(poster);
    }
    EXPECT_EQ(g_handled, fromAnotherThread ? 1 : 3);
    // Handled when they came, not when the wait was over.
    EXPECT_LT(g_handledAt - start, 1000u);
  }
  DestroyWindow(hwnd);
}

TEST(Win32HostWaits, EveryWaitLastsAtLeastItsTimeShortOrLong) {
  // Short waits sleep without watching the queue and long ones wait on it; both keep the
  // painters' pacing.
  Win32Host host;
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  for (int ms : {1, 2, kShortWaitMs, kShortWaitMs + 1, 20}) {
    QueryPerformanceCounter(&a);
    host.WaitAndYield(ms);
    QueryPerformanceCounter(&b);
    const double elapsedMs = double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart);
    EXPECT_GE(elapsedMs, ms - 0.5) << ms;
  }
}

TEST_F(PresentedWindow, ShortWaitsStillHandleAMessageSoon) {
  host_.PumpPending();
  PostMessageA(window_.Handle(), WM_APP, 0, 0);
  MSG peeked;
  const DWORD start = GetTickCount();
  while (PeekMessageA(&peeked, window_.Handle(), WM_APP, WM_APP, PM_NOREMOVE) &&
         GetTickCount() - start < 5000)
    host_.WaitAndYield(2);
  EXPECT_FALSE(PeekMessageA(&peeked, window_.Handle(), WM_APP, WM_APP, PM_NOREMOVE));
}

TEST(Win32HostClock, TimerIsSecondsSinceLocalMidnight) {
  Win32Host host;
  SYSTEMTIME before;
  GetLocalTime(&before);
  double t = host.Timer();
  double expected = before.wHour * 3600.0 + before.wMinute * 60.0 + before.wSecond +
                    before.wMilliseconds / 1000.0;
  // Equal but for the moment between the two readings (and a possible midnight).
  double diff = t - expected;
  if (diff < -43200) diff += 86400;
  EXPECT_GE(diff, 0.0);
  EXPECT_LT(diff, 1.0);
  EXPECT_GE(t, 0.0);
  EXPECT_LT(t, 86400.0);
}

}  // namespace
}  // namespace hm
