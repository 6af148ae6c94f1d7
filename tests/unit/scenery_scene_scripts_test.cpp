#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/headless/scene_render.h"

namespace hm {
namespace {

// Every built-in scene runs a whole repetition (background, trees tick by tick, end phase,
// hold) without failing, takes one tick per tree of its most numerous planted kind, and
// leaves a picture of many colours on the screen.
TEST(BuiltInScenes, EachRepetitionPaintsAndEnds) {
  struct Case {
    std::int32_t scene;
    int ticks;  // the preset trees: two firs, five birches, two holiday trees, five poplars
  } cases[] = {{0, 2}, {1, 5}, {2, 1}, {3, 2}, {4, 1}, {5, 5}, {6, 1}, {7, 1}, {8, 1}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u}) {
      SceneRenderOptions o;
      o.clientWidth = 320;
      o.clientHeight = 240;
      o.seed = seed;
      o.scene = c.scene;
      const SceneRenderResult run = RenderScene(o);
      ASSERT_TRUE(run.ok) << "scene " << c.scene << ": " << run.error;
      EXPECT_EQ(run.ticks, c.ticks) << "scene " << c.scene;
      std::set<std::uint32_t> colours;
      for (int y = 0; y < run.picture.Height(); y += 4)
        for (int x = 0; x < run.picture.Width(); x += 4) colours.insert(run.picture.GetPixel(x, y));
      EXPECT_GT(colours.size(), 50u) << "scene " << c.scene;
    }
  }
}

// The same seed paints the same scene.
TEST(BuiltInScenes, SameSeedSamePicture) {
  SceneRenderOptions o;
  o.clientWidth = 200;
  o.clientHeight = 150;
  o.scene = 3;
  o.seed = 77;
  const SceneRenderResult a = RenderScene(o), b = RenderScene(o);
  ASSERT_TRUE(a.ok && b.ok);
  for (int y = 0; y < a.picture.Height(); ++y)
    for (int x = 0; x < a.picture.Width(); ++x) ASSERT_EQ(a.picture.GetPixel(x, y), b.picture.GetPixel(x, y));
}

}  // namespace
}  // namespace hm
