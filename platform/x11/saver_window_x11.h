#pragma once
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/input.h"
#include "host/picture_scale.h"
#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/x11/canvas_presenter.h"
#include "platform/x11/saver_options.h"

namespace hm {

class X11Host;

// Where on its window a saver paints. On the root window with several monitors each saver
// has its monitor; otherwise the whole window is the area.
struct WindowArea {
  std::optional<Rect> bounds;   // in the window's coordinates; none: the whole window
  bool blackenOutside = false;  // the rest of the window is black (the scene on one monitor)
  int dpi = 96;                 // the monitor's DPI, for the automatic picture scale
};

// The saver window on X11: a window of its own, the root window or a window another
// program made (XScreenSaver's). The window's size is the drawing area. Only in its own
// window does input end the saver (XScreenSaver watches input in the others); there the
// portable input rules decide, and closing the window unloads too. An expose repaints
// from the canvas; a new size asks for a restart at that size; a foreign window that is
// destroyed unloads the saver.
//
// The scene is painted on a logical canvas, the area's size over the picture scale (the
// "PixelScale" setting, or automatic from the DPI and the area's height, worked out anew
// at every load), and each canvas pixel is shown as a scale x scale block; the rows and
// columns that make no whole block are black bands, centred. Input is read in device
// pixels, as the input rules expect.
class SaverWindowX11 final : public SaverWindowPlatform {
 public:
  SaverWindowX11(Display* display, const SaverOptions& options, const WindowArea& area = {});
  ~SaverWindowX11() override;
  SaverWindowX11(const SaverWindowX11&) = delete;
  SaverWindowX11& operator=(const SaverWindowX11&) = delete;

  // Finds or makes the window; false with the reason when there is none to paint in.
  bool Open(std::string& error);
  // A fresh saver for this window: its load step, with input rules starting afresh.
  void Load(Saver& saver, X11Host& host);
  // The unload step, then UnloadRequested, which unwinds to the caller of the loop.
  [[noreturn]] void Unload();

  void HandleEvent(XEvent& event);
  // Copies the canvas's changed region (and whatever was exposed) to the window.
  void Present(Canvas& form);

  bool RestartPending() const { return restartPending_; }
  bool ExposePending() const { return exposePending_; }
  bool Gone() const { return gone_; }
  // The window painted in (0 before Open).
  Window Id() const { return window_; }
  bool SharedMemory() const { return presenter_ && presenter_->SharedMemory(); }
  // The canvas size and scale of the last load, and where the picture lies on the window.
  const ScaledArea& Scaled() const { return scaled_; }

  // SaverWindowPlatform
  double TimeOfDay() override;
  void EmbedInPreviewParent(std::int32_t parent) override;
  void SetCaption(const std::string& caption) override;
  int ClientWidth() override;
  int ClientHeight() override;
  int BitsPerPixel() override;
  int Planes() override;
  void NotifySaverRunning(bool running) override;
  void Show() override;
  void HideCursor() override;
  void ShowCursorOnce() override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  void SetTopmost(bool topmost) override;
  void SetScreenSaveActive(bool active) override;

  // The size of a window of its own when it opens (at most the screen's).
  static constexpr int kStandaloneWidth = 1024, kStandaloneHeight = 768;

 private:
  bool Standalone() const { return options_.target == DrawTarget::StandaloneWindow; }
  void RequestUnload();
  void PauseLoop();
  XWindowAttributes Attributes();
  // Marks the canvas pixels under an exposed window rectangle as changed, and the bands
  // when it touches them.
  void Exposed(const Rect& exposed);

  Display* display_;
  SaverOptions options_;
  WindowArea area_;
  Window window_ = 0;
  Rect device_;         // the area in device pixels, at the last load
  ScaledArea scaled_;   // its canvas and scale
  Rect picture_;        // where the enlarged canvas lies on the window
  std::vector<Rect> bands_;  // the black rest
  bool bandsPending_ = false;
  Atom deleteWindow_ = 0;
  Cursor blankCursor_ = 0;
  std::unique_ptr<CanvasPresenter> presenter_;
  Saver* saver_ = nullptr;
  X11Host* host_ = nullptr;
  std::unique_ptr<SaverInput> input_;
  bool unloading_ = false;
  bool restartPending_ = false;
  bool exposePending_ = false;
  bool gone_ = false;
};

}  // namespace hm
