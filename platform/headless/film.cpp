/*
 * Records a scene as an animated WebP file. WriteSceneFilm creates an encoder the size of the
 * scene's client area, then watches the scene, adding the current screen as a frame each time the
 * elapsed virtual time reaches the next sampling point. At the end it finishes the encoder and
 * writes the file. The encoder class wraps libwebp's animation encoder, which a unique_ptr with a
 * custom deleter owns. Add is called once per frame and Finish once at the end. Frame timestamps
 * are set kFilmFrameMs apart, whatever the sampling interval.
 */
#include "platform/headless/film.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <vector>

#include "platform/headless/png.h"
#include "surface/canvas.h"

namespace hm {
namespace {

// The frames of one film, encoded as they come.
class WebPFilmEncoder {
 public:
  WebPFilmEncoder(int width, int height, int quality, bool lossless) : width_(width), height_(height) {
    WebPAnimEncoderOptions options;
    // When either init fails, encoder_ stays null, so Ready reports false and Error gives its
    // fixed message.
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_)) return;
    options.anim_params.loop_count = 0;           // for ever
    options.anim_params.bgcolor = 0x000000FFu;  // opaque black (blue, green, red, alpha from the top)
    options.allow_mixed = 0;
    config_.lossless = lossless ? 1 : 0;
    config_.quality = static_cast<float>(quality);
    // The method runs from 0 (fastest) to 6 (smallest file).
    config_.method = 4;
    encoder_.reset(WebPAnimEncoderNew(width, height, &options));
  }

  bool Ready() const { return encoder_ != nullptr; }

  // Adds the canvas as the next frame.
  bool Add(const Canvas& screen) {
    // A canvas of any other size is refused, and WriteSceneFilm then adds no more frames.
    if (screen.Width() != width_ || screen.Height() != height_) return false;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    if (!WebPPictureAlloc(&picture)) return false;
    const std::uint32_t* pixels = screen.Pixels();
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        picture.argb[static_cast<std::size_t>(y) * picture.argb_stride + x] =
            0xFF000000u | pixels[static_cast<std::size_t>(y) * width_ + x];
    // The timestamp comes from the frame count, not from the watched time: frame n starts at n x
    // kFilmFrameMs.
    const bool added = WebPAnimEncoderAdd(encoder_.get(), &picture, frames_ * kFilmFrameMs, &config_) != 0;
    WebPPictureFree(&picture);
    if (added) ++frames_;
    return added;
  }

  // The whole file; empty when libwebp could not make it.
  std::vector<std::uint8_t> Finish() {
    std::vector<std::uint8_t> bytes;
    // The closing add with a null picture gives the end timestamp, which sets how long the last
    // frame lasts.
    if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, frames_ * kFilmFrameMs, nullptr)) return bytes;
    WebPData data;
    WebPDataInit(&data);
    if (WebPAnimEncoderAssemble(encoder_.get(), &data)) bytes.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
  }

  std::string Error() const { return encoder_ ? WebPAnimEncoderGetError(encoder_.get()) : "libwebp: no encoder"; }
  int Frames() const { return frames_; }

 private:
  struct Delete {
    void operator()(WebPAnimEncoder* e) const { WebPAnimEncoderDelete(e); }
  };
  int width_, height_;
  WebPConfig config_{};
  std::unique_ptr<WebPAnimEncoder, Delete> encoder_;
  int frames_ = 0;
};

}  // namespace

FilmResult WriteSceneFilm(const std::string& path, const FilmOptions& o) {
  FilmResult result;
  WebPFilmEncoder film(o.scene.clientWidth, o.scene.clientHeight, o.quality, o.lossless);
  if (!film.Ready()) {
    result.error = film.Error();
    return result;
  }
  std::int64_t nextMs = 0;
  bool failed = false;
  // The screen does not change while the clock stands in a wait, so a wait that passes
  // several frame times shows the same picture in each.
  const SceneRenderResult run = WatchScene(o.scene, [&](const Canvas& screen, std::int64_t elapsedMs) {
    // Example with everyMs 100: a call at 0 ms adds one frame and moves nextMs to 100. A following
    // call at 250 ms adds two copies of its screen, at the 100 and 200 sampling points, and leaves
    // nextMs at 300. After a failed add, this loop adds nothing more.
    while (!failed && elapsedMs >= nextMs) {
      failed = !film.Add(screen);
      nextMs += o.everyMs;
    }
  });
  if (!run.ok) {
    result.error = run.error;
    return result;
  }
  // After a failed add the encoder is not finished; the empty bytes lead to the encoding error
  // below.
  const std::vector<std::uint8_t> bytes = failed ? std::vector<std::uint8_t>{} : film.Finish();
  if (bytes.empty()) {
    result.error = "the film could not be encoded: " + film.Error();
    return result;
  }
  if (!WriteFileMakingFolders(path, bytes, &result.error)) return result;
  result.ok = true;
  result.frames = film.Frames();
  result.bytes = bytes.size();
  result.virtualSeconds = run.virtualSeconds;
  return result;
}

}  // namespace hm
