// hollowmere as a black box on a private Xvfb display: it paints into a window the test
// made, on the root window and in the window XScreenSaver names; it follows a resize;
// signals end it at once with status 0; input ends it in its own window; it shows the
// picture in whole blocks at its scale; on the root window every RandR monitor gets a
// saver of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls the condition every 100 ms until it holds or the time is up.
bool Eventually(double seconds, const std::function<bool()>& condition) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The child goes when the test process goes, even when a timeout kills it.
pid_t Spawn(const std::vector<std::string>& argv, const std::function<void()>& inChild) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    inChild();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// The exit status once the process has ended, waiting at most `seconds`.
std::optional<int> WaitStatus(pid_t pid, double seconds) {
  std::optional<int> status;
  Eventually(seconds, [&] {
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid) status = s;
    return status.has_value();
  });
  return status;
}

// Reading a window that is not viewable yet fails; the read then gives nothing, and the
// test goes on instead of ending in Xlib's default handler.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

void SilenceOutput() {
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
}

// An Xvfb of its own with a black root window, for one test.
class PrivateDisplay {
 public:
  PrivateDisplay(int width, int height, const std::vector<std::string>& extra, int depth = 24)
      : PrivateDisplay([&] {
          std::vector<std::string> argv = {"Xvfb", "-screen", "0",
                                           std::to_string(width) + "x" + std::to_string(height) + "x" +
                                               std::to_string(depth),
                                           "-nolisten", "tcp", "-br"};
          argv.insert(argv.end(), extra.begin(), extra.end());
          return argv;
        }()) {}

  // Any X server that takes -displayfd (a nested Xephyr with `inside` its display).
  explicit PrivateDisplay(std::vector<std::string> server, const std::string& inside = "") {
    int fds[2];
    if (pipe(fds) != 0) return;
    server.insert(server.begin() + 1, {"-displayfd", std::to_string(fds[1])});
    pid_ = Spawn(server, [&] {
      close(fds[0]);
      SilenceOutput();
      if (!inside.empty()) setenv("DISPLAY", inside.c_str(), 1);
    });
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    XSetErrorHandler(IgnoreXError);
  }
  ~PrivateDisplay() {
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Sets the server's resource string (as xrdb does), e.g. "Xft.dpi:\t192\n".
  void SetResources(const std::string& text) {
    XChangeProperty(display_, root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    XSync(display_, False);
  }

  // Makes (or replaces) a RandR 1.5 monitor, as xrandr --setmonitor does. The server's one
  // output goes to the monitor that claims it, so that its own whole-screen monitor goes.
  // The monitors last while this connection is open.
  void SetMonitor(const std::string& name, int x, int y, int width, int height, bool claimOutput, bool primary) {
    XRRMonitorInfo* m = XRRAllocateMonitor(display_, claimOutput ? 1 : 0);
    m->name = XInternAtom(display_, name.c_str(), False);
    m->primary = primary;
    m->x = x;
    m->y = y;
    m->width = width;
    m->height = height;
    m->mwidth = width * 254 / 960;  // 96 DPI
    m->mheight = height * 254 / 960;
    XRRScreenResources* resources = nullptr;
    if (claimOutput) {
      resources = XRRGetScreenResources(display_, root());
      if (resources && resources->noutput > 0) m->outputs[0] = resources->outputs[0];
    }
    XRRSetMonitor(display_, root(), m);
    if (resources) XRRFreeScreenResources(resources);
    XRRFreeMonitors(m);
    XSync(display_, False);
  }
  void DeleteMonitor(const std::string& name) {
    XRRDeleteMonitor(display_, root(), XInternAtom(display_, name.c_str(), False));
    XSync(display_, False);
  }
  int MonitorCount() {
    int count = 0;
    XRRMonitorInfo* m = XRRGetMonitors(display_, root(), True, &count);
    if (m) XRRFreeMonitors(m);
    return count;
  }

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }
  Window root() const { return DefaultRootWindow(display_); }

  Window MakeWindow(int x, int y, int width, int height) {
    XSetWindowAttributes a{};
    a.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const Window w = XCreateWindow(display_, root(), x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel, &a);
    XMapWindow(display_, w);
    XSync(display_, False);
    return w;
  }

  // Every 4th pixel of every 4th row of the area, as 0xRRGGBB.
  std::vector<unsigned long> Sample(Window w, int x, int y, int width, int height) {
    std::vector<unsigned long> out;
    XImage* image = XGetImage(display_, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return out;
    for (int j = 0; j < height; j += 4)
      for (int i = 0; i < width; i += 4) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
  }
  std::size_t Colours(Window w, int x, int y, int width, int height) {
    const auto s = Sample(w, x, y, width, height);
    return std::set<unsigned long>(s.begin(), s.end()).size();
  }
  double PaintedShare(Window w, int x, int y, int width, int height) {
    const auto s = Sample(w, x, y, width, height);
    if (s.empty()) return 0;
    return double(std::count_if(s.begin(), s.end(), [](unsigned long p) { return p != 0; })) / double(s.size());
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

// Where the saver finds its settings file, and what the file holds.
struct SettingsFile {
  bool underXdgConfigHome = false;  // $XDG_CONFIG_HOME/hollowmere, else $HOME/.config/hollowmere
  std::string text;
};

// hollowmere on a display, with a home folder of its own (and there, no settings file
// unless one is given: every setting takes its default).
class Saver {
 public:
  Saver(const PrivateDisplay& d, const std::vector<std::string>& args,
        std::optional<std::string> xscreensaverWindow = std::nullopt,
        std::optional<SettingsFile> settings = std::nullopt,
        const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    home_ = fs::temp_directory_path() / ("hm-x11-e2e-" + std::to_string(getpid()) + "-" + d.name().substr(1));
    fs::remove_all(home_);
    fs::create_directories(home_);
    const fs::path xdg = home_ / "xdg";
    if (settings) {
      const fs::path folder = (settings->underXdgConfigHome ? xdg : home_ / ".config") / "hollowmere";
      fs::create_directories(folder);
      std::ofstream(folder / "CONTROL.INI", std::ios::binary) << settings->text;
    }
    std::vector<std::string> argv = {HOLLOWMERE_X11_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    errors_ = home_ / "stderr";
    pid_ = Spawn(argv, [&] {
      if (const int fd = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); fd >= 0) dup2(fd, 2);
      setenv("DISPLAY", d.name().c_str(), 1);
      setenv("HOME", home_.c_str(), 1);
      if (settings && settings->underXdgConfigHome)
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
      else
        unsetenv("XDG_CONFIG_HOME");
      if (xscreensaverWindow)
        setenv("XSCREENSAVER_WINDOW", xscreensaverWindow->c_str(), 1);
      else
        unsetenv("XSCREENSAVER_WINDOW");
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      const int errors = open((home_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(errors, 2);
    });
  }
  ~Saver() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(home_);
  }
  bool Running() {
    if (status_) return false;
    int s = 0;
    if (waitpid(pid_, &s, WNOHANG) == pid_) status_ = s;
    return !status_;
  }
  // What it wrote to standard error.
  std::string ErrorText() const {
    std::ifstream in(home_ / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // True when a System V shared-memory segment is mapped into the saver (its MIT-SHM image).
  bool MapsSharedMemory() const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.find("/SYSV") != std::string::npos) return true;
    return false;
  }
  // Sends the signal; the exit status if it ended within `seconds`.
  std::optional<int> EndWith(int signal, double seconds) {
    kill(pid_, signal);
    return Ended(seconds);
  }
  std::optional<int> Ended(double seconds) {
    if (!status_) status_ = WaitStatus(pid_, seconds);
    return status_;
  }
  // What the saver wrote on its standard error so far.
  std::string Errors() const {
    std::ifstream in(errors_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  pid_t pid_ = -1;
  fs::path home_;
  fs::path errors_;
  std::optional<int> status_;
};

constexpr double kPaintSeconds = 10.0;   // "paints within a few seconds", with room for a busy machine
constexpr std::size_t kManyColours = 12;  // a painted scene, not a cleared window

bool EndedCleanly(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// ---- painting into a window the test made -----------------------------------------------

// With and without the server's shared memory, at 24 bits (pixels handed over as they are)
// and at 16 (converted pixel by pixel).
struct Transport {
  bool sharedMemory;
  int depth;
};

void PrintTo(const Transport& t, std::ostream* os) {
  *os << (t.sharedMemory ? "MIT-SHM" : "XPutImage") << " at depth " << t.depth;
}

class WindowPaintTest : public ::testing::TestWithParam<Transport> {};

TEST_P(WindowPaintTest, PaintsChangingManyColouredPictures) {
  const Transport t = GetParam();
  std::vector<std::string> extra;
  if (!t.sharedMemory) extra = {"-extension", "MIT-SHM"};
  PrivateDisplay d(800, 600, extra, t.depth);
  ASSERT_NE(d.display(), nullptr);
  ASSERT_EQ(DefaultDepth(d.display(), 0), t.depth);
  const Window w = d.MakeWindow(40, 30, 480, 360);
  Saver saver(d, {"--window-id", std::to_string(w), "--draw", "1"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 480, 360) >= kManyColours; }));
  const auto before = d.Sample(w, 0, 0, 480, 360);
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Sample(w, 0, 0, 480, 360) != before; }));
  EXPECT_TRUE(saver.Running());
  EXPECT_EQ(saver.MapsSharedMemory(), t.sharedMemory);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
}

INSTANTIATE_TEST_SUITE_P(Transports, WindowPaintTest,
                         ::testing::Values(Transport{true, 24}, Transport{false, 24}, Transport{true, 16},
                                           Transport{false, 16}),
                         [](const auto& info) {
                           return std::string(info.param.sharedMemory ? "SharedMemory" : "PutImage") +
                                  std::to_string(info.param.depth);
                         });

// A window with an alpha channel (a 32-bit visual, as compositing desktops offer) gets
// opaque pixels, not the canvas's empty top byte.
TEST(X11SaverTest, PaintsOpaquePixelsIntoAWindowWithAlpha) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  XVisualInfo info{};
  if (!XMatchVisualInfo(d.display(), DefaultScreen(d.display()), 32, TrueColor, &info))
    GTEST_SKIP() << "this Xvfb offers no 32-bit visual";
  XSetWindowAttributes a{};
  a.colormap = XCreateColormap(d.display(), d.root(), info.visual, AllocNone);
  a.border_pixel = 0;
  a.background_pixel = 0;
  const Window w = XCreateWindow(d.display(), d.root(), 0, 0, 320, 240, 0, 32, InputOutput, info.visual,
                                 CWColormap | CWBorderPixel | CWBackPixel, &a);
  XMapWindow(d.display(), w);
  XSync(d.display(), False);
  Saver saver(d, {"--window-id", std::to_string(w), "--draw", "1"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));
  XImage* image = XGetImage(d.display(), w, 0, 0, 320, 240, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const unsigned long alpha = ~(image->red_mask | image->green_mask | image->blue_mask) & 0xFFFFFFFFul;
  std::size_t painted = 0, opaque = 0;
  for (int y = 0; y < 240; y += 4)
    for (int x = 0; x < 320; x += 4) {
      const unsigned long p = XGetPixel(image, x, y);
      if ((p & 0xFFFFFF) == 0) continue;  // not painted yet
      ++painted;
      if ((p & alpha) == alpha) ++opaque;
    }
  XDestroyImage(image);
  EXPECT_GT(painted, 0u);
  EXPECT_EQ(opaque, painted);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
}

TEST(X11SaverTest, RootPaintsTheRootWindow) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  Saver saver(d, {"--root", "--draw", "1"});
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(d.root(), 0, 0, 640, 480) >= kManyColours; }));
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
}

// XScreenSaver starts a display mode with --root and names its own window in
// XSCREENSAVER_WINDOW: the picture goes there, and the root window stays as it was.
TEST(X11SaverTest, XScreenSaverWindowTakesThePlaceOfTheRoot) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  const Window w = d.MakeWindow(0, 0, 400, 300);
  Saver saver(d, {"--root", "--draw", "1"}, std::to_string(w));
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 400, 300) >= kManyColours; }));
  EXPECT_EQ(d.PaintedShare(d.root(), 420, 320, 200, 140), 0.0);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
}

TEST(X11SaverTest, SignalsEndItAtOnceWithStatusZero) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    PrivateDisplay d(640, 480, {});
    ASSERT_NE(d.display(), nullptr);
    const Window w = d.MakeWindow(0, 0, 320, 240);
    Saver saver(d, {"--window-id", std::to_string(w)});
    ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));
    EXPECT_TRUE(EndedCleanly(saver.EndWith(signal, 1.0)));
  }
}

// A resize starts the scene again at the new size: after growing, the new part is
// painted; after shrinking, it goes on painting.
TEST(X11SaverTest, FollowsAResize) {
  PrivateDisplay d(800, 600, {});
  ASSERT_NE(d.display(), nullptr);
  const Window w = d.MakeWindow(0, 0, 320, 240);
  Saver saver(d, {"--window-id", std::to_string(w), "--draw", "1"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));

  XResizeWindow(d.display(), w, 640, 480);
  XSync(d.display(), False);
  // The strip right of the old width: only a saver that took the new size paints it.
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(w, 330, 0, 310, 480) > 0.9; }));

  XResizeWindow(d.display(), w, 200, 150);
  XSync(d.display(), False);
  const auto shrunk = d.Sample(w, 0, 0, 200, 150);
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Sample(w, 0, 0, 200, 150) != shrunk; }));
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
}

// The settings file is read from its folder, and the options take the place of its keys:
// Cabin Retreat (0) has a night sky, Quick-Freeze (5) a dawn sky, bright at the top.
TEST(X11SaverTest, ReadsItsSettingsFileAndTheOptionsOverrideIt) {
  const struct {
    bool underXdg;
    int fileScene;
    std::vector<std::string> args;
    bool brightSky;
  } cases[] = {
      {false, 0, {}, false},
      {true, 5, {}, true},
      {true, 5, {"--scene", "0"}, false},
      {false, 0, {"--scene", "5"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("file scene " + std::to_string(c.fileScene) + ::testing::PrintToString(c.args));
    PrivateDisplay d(640, 480, {});
    ASSERT_NE(d.display(), nullptr);
    const Window w = d.MakeWindow(0, 0, 320, 240);
    std::vector<std::string> args = {"--window-id", std::to_string(w), "--draw", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Saver saver(d, args, std::nullopt,
                SettingsFile{c.underXdg, "[Screen Saver.Hollowmere]\nSaverModule=" + std::to_string(c.fileScene) + "\n"});
    ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));
    // The mean brightness of the top of the sky, 0 to 255.
    auto skyBrightness = [&] {
      const auto s = d.Sample(w, 0, 0, 320, 32);
      double sum = 0;
      for (unsigned long p : s) sum += double((p >> 16) & 0xFF) + double((p >> 8) & 0xFF) + double(p & 0xFF);
      return s.empty() ? 0.0 : sum / (3.0 * double(s.size()));
    };
    if (c.brightSky) {
      EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return skyBrightness() > 128; }));
    } else {
      EXPECT_LT(skyBrightness(), 64);
    }
    EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
  }
}

// XScreenSaver may take its window away: the saver ends with it, quietly.
TEST(X11SaverTest, EndsWhenItsWindowIsDestroyed) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  const Window w = d.MakeWindow(0, 0, 320, 240);
  Saver saver(d, {"--window-id", std::to_string(w)});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));
  XDestroyWindow(d.display(), w);
  XSync(d.display(), False);
  EXPECT_TRUE(EndedCleanly(saver.Ended(1.0)));
}

// The window may go while a picture is on its way to it: the end is as quiet, with no X
// error in XScreenSaver's log. Several rounds, since the picture and the destruction race.
TEST(X11SaverTest, EndsQuietlyWhenItsWindowIsDestroyedWhilePainting) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const Window w = d.MakeWindow(0, 0, 320, 240);
    Saver saver(d, {"--window-id", std::to_string(w)});
    ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 320, 240) >= kManyColours; }));
    // Into the snowfall, where pictures go to the window without a pause.
    usleep(static_cast<useconds_t>(100000 * round));
    XDestroyWindow(d.display(), w);
    XSync(d.display(), False);
    EXPECT_TRUE(EndedCleanly(saver.Ended(2.0)));
    EXPECT_EQ(saver.Errors(), "");
  }
}

TEST(X11SaverTest, AWindowIdThatNamesNoWindowIsAnError) {
  PrivateDisplay d(640, 480, {});
  ASSERT_NE(d.display(), nullptr);
  Saver saver(d, {"--window-id", "0x7ffffff"});
  const auto status = saver.Ended(kPaintSeconds);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
}

// ---- picture scale ------------------------------------------------------------------------

// The pixels of an area, as 0xRRGGBB, row by row (empty when they cannot be read).
std::vector<unsigned long> Pixels(PrivateDisplay& d, Window w, int x, int y, int width, int height) {
  std::vector<unsigned long> out;
  XImage* image = XGetImage(d.display(), w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (!image) return out;
  out.reserve(std::size_t(width) * std::size_t(height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

// What a scaled picture must look like in an area: blocks of `block` pixels from
// (left, top), `columns` x `rows` of them, each one colour; everything else black.
struct BlockLayout {
  int block, left, top, columns, rows;
};

// The pixels that break the layout (a block of more than one colour, a band not black).
std::size_t LayoutFaults(const std::vector<unsigned long>& pixels, int width, int height, const BlockLayout& b) {
  std::size_t faults = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int bx = (x - b.left) / b.block, by = (y - b.top) / b.block;
      const bool inPicture = x >= b.left && y >= b.top && bx < b.columns && by < b.rows;
      const unsigned long want =
          inPicture ? pixels[std::size_t(b.top + by * b.block) * std::size_t(width) + std::size_t(b.left + bx * b.block)]
                    : 0;
      if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] != want) ++faults;
    }
  return faults;
}

// Each canvas pixel shows as a whole block, the bands that make no whole block are black
// and centred, and the scene shows: with --scale, with the settings file's PixelScale, and
// automatic from Xft.dpi or from the height (Xvfb says 100 DPI, which alone gives 1).
TEST(X11ScaleTest, ShowsTheSceneInWholeBlocksWithBlackBands) {
  const struct {
    const char* what;
    int screenWidth, screenHeight;
    int windowWidth, windowHeight;  // 0: --root
    std::vector<std::string> args;
    std::string resources, settings;
    BlockLayout layout;
    std::vector<std::string> server = {};  // Xvfb's extra arguments
    int depth = 24;
  } cases[] = {
      {"--scale 2", 800, 600, 321, 241, {"--scale", "2"}, "", "", {2, 0, 0, 160, 120}},
      {"--scale 2 through XPutImage", 800, 600, 321, 241, {"--scale", "2"}, "", "", {2, 0, 0, 160, 120},
       {"-extension", "MIT-SHM"}},
      {"--scale 4 at depth 16 (converted)", 800, 600, 322, 243, {"--scale", "4"}, "", "", {4, 1, 1, 80, 60}, {}, 16},
      {"--scale 3", 800, 600, 400, 302, {"--scale", "3"}, "", "", {3, 0, 1, 133, 100}},
      {"--scale 1", 800, 600, 320, 240, {"--scale", "1"}, "", "PixelScale=3\n", {1, 0, 0, 320, 240}},
      {"automatic from Xft.dpi 192", 800, 600, 401, 300, {}, "Xft.dpi:\t192\n", "", {2, 0, 0, 200, 150}},
      {"automatic at 144 DPI", 800, 600, 320, 240, {}, "Xft.dpi:\t144\n", "", {1, 0, 0, 320, 240}},
      {"PixelScale=2 on a 2048 x 1536 root", 2048, 1536, 0, 0, {}, "", "PixelScale=2\n", {2, 0, 0, 1024, 768}},
      {"automatic on a 3840 x 2160 root", 3840, 2160, 0, 0, {"--scale", "auto"}, "", "PixelScale=1\n",
       {2, 0, 0, 1920, 1080}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateDisplay d(c.screenWidth, c.screenHeight, c.server, c.depth);
    ASSERT_NE(d.display(), nullptr);
    if (!c.resources.empty()) d.SetResources(c.resources);
    const bool root = c.windowWidth == 0;
    const Window w = root ? d.root() : d.MakeWindow(0, 0, c.windowWidth, c.windowHeight);
    const int width = root ? c.screenWidth : c.windowWidth, height = root ? c.screenHeight : c.windowHeight;
    std::vector<std::string> args = {"--draw", "1"};
    if (root)
      args.push_back("--root");
    else
      args.insert(args.end(), {"--window-id", std::to_string(w)});
    args.insert(args.end(), c.args.begin(), c.args.end());
    Saver saver(d, args, std::nullopt, SettingsFile{false, "[Screen Saver.Hollowmere]\n" + c.settings});
    ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, width, height) >= kManyColours; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first present of the bands
    const auto pixels = Pixels(d, w, 0, 0, width, height);
    ASSERT_EQ(pixels.size(), std::size_t(width) * std::size_t(height));
    EXPECT_EQ(LayoutFaults(pixels, width, height, c.layout), 0u);
    EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
  }
}

// A resize works the automatic scale out anew: past 1440 rows the picture goes to 2 x 2
// blocks (Xvfb's 100 DPI alone gives 1).
TEST(X11ScaleTest, AResizeWorksTheAutomaticScaleOutAnew) {
  PrivateDisplay d(800, 1500, {});
  ASSERT_NE(d.display(), nullptr);
  const Window w = d.MakeWindow(0, 0, 400, 300);
  Saver saver(d, {"--window-id", std::to_string(w), "--draw", "1"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(w, 0, 0, 400, 300) >= kManyColours; }));
  EXPECT_GT(LayoutFaults(Pixels(d, w, 0, 0, 400, 300), 400, 300, {2, 0, 0, 200, 150}), 0u);  // actual pixels

  XResizeWindow(d.display(), w, 600, 1443);
  XSync(d.display(), False);
  // The rows below the old height: only a saver that took the new size paints them.
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(w, 0, 400, 600, 1000) > 0.9; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(LayoutFaults(Pixels(d, w, 0, 0, 600, 1443), 600, 1443, {2, 0, 0, 300, 721}), 0u);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
}

// ---- a scene on every monitor --------------------------------------------------------------

// Two RandR monitors of different sizes side by side on a 1824 x 768 root: the strip below
// the smaller one belongs to no monitor.
void SetLeftMonitor(PrivateDisplay& d) { d.SetMonitor("left", 0, 0, 1024, 768, true, true); }
void SetRightMonitor(PrivateDisplay& d) { d.SetMonitor("right", 1024, 0, 800, 600, false, false); }

TEST(X11MonitorsTest, RootShowsASceneOfItsOwnOnEveryMonitorAndSigtermEndsThemAll) {
  PrivateDisplay d(1824, 768, {});
  ASSERT_NE(d.display(), nullptr);
  SetLeftMonitor(d);
  SetRightMonitor(d);
  ASSERT_EQ(d.MonitorCount(), 2);
  Saver saver(d, {"--root", "--draw", "1", "--pause", "1", "--scene", "random"});
  // Each monitor is painted whole at its own size, nothing outside them.
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 0, 0, 1024, 768) > 0.9; }));
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 1024, 0, 800, 600) > 0.9; }));
  EXPECT_EQ(d.PaintedShare(d.root(), 1024, 600, 800, 168), 0.0);
  EXPECT_GE(d.Colours(d.root(), 0, 0, 1024, 768), kManyColours);
  EXPECT_GE(d.Colours(d.root(), 1024, 0, 800, 600), kManyColours);
  // Their own pictures: the same corner of the two monitors differs, and each goes on
  // changing.
  EXPECT_NE(d.Sample(d.root(), 0, 0, 800, 600), d.Sample(d.root(), 1024, 0, 800, 600));
  const auto left = d.Sample(d.root(), 0, 0, 1024, 768), right = d.Sample(d.root(), 1024, 0, 800, 600);
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Sample(d.root(), 0, 0, 1024, 768) != left; }));
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Sample(d.root(), 1024, 0, 800, 600) != right; }));
  // One signal ends both savers, and the process with them.
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
}

// A failing scene ends every monitor's saver with status 1 and reports once, however many
// savers it failed in (here every scene fails on request, on both monitors).
TEST(X11MonitorsTest, AFailingSceneEndsThemAllWithStatusOneAndReportsOnce) {
  PrivateDisplay d(1824, 768, {});
  ASSERT_NE(d.display(), nullptr);
  SetLeftMonitor(d);
  SetRightMonitor(d);
  Saver saver(d, {"--root"}, std::nullopt, std::nullopt, {{"HOLLOWMERE_TEST_FAIL_ERROR", "9"}});
  const auto status = saver.Ended(kPaintSeconds);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string errors = saver.ErrorText();
  const std::string report = "a scene failed (error 9)";
  const std::size_t first = errors.find(report);
  EXPECT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find(report, first + 1), std::string::npos) << errors;
}

// Two monitors that start painting at the same moment do not paint the same strokes: each
// saver draws its own random stream, so even the same scene looks different.
TEST(X11MonitorsTest, TheSameSceneOnTwoEqualMonitorsIsPaintedDifferently) {
  PrivateDisplay d(1600, 600, {});
  ASSERT_NE(d.display(), nullptr);
  d.SetMonitor("a", 0, 0, 800, 600, true, true);
  d.SetMonitor("b", 800, 0, 800, 600, false, false);
  Saver saver(d, {"--root", "--draw", "1", "--scene", "7"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(d.root(), 0, 0, 800, 600) >= kManyColours; }));
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(d.root(), 800, 0, 800, 600) >= kManyColours; }));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto a = d.Sample(d.root(), 0, 0, 800, 600), b = d.Sample(d.root(), 800, 0, 800, 600);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  // The same tree on the same sky: two random streams differ in about one sample in twenty
  // (ornaments, snow, stars), one stream painted twice would differ only where one saver
  // is a stroke ahead; one in fifty keeps clear of both.
  EXPECT_GT(differing, a.size() / 50);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGINT, 2.0)));
}

TEST(X11MonitorsTest, MonitorsZeroShowsTheSceneOnThePrimaryAndTheOthersBlack) {
  PrivateDisplay d(1824, 768, {});
  ASSERT_NE(d.display(), nullptr);
  SetLeftMonitor(d);
  SetRightMonitor(d);
  Saver saver(d, {"--root", "--draw", "1"}, std::nullopt, SettingsFile{false, "[Screen Saver.Hollowmere]\nMonitors=0\n"});
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 0, 0, 1024, 768) > 0.9; }));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(d.PaintedShare(d.root(), 1024, 0, 800, 768), 0.0);
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
}

// Several X screens joined by Xinerama (a nested Xephyr: a 1280 x 1024 primary with a
// 1024 x 768 screen left of it), where RandR sees the first screen alone: each screen gets
// a saver of its own. (The corner below the smaller screen is on no screen: the server
// answers reads there with another screen's pixels, so it is not looked at.)
TEST(X11MonitorsTest, XineramaScreensEachGetASaver) {
  if (std::string(HOLLOWMERE_XEPHYR).empty()) GTEST_SKIP() << "Xephyr is not installed";
  PrivateDisplay outer(2400, 1100, {});
  ASSERT_NE(outer.display(), nullptr);
  PrivateDisplay d({HOLLOWMERE_XEPHYR, "+xinerama", "-origin", "1024,0", "-screen", "1280x1024", "-origin", "0,0", "-screen",
                    "1024x768", "-nolisten", "tcp", "-ac", "-br"},
                   outer.name());
  ASSERT_NE(d.display(), nullptr);
  ASSERT_EQ(DisplayWidth(d.display(), 0), 2304);
  Saver saver(d, {"--root", "--draw", "1", "--pause", "1"});
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 1024, 0, 1280, 1024) > 0.9; }));
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 0, 0, 1024, 768) > 0.9; }));
  EXPECT_NE(d.Sample(d.root(), 0, 0, 1024, 768), d.Sample(d.root(), 1024, 0, 1024, 768));
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
}

// A monitor that appears gets a saver of its own; one that goes away stops its saver,
// while the other monitor's goes on.
TEST(X11MonitorsTest, AMonitorThatAppearsStartsASaverAndOneThatGoesStopsIt) {
  PrivateDisplay d(1824, 768, {});
  ASSERT_NE(d.display(), nullptr);
  SetLeftMonitor(d);
  ASSERT_EQ(d.MonitorCount(), 1);
  Saver saver(d, {"--root", "--draw", "1", "--pause", "1"});
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 0, 0, 1024, 768) > 0.9; }));
  EXPECT_EQ(d.PaintedShare(d.root(), 1024, 0, 800, 768), 0.0);

  SetRightMonitor(d);
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.PaintedShare(d.root(), 1024, 0, 800, 600) > 0.9; }));

  d.DeleteMonitor("right");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the stroke under way ends
  const auto stopped = d.Sample(d.root(), 1024, 0, 800, 600);
  const auto left = d.Sample(d.root(), 0, 0, 1024, 768);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(d.Sample(d.root(), 1024, 0, 800, 600), stopped);
  EXPECT_NE(d.Sample(d.root(), 0, 0, 1024, 768), left);
  EXPECT_TRUE(saver.Running());
  EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 2.0)));
}

// ---- its own window: input ends it there ------------------------------------------------

Window FindStandaloneWindow(PrivateDisplay& d) {
  Window found = 0;
  Eventually(kPaintSeconds, [&] {
    Window rootReturn, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d.display(), d.root(), &rootReturn, &parent, &children, &count)) return false;
    for (unsigned int i = 0; i < count && !found; ++i) {
      XClassHint hint{};
      if (XGetClassHint(d.display(), children[i], &hint)) {
        if (hint.res_name && std::string(hint.res_name) == "hollowmere") found = children[i];
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    if (children) XFree(children);
    return found != 0;
  });
  return found;
}

// A key going down (or, with up, coming back up) in the window.
void SendKey(Display* d, Window w, KeySym sym, bool up = false) {
  XEvent e{};
  e.xkey.type = up ? KeyRelease : KeyPress;
  e.xkey.window = w;
  e.xkey.root = DefaultRootWindow(d);
  e.xkey.keycode = XKeysymToKeycode(d, sym);
  e.xkey.same_screen = True;
  XSendEvent(d, w, True, up ? KeyReleaseMask : KeyPressMask, &e);
}
void SendKeyUp(Display* d, Window w, KeySym sym) { SendKey(d, w, sym, true); }

void SendButton(Display* d, Window w) {
  XEvent e{};
  e.xbutton.type = ButtonPress;
  e.xbutton.window = w;
  e.xbutton.root = DefaultRootWindow(d);
  e.xbutton.button = Button1;
  e.xbutton.same_screen = True;
  XSendEvent(d, w, True, ButtonPressMask, &e);
}

void SendMotion(Display* d, Window w, int x, int y) {
  XEvent e{};
  e.xmotion.type = MotionNotify;
  e.xmotion.window = w;
  e.xmotion.root = DefaultRootWindow(d);
  e.xmotion.x = x;
  e.xmotion.y = y;
  e.xmotion.same_screen = True;
  XSendEvent(d, w, True, PointerMotionMask, &e);
}

void SendClose(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSendEvent(d, w, False, NoEventMask, &e);
}

TEST(X11SaverTest, ItsOwnWindowOpensNoLargerThanTheScreen) {
  const struct {
    int screenWidth, screenHeight, width, height;
  } cases[] = {{1280, 1024, 1024, 768}, {800, 600, 800, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    PrivateDisplay d(c.screenWidth, c.screenHeight, {});
    ASSERT_NE(d.display(), nullptr);
    Saver saver(d, {});
    const Window standalone = FindStandaloneWindow(d);
    ASSERT_NE(standalone, 0u);
    XWindowAttributes a{};
    XGetWindowAttributes(d.display(), standalone, &a);
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(a.height, c.height);
    EXPECT_TRUE(Eventually(kPaintSeconds,
                           [&] { return d.Colours(standalone, 0, 0, c.width, c.height) >= kManyColours; }));
    EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
  }
}

// Pause freezes the drawing and Pause again lets it go on; a click still ends it meanwhile.
// The server keeps no hidden copies of windows (-bs), so an uncovered part is black until
// the saver paints it again.
TEST(X11SaverTest, PauseFreezesThePictureInItsOwnWindow) {
  PrivateDisplay d(1280, 1024, {"-bs"});
  ASSERT_NE(d.display(), nullptr);
  ASSERT_NE(XKeysymToKeycode(d.display(), XK_Pause), 0) << "the server's keymap has no Pause key";
  Saver saver(d, {"--draw", "1"});
  const Window standalone = FindStandaloneWindow(d);
  ASSERT_NE(standalone, 0u);
  ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(standalone, 0, 0, 1024, 768) >= kManyColours; }));

  SendKeyUp(d.display(), standalone, XK_Pause);
  XSync(d.display(), False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a stroke under way may finish
  const auto frozen = d.Sample(standalone, 0, 0, 1024, 768);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(d.Sample(standalone, 0, 0, 1024, 768), frozen);

  // Uncovered parts are painted again from the picture, frozen or not.
  const Window cover = d.MakeWindow(100, 100, 400, 300);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XDestroyWindow(d.display(), cover);
  XSync(d.display(), False);
  EXPECT_TRUE(Eventually(2.0, [&] { return d.Sample(standalone, 0, 0, 1024, 768) == frozen; }));

  SendKeyUp(d.display(), standalone, XK_Pause);
  XSync(d.display(), False);
  EXPECT_TRUE(Eventually(kPaintSeconds, [&] { return d.Sample(standalone, 0, 0, 1024, 768) != frozen; }));

  SendKeyUp(d.display(), standalone, XK_Pause);
  SendButton(d.display(), standalone);
  XSync(d.display(), False);
  EXPECT_TRUE(EndedCleanly(saver.Ended(1.0)));
}

TEST(X11SaverTest, InputEndsItInItsOwnWindow) {
  const struct {
    const char* what;
    std::function<void(Display*, Window)> send;
    bool ends;
  } cases[] = {
      {"a character key", [](Display* d, Window w) { SendKey(d, w, XK_a); }, true},
      {"Escape", [](Display* d, Window w) { SendKey(d, w, XK_Escape); }, true},
      {"a mouse button", SendButton, true},
      {"a jump of the mouse",
       [](Display* d, Window w) {
         SendMotion(d, w, 100, 100);
         SendMotion(d, w, 111, 100);
       },
       true},
      {"closing the window", SendClose, true},
      {"Shift alone", [](Display* d, Window w) { SendKey(d, w, XK_Shift_L); }, false},
      {"a slow drift of the mouse",
       [](Display* d, Window w) {
         for (int x = 100; x <= 160; x += 10) SendMotion(d, w, x, 100);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateDisplay d(1280, 1024, {});
    ASSERT_NE(d.display(), nullptr);
    Saver saver(d, {});
    const Window standalone = FindStandaloneWindow(d);
    ASSERT_NE(standalone, 0u);
    ASSERT_TRUE(Eventually(kPaintSeconds, [&] { return d.Colours(standalone, 0, 0, 1024, 768) >= kManyColours; }));
    c.send(d.display(), standalone);
    XSync(d.display(), False);
    if (c.ends) {
      EXPECT_TRUE(EndedCleanly(saver.Ended(1.0)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_TRUE(saver.Running());
      EXPECT_TRUE(EndedCleanly(saver.EndWith(SIGTERM, 1.0)));
    }
  }
}

}  // namespace
