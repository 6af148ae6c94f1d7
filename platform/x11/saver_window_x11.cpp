#include "platform/x11/saver_window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "host/monitor_layout.h"
#include "host/runtime_error.h"
#include "settings/display_settings.h"
#include "platform/x11/x11_error_trap.h"
#include "platform/x11/x11_host.h"

namespace hm {
SaverWindowX11::SaverWindowX11(Display* display, const SaverOptions& options, const WindowArea& area)
    : display_(display), options_(options), area_(area) {}

SaverWindowX11::~SaverWindowX11() {
  presenter_.reset();
  if (blankCursor_) XFreeCursor(display_, blankCursor_);
  if (Standalone() && window_) XDestroyWindow(display_, window_);
  XFlush(display_);
}

XWindowAttributes SaverWindowX11::Attributes() {
  XWindowAttributes a{};
  XGetWindowAttributes(display_, window_, &a);
  return a;
}

bool SaverWindowX11::Open(std::string& error) {
  const int screen = DefaultScreen(display_);
  long events = ExposureMask | StructureNotifyMask;
  switch (options_.target) {
    case DrawTarget::Root:
      window_ = RootWindow(display_, screen);
      break;
    case DrawTarget::Window: {
      window_ = Window(options_.windowId);
      // A foreign window id that names nothing must not end the program through Xlib's
      // default error handler; the attributes request reports it instead.
      X11ErrorTrap trap(display_);
      XWindowAttributes a{};
      const bool found = XGetWindowAttributes(display_, window_, &a) != 0;
      if (trap.Error() != 0 || !found) {
        error = "there is no window " + std::to_string(options_.windowId);
        return false;
      }
      break;
    }
    case DrawTarget::StandaloneWindow: {
      XSetWindowAttributes a{};
      a.background_pixel = BlackPixel(display_, screen);
      a.bit_gravity = NorthWestGravity;  // a resize keeps what is shown until the repaint
      // No larger than the screen, so that the whole picture shows.
      const unsigned width = unsigned(std::min(kStandaloneWidth, DisplayWidth(display_, screen)));
      const unsigned height = unsigned(std::min(kStandaloneHeight, DisplayHeight(display_, screen)));
      window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWBitGravity, &a);
      deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
      XSetWMProtocols(display_, window_, &deleteWindow_, 1);
      XClassHint hint{const_cast<char*>("hollowmere"), const_cast<char*>("Hollowmere")};
      XSetClassHint(display_, window_, &hint);
      XWMHints wm{};
      wm.flags = InputHint;
      wm.input = True;  // keys reach it: a typed character ends the saver
      XSetWMHints(display_, window_, &wm);
      events |= KeyPressMask | KeyReleaseMask | ButtonPressMask | PointerMotionMask;
      break;
    }
  }
  XSelectInput(display_, window_, events);
  const XWindowAttributes a = Attributes();
  presenter_ = std::make_unique<CanvasPresenter>(display_, window_, a.visual, a.depth);
  return presenter_->Usable(&error);
}

void SaverWindowX11::Load(Saver& saver, X11Host& host) {
  saver_ = &saver;
  host_ = &host;
  restartPending_ = false;
  const XWindowAttributes a = Attributes();
  const Rect whole{0, 0, a.width, a.height};
  device_ = area_.bounds.value_or(whole);
  const int setting = saver.profile ? ReadDisplaySettings(*saver.profile).PixelScale : 0;
  scaled_ = ScaleArea(device_.Width(), device_.Height(), PictureScale(setting, area_.dpi, device_.Height()));
  picture_ = {device_.left + scaled_.left, device_.top + scaled_.top,
              device_.left + scaled_.left + scaled_.canvasWidth * scaled_.scale,
              device_.top + scaled_.top + scaled_.canvasHeight * scaled_.scale};
  bands_ = BandsAround(area_.blackenOutside ? whole : device_, picture_);
  input_ = std::make_unique<SaverInput>(saver.start.PreviewMode);
  LoadSaverWindow(saver, *this);
}

void SaverWindowX11::Unload() {
  // A second request on the way out (from the unload step's own calls) just unwinds.
  if (!unloading_ && saver_) {
    unloading_ = true;
    UnloadSaverWindow(*saver_, *this);
  }
  throw UnloadRequested{};
}

void SaverWindowX11::RequestUnload() {
  if (!unloading_) Unload();
}

void SaverWindowX11::PauseLoop() {
  // The drawing waits below this handler; events keep flowing so that a second Pause, or
  // input that ends the saver, still arrives.
  while (input_ && input_->Paused()) host_->WaitUntil(X11Host::Seconds() + 0.1);
}

void SaverWindowX11::HandleEvent(XEvent& e) {
  if (e.xany.window != window_) return;
  switch (e.type) {
    case Expose:
      Exposed({e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
      break;
    case ConfigureNotify:
      // A saver with an area of its own keeps it: the monitors' savers are placed anew from
      // outside when the layout changes.
      if (saver_ && !area_.bounds &&
          (e.xconfigure.width != device_.Width() || e.xconfigure.height != device_.Height()))
        restartPending_ = true;
      break;
    case DestroyNotify:
      gone_ = true;
      break;
    case ClientMessage:
      if (Standalone() && Atom(e.xclient.data.l[0]) == deleteWindow_) RequestUnload();
      break;
    case KeyPress: {
      char text[8];
      KeySym sym = NoSymbol;
      // A key that gives a character (Enter and Escape included) ends the saver.
      if (input_ && XLookupString(&e.xkey, text, sizeof(text), &sym, nullptr) > 0 && input_->OnKeyPress())
        RequestUnload();
      break;
    }
    case KeyRelease:
      if (input_ && XLookupKeysym(&e.xkey, 0) == XK_Pause && input_->OnKeyUp(SaverInput::kPauseKey)) PauseLoop();
      break;
    case ButtonPress:
      if (input_ && input_->OnMouseDown()) RequestUnload();
      break;
    case MotionNotify:
      if (input_ && input_->OnMouseMove(e.xmotion.x, e.xmotion.y)) RequestUnload();
      break;
  }
}

void SaverWindowX11::Exposed(const Rect& r) {
  if (!saver_) return;
  exposePending_ = true;
  for (const Rect& band : bands_)
    if (std::max(r.left, band.left) < std::min(r.right, band.right) &&
        std::max(r.top, band.top) < std::min(r.bottom, band.bottom))
      bandsPending_ = true;
  // Every canvas pixel of which some part was exposed.
  const int s = scaled_.scale;
  const int left = std::max(r.left, picture_.left) - picture_.left, top = std::max(r.top, picture_.top) - picture_.top;
  const int right = std::min(r.right, picture_.right) - picture_.left;
  const int bottom = std::min(r.bottom, picture_.bottom) - picture_.top;
  if (right > left && bottom > top)
    saver_->form.Dirty().Add(left / s, top / s, (right + s - 1) / s, (bottom + s - 1) / s);
}

void SaverWindowX11::Present(Canvas& form) {
  exposePending_ = false;
  if (!presenter_) return;
  if (bandsPending_) {
    presenter_->FillBlack(bands_);
    bandsPending_ = false;
  }
  if (form.Dirty().Empty()) return;
  const std::vector<Rect> rects = form.Dirty().Take();
  presenter_->Put(form, rects, {picture_.left, picture_.top, scaled_.scale});
}

// ---- load and unload steps -------------------------------------------------------------

double SaverWindowX11::TimeOfDay() { return host_ ? host_->Timer() : 0.0; }

// The X11 saver has no preview mode: XScreenSaver's preview is a window like any other.
void SaverWindowX11::EmbedInPreviewParent(std::int32_t) {}

void SaverWindowX11::SetCaption(const std::string& caption) {
  if (Standalone()) XStoreName(display_, window_, caption.c_str());
}

// The drawing area is the logical canvas, worked out by Load.
int SaverWindowX11::ClientWidth() { return scaled_.canvasWidth; }
int SaverWindowX11::ClientHeight() { return scaled_.canvasHeight; }

int SaverWindowX11::BitsPerPixel() {
  // 24-bit visuals keep their pixels in 32 bits.
  const int depth = Attributes().depth;
  return depth >= 24 ? 32 : depth;
}

int SaverWindowX11::Planes() { return 1; }

// The password and the "saver running" notice are XScreenSaver's business.
void SaverWindowX11::NotifySaverRunning(bool) {}

void SaverWindowX11::Show() {
  if (Standalone()) XMapRaised(display_, window_);
  // The whole drawing area is presented at the next wait, and the bands blackened: a
  // foreign window starts black.
  if (saver_) saver_->form.Dirty().AddAll();
  bandsPending_ = true;
  XFlush(display_);
}

void SaverWindowX11::HideCursor() {
  if (!Standalone()) return;  // XScreenSaver hides the pointer over its own windows
  if (!blankCursor_) {
    static const char kBits[1] = {0};
    Pixmap empty = XCreateBitmapFromData(display_, window_, kBits, 1, 1);
    XColor black{};
    blankCursor_ = XCreatePixmapCursor(display_, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display_, empty);
  }
  XDefineCursor(display_, window_, blankCursor_);
}

void SaverWindowX11::ShowCursorOnce() {
  if (Standalone()) XUndefineCursor(display_, window_);
}

// Timer1 is the host's loop (X11Host::RunTimer), which runs while the saver does.
void SaverWindowX11::StartTimer(int) {}
void SaverWindowX11::StopTimer() {}
// Stacking and the system's own saver timer belong to the window manager and XScreenSaver.
void SaverWindowX11::SetTopmost(bool) {}
void SaverWindowX11::SetScreenSaveActive(bool) {}

}  // namespace hm
