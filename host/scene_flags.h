#pragma once

namespace hm {

// Per-scene flags: set by the settings loaders and the scene scripts, read by the
// painters and the end phase. ResetSceneFlags clears all but PickNextRandom and DaySky.
struct SceneFlags {
  bool SceneStart = false;  // the next tick begins a scene: clear and paint the background
  bool OrnamentsOn = false;
  bool FirMode = false;
  bool Dusk = false;
  bool StarsHalfSky = false;
  bool StarsWholeSky = false;
  bool DeepDrifts = false;
  bool SparklesOn = false;
  bool DeadLeaves = false;
  bool FineSnow = false;
  bool FencePainting = false;
  bool StickySnow = false;
  bool HollyOn = false;
  bool SpareFlag1 = false;  // two flags the reset clears that no painter sets
  bool SpareFlag2 = false;
  bool DaySky = false;
  bool PickNextRandom = false;
};

}  // namespace hm
