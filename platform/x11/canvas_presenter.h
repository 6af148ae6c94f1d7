#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <span>
#include <string>
#include <vector>

#include "surface/canvas.h"

namespace hm {

// Copies rectangles of a canvas to an X drawable. With the MIT-SHM extension (a local
// server that offers it) the pixels go through a shared-memory image, otherwise through
// XPutImage on the connection. Pixels are handed over as they are when the visual stores
// 0x00RRGGBB in 32 bits in this machine's byte order (the usual 24-bit TrueColor), and are
// converted pixel by pixel for any other TrueColor or DirectColor visual. A canvas may be
// shown enlarged, each pixel a scale x scale block, anywhere on the drawable.
class CanvasPresenter {
 public:
  CanvasPresenter(Display* display, Drawable drawable, Visual* visual, int depth);
  ~CanvasPresenter();
  CanvasPresenter(const CanvasPresenter&) = delete;
  CanvasPresenter& operator=(const CanvasPresenter&) = delete;

  // False (with the reason) for visuals without direct red, green and blue fields.
  bool Usable(std::string* reason = nullptr) const;
  bool SharedMemory() const { return shm_.shmaddr != nullptr; }

  // Where the canvas shows: its pixel (0, 0) at (left, top) of the drawable, each pixel a
  // scale x scale block.
  struct Placement {
    int left = 0, top = 0;
    int scale = 1;
  };
  // Copies each rectangle (canvas coordinates, clipped to the canvas) to its place.
  void Put(const Canvas& canvas, std::span<const Rect> rects, const Placement& at);
  void Put(const Canvas& canvas, std::span<const Rect> rects) { Put(canvas, rects, Placement{}); }
  // Paints the rectangles of the drawable opaque black (the bands around a picture).
  void FillBlack(std::span<const Rect> rects);

 private:
  bool DirectFormat(const XImage& image) const;
  void EnsureImage(int width, int height);
  void DropImage();
  bool AttachSharedImage(int width, int height);
  // Copies a canvas rectangle, enlarged by the scale, into the image (whose pixel (0, 0) is
  // the enlarged canvas's).
  void CopyIntoImage(const Canvas& canvas, const Rect& r, int scale);
  unsigned long OpaqueBits(unsigned long red, unsigned long green, unsigned long blue) const;

  Display* display_;
  Drawable drawable_;
  Visual* visual_;
  int depth_;
  GC gc_;
  bool tryShm_ = false;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;  // the shared image, or the converting one
  std::vector<char> converted_;
  int imageWidth_ = 0, imageHeight_ = 0;
};

}  // namespace hm
