#pragma once
// The snowfalls one frame at a time. StickySnowfall and FineSnowfall drive these
// steppers with a frame wait in between; the benchmarks and tests step them directly.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/saver.h"

namespace hm {

// One flake: where it is, where it was last drawn, and how far it moves each frame.
struct Flake {
  std::int32_t x = 0, y = 0;    // position
  std::int32_t px = 0, py = 0;  // previous position: where it was last drawn
  std::int32_t dx = 0, dy = 0;  // sideways drift and fall step per frame
};

// A frame never takes less than one display refresh. The loops were made for machines
// on which drawing the flakes took a good part of a refresh and every short sleep lasted
// a timer period; without this floor a frame takes microseconds today, the flakes race
// across the screen and a core spins at full load.
constexpr std::int32_t kMinSnowFrameMs = 16;
// The slowest snow setting: above it the fall step would be zero or negative.
constexpr std::int32_t kMaxSnowDelay = 20;

inline std::int32_t EffectiveSnowDelay(std::int32_t snowDelay) {
  return std::clamp<std::int32_t>(snowDelay, 0, kMaxSnowDelay);
}
inline std::int32_t EffectivePauseLength(std::int32_t pauseLength) {
  return std::max<std::int32_t>(pauseLength, 1);
}
// The wait after each snowfall frame. The fall step still follows SnowDelay, so every
// position of the speed setting changes the snow even where the wait is the floor.
inline std::int32_t SnowFrameWaitMs(std::int32_t snowDelay) {
  return std::max(EffectiveSnowDelay(snowDelay), kMinSnowFrameMs);
}

// Frames 1, 2, ... of a snowfall of L frames. After frame L the run goes on only while
// the frame before left some flake still falling.
class SnowfallRun {
 public:
  explicit SnowfallRun(std::int32_t length = 0) : length_(length) {}
  // Starts the next frame; false once the run has ended.
  bool Next() {
    if (ended_) return false;
    if (frame_ + 1 > length_) {
      if (settled_) {
        ended_ = true;
        return false;
      }
      settled_ = true;
    }
    ++frame_;
    return true;
  }
  // Called during a frame for a flake still above the ground band (counts after frame L).
  void FlakeStillFalling() { settled_ = false; }
  std::int32_t Frame() const { return frame_; }  // the last frame run, 0 before the first
  std::int32_t Length() const { return length_; }

 private:
  std::int32_t length_;
  std::int32_t frame_ = 0;
  bool settled_ = true;
  bool ended_ = false;
};

// One step of the ornament glints while Blink is set (every 7th snowfall frame, once per
// sparkle round).
void BlinkGlintStep(Saver& saver);

// What a sticky snowfall runs with.
struct StickySnowfallSetup {
  bool preview = false;          // 400 flakes, small steps, a refresh per frame
  std::int32_t flakeCount = 0;   // the number of the last flake: flakes 0 .. flakeCount
  std::int32_t snowDelay = 0;    // SnowDelay
  std::int32_t windSpeed = 0;    // WindSpeed
  std::int32_t pauseLength = 0;  // PauseLength
  bool dusk = false;             // nothing settles
  bool snowmanEyes = false;      // the Snowman scene with deep drifts blinks
  bool blink = false;            // ornament glints every 7th frame

  // The saver's settings and scene flags (preview rules when the saver runs in preview).
  static StickySnowfallSetup FromSaver(const Saver& saver);
  // The preview's fixed values: nothing comes from the settings.
  static StickySnowfallSetup Preview();
};

// What one sticky frame did, for tests and figures.
struct StickyFrameTally {
  int restartsFromTop = 0;     // flakes sent back above the top
  int reentriesFromLeft = 0;   // flakes past the right edge moved back to the left (closing part)
  int settled = 0;             // flakes copied into the screen copy
};

// The sticky snowfall: sprite flakes that drift with the wind and settle on the ground.
class StickySnowfallFrames {
 public:
  // Builds the flakes and copies the window into the screen copy.
  StickySnowfallFrames(Saver& saver, const StickySnowfallSetup& setup);

  // Runs the next frame (moves and draws every flake, no waiting) unless the snowfall
  // has ended; false when it has.
  bool Step();

  std::int32_t Frame() const { return run_.Frame(); }  // the last frame run, 0 before the first
  std::int32_t Length() const { return run_.Length(); }        // L
  std::int32_t ClosingStart() const { return closingStart_; }  // A: the closing part follows it
  std::int32_t ClosingStop() const { return closingStop_; }    // B
  std::int32_t GroundLevel() const { return ground_; }
  std::int32_t SnowLine() const { return snowLine_; }          // of the last frame
  std::int32_t EyeX() const { return eyeX_; }
  std::int32_t EyeY() const { return eyeY_; }
  const std::vector<Flake>& Flakes() const { return flakes_; }
  // Where tests place a flake before the next frame.
  std::vector<Flake>& Flakes() { return flakes_; }
  const StickyFrameTally& LastFrame() const { return tally_; }
  const StickySnowfallSetup& Setup() const { return setup_; }
  std::int32_t FrameWaitMs() const { return SnowFrameWaitMs(setup_.snowDelay); }

 private:
  void MoveFlakes();
  void DrawFlakes();
  void PaintEye(bool closed);
  void RestartAtTop(Flake& f);

  Saver& saver_;
  StickySnowfallSetup setup_;
  std::vector<Flake> flakes_;
  std::int32_t W_ = 0, H_ = 0, halfW_ = 0, halfH_ = 0;
  std::int32_t ground_ = 0, eyeX_ = 0, eyeY_ = 0;
  SnowfallRun run_;
  std::int32_t closingStart_ = 0, closingStop_ = 0, snowLine_ = 0;
  StickyFrameTally tally_;
};

// What a fine snowfall runs with.
struct FineSnowfallSetup {
  std::int32_t flakeCount = 0;  // flakes 1 .. flakeCount
  std::int32_t snowDelay = 0;
  std::int32_t windSpeed = 0;
  std::int32_t pauseLength = 0;
  bool blink = false;

  static FineSnowfallSetup FromSaver(const Saver& saver);
};

// The fine snowfall: one-pixel flakes that pile up into a rising white band.
class FineSnowfallFrames {
 public:
  // Builds the flakes and copies the window into a cleared screen copy.
  FineSnowfallFrames(Saver& saver, const FineSnowfallSetup& setup);

  bool Step();

  std::int32_t Frame() const { return run_.Frame(); }
  std::int32_t Length() const { return run_.Length(); }  // L
  std::int32_t GroundLevel() const { return ground_; }
  const std::vector<Flake>& Flakes() const { return flakes_; }
  const FineSnowfallSetup& Setup() const { return setup_; }
  std::int32_t FrameWaitMs() const { return SnowFrameWaitMs(setup_.snowDelay); }

 private:
  Saver& saver_;
  FineSnowfallSetup setup_;
  std::vector<Flake> flakes_;
  std::int32_t W_ = 0, H_ = 0, halfH_ = 0;
  std::int32_t ground_ = 0;
  SnowfallRun run_;
};

// The sticky snowfall run to its end with the given setup, paced and yielding.
void RunStickySnowfall(Saver& saver, const StickySnowfallSetup& setup);

}  // namespace hm
