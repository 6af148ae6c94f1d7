#include "platform/x11/canvas_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/x11/x11_error_trap.h"
#include "surface/scale_blocks.h"

namespace hm {
namespace {

// Where a colour field lies in a pixel: its lowest bit and its width.
struct Field {
  int shift = 0, bits = 0;
};
Field FieldOf(unsigned long mask) {
  if (mask == 0) return {};
  return {std::countr_zero(mask), std::popcount(mask)};
}
unsigned long Scale(std::uint32_t value8, Field f) {
  const unsigned long top = f.bits >= 32 ? 0xFFFFFFFFul : (1ul << f.bits) - 1;
  return ((value8 * top + 127) / 255) << f.shift;
}

Rect Clipped(const Rect& r, const Canvas& c) {
  return {std::clamp(r.left, 0, c.Width()), std::clamp(r.top, 0, c.Height()), std::clamp(r.right, 0, c.Width()),
          std::clamp(r.bottom, 0, c.Height())};
}

}  // namespace

CanvasPresenter::CanvasPresenter(Display* display, Drawable drawable, Visual* visual, int depth)
    : display_(display), drawable_(drawable), visual_(visual), depth_(depth) {
  gc_ = XCreateGC(display_, drawable_, 0, nullptr);
  tryShm_ = XShmQueryExtension(display_) == True;
}

CanvasPresenter::~CanvasPresenter() {
  DropImage();
  XFreeGC(display_, gc_);
}

bool CanvasPresenter::Usable(std::string* reason) const {
  const int kind = visual_->c_class;
  if (kind != TrueColor && kind != DirectColor) {
    if (reason) *reason = "the window's visual has no direct colours (TrueColor or DirectColor needed)";
    return false;
  }
  return true;
}

bool CanvasPresenter::DirectFormat(const XImage& image) const {
  const int native = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  // A 32-bit depth has an alpha byte, which must be opaque rather than the canvas's 0.
  return depth_ <= 24 && image.bits_per_pixel == 32 && image.byte_order == native &&
         image.red_mask == 0xFF0000 && image.green_mask == 0x00FF00 && image.blue_mask == 0x0000FF;
}

bool CanvasPresenter::AttachSharedImage(int width, int height) {
  image_ = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &shm_, unsigned(width),
                           unsigned(height));
  if (!image_) return false;
  shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
  void* address = shm_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shm_.shmid, nullptr, 0);
  bool attached = false;
  if (address != reinterpret_cast<void*>(-1)) {
    shm_.shmaddr = image_->data = static_cast<char*>(address);
    shm_.readOnly = False;
    // A server that offers the extension but cannot reach the memory (one on another
    // machine) answers with an error: then the images go through XPutImage.
    X11ErrorTrap trap(display_);
    attached = XShmAttach(display_, &shm_) && trap.Error() == 0;
  }
  // Marked for removal at once: the segment goes when both sides have detached, even if
  // this process is killed.
  if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);
  if (attached) return true;
  if (shm_.shmaddr) shmdt(shm_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  shm_ = {};
  return false;
}

void CanvasPresenter::EnsureImage(int width, int height) {
  if (image_ && imageWidth_ == width && imageHeight_ == height) return;
  DropImage();
  imageWidth_ = width;
  imageHeight_ = height;
  if (tryShm_ && AttachSharedImage(width, height)) return;
  tryShm_ = false;  // one failed attach is enough to know
  image_ = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, unsigned(width), unsigned(height),
                        32, 0);
  if (!image_) return;
  converted_.assign(std::size_t(image_->bytes_per_line) * std::size_t(height), 0);
  image_->data = converted_.data();
}

void CanvasPresenter::DropImage() {
  if (!image_) return;
  if (SharedMemory()) {
    XShmDetach(display_, &shm_);
    XSync(display_, False);
    shmdt(shm_.shmaddr);
    shm_ = {};
  }
  image_->data = nullptr;  // not Xlib's to free
  XDestroyImage(image_);
  image_ = nullptr;
  converted_.clear();
}

unsigned long CanvasPresenter::OpaqueBits(unsigned long red, unsigned long green, unsigned long blue) const {
  // Bits of the depth that are no colour (alpha) are set: the picture is opaque.
  const unsigned long depthBits = depth_ >= 32 ? 0xFFFFFFFFul : (1ul << depth_) - 1;
  return depthBits & ~(red | green | blue);
}

void CanvasPresenter::CopyIntoImage(const Canvas& canvas, const Rect& r, int scale) {
  const std::uint32_t* pixels = canvas.Pixels();
  const std::size_t stride = std::size_t(canvas.Width());
  const std::size_t line = std::size_t(image_->bytes_per_line);
  const Rect d{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
  if (DirectFormat(*image_)) {
    if (scale > 1) {
      ScaleBlocks(canvas, scale, d,
                  reinterpret_cast<std::uint32_t*>(image_->data + std::size_t(d.top) * line) + d.left, line / 4);
      return;
    }
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(image_->data + std::size_t(y) * line + std::size_t(r.left) * 4,
                  pixels + std::size_t(y) * stride + std::size_t(r.left), std::size_t(r.Width()) * 4);
    return;
  }
  const Field red = FieldOf(image_->red_mask), green = FieldOf(image_->green_mask), blue = FieldOf(image_->blue_mask);
  const unsigned long opaque = OpaqueBits(image_->red_mask, image_->green_mask, image_->blue_mask);
  for (int y = d.top; y < d.bottom; ++y)
    for (int x = d.left; x < d.right; ++x) {
      const std::uint32_t p = pixels[std::size_t(y / scale) * stride + std::size_t(x / scale)];
      XPutPixel(image_, x, y,
                opaque | Scale((p >> 16) & 0xFF, red) | Scale((p >> 8) & 0xFF, green) | Scale(p & 0xFF, blue));
    }
}

void CanvasPresenter::FillBlack(std::span<const Rect> rects) {
  std::vector<XRectangle> boxes;
  for (const Rect& r : rects)
    if (!r.IsEmpty())
      boxes.push_back({short(r.left), short(r.top), static_cast<unsigned short>(r.Width()),
                       static_cast<unsigned short>(r.Height())});
  if (boxes.empty()) return;
  XSetForeground(display_, gc_, OpaqueBits(visual_->red_mask, visual_->green_mask, visual_->blue_mask));
  XFillRectangles(display_, drawable_, gc_, boxes.data(), int(boxes.size()));
}

void CanvasPresenter::Put(const Canvas& canvas, std::span<const Rect> rects, const Placement& at) {
  const int w = canvas.Width(), h = canvas.Height(), s = std::max(1, at.scale);
  if (w <= 0 || h <= 0 || rects.empty()) return;
  if (!tryShm_ && !image_ && s == 1) {
    // Without shared memory the canvas itself is the image when its format fits, so
    // nothing is copied on this side.
    XImage* view = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0,
                                const_cast<char*>(reinterpret_cast<const char*>(canvas.Pixels())), unsigned(w),
                                unsigned(h), 32, w * 4);
    if (view && DirectFormat(*view)) {
      for (const Rect& r : rects) {
        const Rect c = Clipped(r, canvas);
        if (!c.IsEmpty())
          XPutImage(display_, drawable_, gc_, view, c.left, c.top, at.left + c.left, at.top + c.top,
                    unsigned(c.Width()), unsigned(c.Height()));
      }
      view->data = nullptr;
      XDestroyImage(view);
      return;
    }
    if (view) {
      view->data = nullptr;
      XDestroyImage(view);
    }
  }
  EnsureImage(w * s, h * s);
  if (!image_) return;
  for (const Rect& r : rects) {
    const Rect c = Clipped(r, canvas);
    if (c.IsEmpty()) continue;
    CopyIntoImage(canvas, c, s);
    const int x = c.left * s, y = c.top * s;
    const unsigned width = unsigned(c.Width() * s), height = unsigned(c.Height() * s);
    if (SharedMemory())
      XShmPutImage(display_, drawable_, gc_, image_, x, y, at.left + x, at.top + y, width, height, False);
    else
      XPutImage(display_, drawable_, gc_, image_, x, y, at.left + x, at.top + y, width, height);
  }
  // The server reads shared memory when it gets to the request: wait until it has, so the
  // next present does not overwrite pixels it has yet to copy.
  if (SharedMemory()) XSync(display_, False);
}

}  // namespace hm
