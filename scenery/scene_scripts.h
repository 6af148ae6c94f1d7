#pragma once
#include <cstdint>
#include <optional>

#include "host/saver.h"

namespace hm {

// The scene scripts: each runs one step of its scene per timer tick and calls EndScene
// last. Settings indexes 0 to 8 are the built-in scenes in this order; 9 and above the
// user's own scenes (SceneUserOwn, scenery/scene_user_own.h).
void SceneCabinRetreat(Saver& saver);
void SceneSubZero(Saver& saver);
void SceneWinterHoliday(Saver& saver);
void SceneFencescape(Saver& saver);
void SceneSolstice(Saver& saver);
void SceneQuickFreeze(Saver& saver);
void SceneSnowfield(Saver& saver);
void SceneFirTree(Saver& saver);
void SceneSnowman(Saver& saver);

// Runs the script of SceneIndex.
void RunSceneScript(Saver& saver);

// Test hook: the environment variable that makes every scene step fail with the error
// number it holds, so the failure path can be exercised from outside the program.
inline constexpr const char* kTestFailVariable = "HOLLOWMERE_TEST_FAIL_ERROR";
// The error number the variable asks for: a whole decimal number from 1 to 32767, or
// nothing when the variable is absent or holds anything else.
std::optional<std::int16_t> RequestedTestFailure(const char* value);

}  // namespace hm
