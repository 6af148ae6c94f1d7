#include "host/scene_load.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "host/rounding.h"
#include "settings/digit_string.h"
#include "settings/flag_string.h"
#include "settings/index_list.h"
#include "settings/letter_string.h"
#include "settings/profile_store.h"
#include "settings/scene_presets.h"
#include "settings/settings_keys.h"
#include "settings/user_entries.h"

namespace hm {
namespace {

constexpr int kSnowColumns = 21;  // settings indexes 0 .. 20

// The three snow index lists, one column per settings index.
struct SnowTable {
  std::array<std::int16_t, kSnowColumns> wind{};
  std::array<std::int16_t, kSnowColumns> delay{};
  std::array<std::int16_t, kSnowColumns> flakes{};
};

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::clamp(v, lo, hi); }

// "SnowFlakes" carries on from the default list when the stored list runs out, so a scene
// added in the editor after the lists were last saved gets the flakes the settings dialog
// shows for it rather than none.
SnowTable ReadSnowTable(ProfileStore& p, int lastOwnEntry) {
  SnowTable t;
  const int count = lastOwnEntry + 10;
  ReadIndexList(p.ReadString(key::SnowFlakes, defaults::SnowFlakes), count, t.flakes, defaults::SnowFlakes);
  ReadIndexList(p.ReadString(key::SnowSpeeds, defaults::SnowSpeeds), count, t.delay);
  ReadIndexList(p.ReadString(key::WindSpeeds, defaults::WindSpeeds), count, t.wind);
  return t;
}

// The snow entries of one scene, kept within the dialog's ranges: fewer than 100 or more
// than 800 flakes, a delay above 20 ms (flakes would stand still or rise) or a wind outside
// 0 to 9 never reach the snowfall. Random's own column is never stored and gives zeros.
void TakeSnowColumn(SceneSettings& s, const SnowTable& t, std::int32_t index, int lastOwnEntry) {
  if (index < 0 || index >= kSnowColumns) return;
  if (index >= lastOwnEntry + 10) {
    s.FlakeCount = t.flakes[index];
    s.SnowDelay = t.delay[index];
    s.WindSpeed = t.wind[index];
    return;
  }
  s.FlakeCount = static_cast<std::int16_t>(Clamp(t.flakes[index], range::FlakesMin, range::FlakesMax));
  s.SnowDelay = Clamp(t.delay[index], range::SnowDelayMin, range::SnowDelayMax);
  s.WindSpeed = static_cast<std::int16_t>(Clamp(t.wind[index], range::WindMin, range::WindMax));
}

void ReadSnowEntries(Saver& saver) {
  if (!saver.profile) return;
  const int n = ReadLastOwnEntry(*saver.profile);
  TakeSnowColumn(saver.settings, ReadSnowTable(*saver.profile, n), saver.settings.SceneIndex, n);
}

}  // namespace

void IniInfo(Saver& saver) {
  if (!saver.profile) return;
  ProfileStore& p = *saver.profile;
  SceneSettings& s = saver.settings;

  const int n = ReadLastOwnEntry(p);
  s.LastOwnEntry = static_cast<std::int16_t>(n);
  // A stored scene that does not exist (negative, or beyond Random) shows Random.
  const std::int32_t module = p.ReadInt(key::SaverModule, defaults::SaverModule);
  s.SceneIndex = (module < 0 || module > n + 10) ? n + 10 : module;
  s.PauseLength =
      static_cast<std::int16_t>(Clamp(p.ReadInt(key::Pause, defaults::Pause), range::PauseMin, range::PauseMax));
  s.DrawSpeed = Clamp(p.ReadInt(key::Draw, defaults::Draw), range::DrawMin, range::DrawMax);

  s.RandomPool.assign(static_cast<std::size_t>(n + 10), false);
  TakeSnowColumn(s, ReadSnowTable(p, n), s.SceneIndex, n);

  const std::string rand = p.ReadString(key::Rand, defaults::RandForSaver);
  for (int i = 0; i < n + 10; ++i)
    if (IsUnsavedMarker(rand, i)) s.RandomListUnsaved = true;
  s.RandomPool = RandomPoolOf(rand, n + 10);
}

void PermIni(Saver& saver) {
  SceneSettings& s = saver.settings;
  if (s.SceneIndex >= 0 && s.SceneIndex < kBuiltInSceneCount) {
    const TreePreset& preset = kTreePresets[static_cast<std::size_t>(s.SceneIndex)];
    s.TreeCountPlus1 = preset.TreeCountPlus1;
    s.NextTreeOrdinal = preset.NextTreeOrdinal;
  } else {
    s.TreeCountPlus1 = {};
    s.NextTreeOrdinal = {};
  }
  saver.flags.SceneStart = true;
}

void Readini(Saver& saver) {
  SceneSettings& s = saver.settings;
  // Each load describes the scene being loaded only. The sky is reset too, so that a
  // missing sky digit does not carry over the sky of the scene before.
  s.UserSnow = {};
  s.UserBackground = {};
  s.UserTrees = {};
  s.UserHasTrees = false;
  s.UserSky = 0;
  if (!saver.profile) {
    saver.flags.SceneStart = true;
    return;
  }
  ProfileStore& p = *saver.profile;
  const std::int32_t x = s.SceneIndex;
  const int e = x - kFirstUserScene;
  const int n = ReadLastOwnEntry(p);
  const bool entryListed = e >= 0 && e <= n;

  auto digit = [&](const char* name, const char* def) -> std::optional<int> {
    if (!entryListed) return std::nullopt;
    return DigitOfEntry(p.ReadString(name, def), e);
  };

  if (auto d = digit(key::AllOptsB, defaults::AllOptsB); d && *d < int(s.UserSnow.size()))
    s.UserSnow[static_cast<std::size_t>(*d)] = true;
  if (auto d = digit(key::AllOptsG, defaults::AllOptsG); d && *d < int(s.UserBackground.size()))
    s.UserBackground[static_cast<std::size_t>(*d)] = true;
  if (auto d = digit(key::AllOptsS, defaults::AllOptsS))
    s.UserSky = static_cast<std::int16_t>(std::min(*d, range::SkyMax));

  const std::string options = p.ReadString(key::Options(e), defaults::Options);
  for (int k = 0; k < kUserOptions; ++k) s.UserOption[static_cast<std::size_t>(k)] = FlagSet(options, k);

  const std::string ornaments = p.ReadString(key::Ornaments(e), defaults::Ornaments);
  for (int j = 0; j < kOrnamentKinds; ++j) {
    const bool on = FlagSet(ornaments, j);
    s.OrnamentKinds[static_cast<std::size_t>(j)] = on ? 1 : 0;
    if (on) saver.flags.OrnamentsOn = true;
  }

  const std::string blink = p.ReadString(key::Blink, defaults::Blink);
  if (e >= 0 && static_cast<std::size_t>(e) < blink.size() && blink[static_cast<std::size_t>(e)] != '0')
    s.Blink = true;

  for (int kind = 0; kind < kTreeKinds; ++kind) {
    auto d = digit(key::TreeCounts[kind], defaults::TreeCount);
    if (!d || *d == 0) continue;
    const int count = std::min(*d, range::TreeCountMax);
    s.UserTrees[static_cast<std::size_t>(kind)][static_cast<std::size_t>(count - 1)] = true;
    s.UserHasTrees = true;
  }

  TakeSnowColumn(s, ReadSnowTable(p, n), x, n);
  s.RandomPool = RandomPoolOf(p.ReadString(key::Rand, defaults::RandForSaver), n + 10);
  saver.flags.SceneStart = true;
}

std::int16_t ChooseRandom(Saver& saver) {
  SceneSettings& s = saver.settings;
  if (s.RandomListUnsaved) {
    s.RandomListUnsaved = false;
    return kSolstice;
  }
  const int count = s.LastOwnEntry + 10;
  // A pool that does not match the scene count, or holds no scene, would make the draw
  // below go on for ever: every scene takes part instead.
  if (s.RandomPool.size() != static_cast<std::size_t>(count) ||
      std::find(s.RandomPool.begin(), s.RandomPool.end(), true) == s.RandomPool.end())
    s.RandomPool.assign(static_cast<std::size_t>(count), true);
  for (;;) {
    saver.host.DoEvents();
    int r = static_cast<int>(Int(static_cast<double>(saver.Rnd()) * count));
    r = std::clamp(r, 0, count - 1);
    if (s.RandomPool[static_cast<std::size_t>(r)]) return static_cast<std::int16_t>(r);
  }
}

void ApplySceneSettings(Saver& saver) {
  if (saver.settings.SceneIndex < kFirstUserScene) {
    PermIni(saver);
    ReadSnowEntries(saver);
  } else {
    Readini(saver);
  }
}

void LoadSettingsAndFirstScene(Saver& saver) {
  if (!saver.start.PreviewMode) IniInfo(saver);
  SceneSettings& s = saver.settings;
  if (s.SceneIndex == s.LastOwnEntry + 10) {
    s.RandomMode = true;
    s.RandomChoice = ChooseRandom(saver);
    s.SceneIndex = s.RandomChoice;
  }
  ApplySceneSettings(saver);
}

}  // namespace hm
