#include "scenery/scene_scripts.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "animation/scene_cycle.h"
#include "host/runtime_error.h"

namespace hm {
namespace {

// TO COME: the scene scripts below paint nothing yet; their painters arrive with later
// work. Until then each step keeps the script protocol so that the scene cycle runs:
// it lets events run, clears the screen on the first tick of a repetition, marks every
// pending tree kind done (nothing plants yet, and a pending kind would keep EndScene
// from ever ending the scene), and hands over to EndScene with no end-phase flag set,
// so every scene ends with the plain pause.
void PendingSceneScript(Saver& s) {
  s.host.DoEvents();
  if (s.flags.SceneStart) s.form.Cls();
  s.settings.NextTreeOrdinal.fill(0);
  ResetSceneFlags(s);
  EndScene(s);
}

}  // namespace

void SceneCabinRetreat(Saver& s) { PendingSceneScript(s); }   // TO COME
void SceneSubZero(Saver& s) { PendingSceneScript(s); }        // TO COME
void SceneWinterHoliday(Saver& s) { PendingSceneScript(s); }  // TO COME
void SceneFencescape(Saver& s) { PendingSceneScript(s); }     // TO COME
void SceneSolstice(Saver& s) { PendingSceneScript(s); }       // TO COME
void SceneQuickFreeze(Saver& s) { PendingSceneScript(s); }    // TO COME
void SceneSnowfield(Saver& s) { PendingSceneScript(s); }      // TO COME
void SceneFirTree(Saver& s) { PendingSceneScript(s); }        // TO COME
void SceneSnowman(Saver& s) { PendingSceneScript(s); }        // TO COME
void SceneUserOwn(Saver& s) { PendingSceneScript(s); }        // TO COME

std::optional<std::int16_t> RequestedTestFailure(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  int number = 0;
  const char* end = value + std::strlen(value);
  auto [ptr, ec] = std::from_chars(value, end, number);
  if (ec != std::errc() || ptr != end || number < 1 || number > 32767) return std::nullopt;
  return static_cast<std::int16_t>(number);
}

void RunSceneScript(Saver& s) {
  if (auto number = RequestedTestFailure(std::getenv(kTestFailVariable)))
    throw RuntimeError(*number, "Scene step failed on request");

  switch (s.settings.SceneIndex) {
    case 0: SceneCabinRetreat(s); break;
    case 1: SceneSubZero(s); break;
    case 2: SceneWinterHoliday(s); break;
    case 3: SceneFencescape(s); break;
    case 4: SceneSolstice(s); break;
    case 5: SceneQuickFreeze(s); break;
    case 6: SceneSnowfield(s); break;
    case 7: SceneFirTree(s); break;
    case 8: SceneSnowman(s); break;
    default:
      if (s.settings.SceneIndex >= 9) SceneUserOwn(s);
      break;
  }
}

}  // namespace hm
