/*
 * Models the saver's settings dialog without any window code. It holds the scene list, the Random
 * checklist, five slider bars with their caption texts, a three-row snow table (flakes, speed and
 * wind per scene column) and the display settings. Open reads the user entries first, because
 * ReadINI2 sizes its lists from LastOwnEntry. Loading is set during reads so that SceneChanged and
 * RandomItemClicked skip their reactions. Every bar change goes through SetBar to CaptionRule,
 * which copies the value into the current scene's SnowTable column and refreshes the label. Save
 * writes keys in a fixed order and records the first failure for ReportSaveFailure.
 */
#include "dialogs/settings_dialog.h"

#include <algorithm>
#include <span>

#include "dialogs/editor_launcher.h"
#include "dialogs/prompts.h"
#include "settings/index_list.h"
#include "settings/letter_string.h"
#include "settings/profile_store.h"
#include "settings/scene_presets.h"
#include "settings/settings_keys.h"
#include "settings/user_entries.h"

namespace hm {
namespace {

constexpr const char* kRandomItem = "Random";
constexpr const char* kBaseSceneName = "Make Your Own";

// SceneIndex can be -1 or lie past the table, so every SnowTable access by scene index is guarded
// by this check.
bool InColumns(int column) { return column >= 0 && column < SettingsDialog::kSnowColumns; }

}  // namespace

// The scene list ends with the base user scene and then Random. The Random checklist gets no
// Random item, so it is one item shorter, and all of its items start unchecked.
SettingsDialog::SettingsDialog(ProfileStore& store, DialogPrompts& prompts, EditorLauncher* editor)
    : store_(store), prompts_(prompts), editor_(editor) {
  for (const char* name : kBuiltInSceneNames) {
    sceneItems.emplace_back(name);
    randomItems.push_back({name, false});
  }
  sceneItems.emplace_back(kBaseSceneName);
  randomItems.push_back({kBaseSceneName, false});
  sceneItems.emplace_back(kRandomItem);
}

SettingsDialog::Bar& SettingsDialog::BarOf(BarId id) {
  switch (id) {
    case BarId::Draw: return sldDraw;
    case BarId::Pause: return sldPause;
    case BarId::Flake: return sldFlake;
    case BarId::Wind: return sldWind;
    // Speed, and any value the switch does not name, falls through to sldSpeed.
    case BarId::Speed: break;
  }
  return sldSpeed;
}

void SettingsDialog::Open() {
  ReadOwnIni();
  ReadINI2();
  // SetBar skips CaptionRule when a value is unchanged, so the three snow captions are refreshed
  // here once.
  for (BarId bar : {BarId::Flake, BarId::Speed, BarId::Wind}) CaptionRule(bar);
  display = ReadDisplaySettings(store_);
}

void SettingsDialog::ReadOwnIni() {
  Loading = true;
  const int n = ReadLastOwnEntry(store_);
  LastOwnEntry = static_cast<std::int16_t>(n);
  const std::vector<std::string> names = ReadEntryNames(store_, n);

  // Surplus items of a list that had more user scenes: for N of 1 or more the item at N+9
  // goes, so the last old user item slides down into N+9 with its check mark.
  const std::size_t wanted = static_cast<std::size_t>(n) + 11;
  // With n = 2, the list keeps 13 items, and each surplus item is erased at index 11; with n = 0
  // it keeps 11, erasing at index 10.
  const int removeAt = n >= 1 ? n + 9 : 10;
  while (sceneItems.size() > wanted) {
    sceneItems.erase(sceneItems.begin() + removeAt);
    if (static_cast<int>(randomItems.size()) > removeAt) randomItems.erase(randomItems.begin() + removeAt);
  }

  for (int i = 0; i <= n; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    const int d = i + kFirstUserScene;
    const int lastIndex = static_cast<int>(sceneItems.size()) - 1;
    const bool isRandom = d <= lastIndex && sceneItems[d] == kRandomItem;
    // When the list already reaches index n+10, or slot d holds no Random item, the name
    // overwrites slot d in both lists. Otherwise the name is inserted at d, pushing Random down
    // one place, and the Random checklist gains a checked item at d (or at its end if it is
    // shorter).
    if (lastIndex >= n + 10 || !isRandom) {
      if (d <= lastIndex) sceneItems[d] = name;
      if (d < static_cast<int>(randomItems.size())) randomItems[d].text = name;
    } else {
      sceneItems.insert(sceneItems.begin() + d, name);
      const auto at = randomItems.begin() + std::min<std::ptrdiff_t>(d, randomItems.size());
      randomItems.insert(at, RandomItem{name, true});
    }
  }
  // A selection left past a shortened list drops to -1.
  if (sceneSelection >= static_cast<int>(sceneItems.size())) sceneSelection = -1;
  if (randomCurrent >= static_cast<int>(randomItems.size())) randomCurrent = -1;
  Loading = false;
}

void SettingsDialog::ReadINI2() {
  Loading = true;
  const int n = LastOwnEntry;
  const int count = n + 10;

  SceneIndex = store_.ReadInt(key::SaverModule, defaults::SaverModule);
  SelectScene(SceneIndex);

  // A stored text that is no number, or lies outside the bar, stays in the label as it is
  // (and is written back unchanged); the bar keeps its position.
  auto loadTimerValue = [this](const char* keyName, const char* fallback, std::string& label, BarId bar) {
    label = store_.ReadString(keyName, fallback);
    if (std::optional<std::int16_t> v = ParseIndexEntry(label)) SetBar(bar, *v);
  };
  loadTimerValue(key::Pause, "10", txtPause, BarId::Pause);
  loadTimerValue(key::Draw, "2", txtDraw, BarId::Draw);

  const int s = SceneIndex;
  ReadIndexList(store_.ReadString(key::SnowFlakes, defaults::SnowFlakes), count, SnowTable[kFlakeRow],
                defaults::SnowFlakes);
  // The Random scene's flake value is forced to 100, whatever the file held.
  SnowTable[kFlakeRow][RandomIndex()] = 100;
  if (InColumns(s)) SetBar(BarId::Flake, SnowTable[kFlakeRow][s]);
  ReadIndexList(store_.ReadString(key::SnowSpeeds, defaults::SnowSpeeds), count, SnowTable[kSpeedRow]);
  if (InColumns(s)) SetBar(BarId::Speed, SnowTable[kSpeedRow][s]);
  ReadIndexList(store_.ReadString(key::WindSpeeds, defaults::WindSpeeds), count, SnowTable[kWindRow]);
  if (InColumns(s)) SetBar(BarId::Wind, SnowTable[kWindRow][s]);

  const std::string rand = store_.ReadString(key::Rand, defaults::RandForDialog);
  for (int i = 0; i < count && i < static_cast<int>(randomItems.size()); ++i)
    randomItems[i].checked = ShownAsIncluded(rand, i);

  randomCurrent = -1;
  randomEnabled = SceneIndex == RandomIndex();
  const bool snowBars = SceneIndex != kQuickFreeze && SceneIndex != RandomIndex();
  sldFlake.enabled = sldWind.enabled = sldSpeed.enabled = snowBars;
  Loading = false;
}

void SettingsDialog::SelectScene(int index) {
  // An out-of-range index clears the selection without running SceneChanged, so SceneIndex keeps
  // its earlier value, for example one read from the file.
  if (index < 0 || index >= static_cast<int>(sceneItems.size())) {
    sceneSelection = -1;
    return;
  }
  sceneSelection = index;
  SceneChanged();
}

void SettingsDialog::SceneChanged() {
  SceneIndex = sceneSelection;
  const bool random = SceneIndex == RandomIndex();
  randomEnabled = random;
  const bool snowBars = !random && SceneIndex != kQuickFreeze;
  sldFlake.enabled = sldWind.enabled = sldSpeed.enabled = snowBars;
  // While loading, the bars are left to ReadINI2, which sets them from the table itself.
  if (Loading || !InColumns(SceneIndex)) return;

  const int s = SceneIndex;
  SetBar(BarId::Speed, SnowTable[kSpeedRow][s]);
  SetBar(BarId::Wind, SnowTable[kWindRow][s]);
  // A scene whose flake amount was never set (one added while the dialog is open) gets 400.
  if (SnowTable[kFlakeRow][s] == 0) SnowTable[kFlakeRow][s] = 400;
  SetBar(BarId::Flake, SnowTable[kFlakeRow][s]);
  for (BarId bar : {BarId::Flake, BarId::Speed, BarId::Wind}) CaptionRule(bar);
}

bool SettingsDialog::SetBar(BarId id, int value) {
  Bar& bar = BarOf(id);
  if (value < bar.min || value > bar.max) return false;
  // An out-of-range value returns false and leaves the bar unchanged.
  if (value == bar.value) return true;  // no change, so no change event
  bar.value = value;
  CaptionRule(id);
  return true;
}

bool SettingsDialog::SnowLabelsBlank() const { return SceneIndex == RandomIndex() || SceneIndex == kQuickFreeze; }

void SettingsDialog::CaptionRule(BarId id) {
  const int s = SceneIndex;
  const bool blank = SnowLabelsBlank();
  auto store = [&](SnowRow row, int value) {
    if (InColumns(s)) SnowTable[row][s] = static_cast<std::int16_t>(value);
  };
  switch (id) {
    case BarId::Flake:
      store(kFlakeRow, sldFlake.value);
      txtFlakes = blank ? "" : std::to_string(sldFlake.value);
      break;
    case BarId::Speed:
      store(kSpeedRow, sldSpeed.value);
      // The speed label counts down: a bar value of 5 shows "15". A wind value of 4 shows "20".
      txtSpeed = blank ? "" : std::to_string(20 - sldSpeed.value);
      break;
    case BarId::Wind:
      store(kWindRow, sldWind.value);
      txtWind = blank ? "" : std::to_string(sldWind.value * 5);
      mphVisible = !blank;
      break;
    case BarId::Pause: txtPause = std::to_string(sldPause.value); break;
    case BarId::Draw: txtDraw = std::to_string(sldDraw.value); break;
  }
}

void SettingsDialog::SetRandomChecked(int index, bool checked) {
  if (index >= 0 && index < static_cast<int>(randomItems.size())) randomItems[index].checked = checked;
}

void SettingsDialog::RandomItemClicked(int index) {
  if (Loading) return;
  randomEnabled = true;
  // Only the items before RandomIndex are checked, and the clicked item is re-checked if none of
  // them remains.
  const int count = std::min<int>(RandomIndex(), static_cast<int>(randomItems.size()));
  for (int i = 0; i < count; ++i)
    if (randomItems[i].checked) return;
  SetRandomChecked(index, true);
  prompts_.Show("At least one item must be selected.", "Random Selection", PromptButtons::Ok, PromptIcon::None);
}

void SettingsDialog::RandomFrameClicked() {
  // SceneIndex is set first, so Random is current even if SelectScene finds the index outside the
  // list.
  SceneIndex = RandomIndex();
  SelectScene(RandomIndex());
  randomEnabled = true;
}

void SettingsDialog::SetSnowBarsFromColumn(int column) {
  if (!InColumns(column)) return;
  SetBar(BarId::Flake, SnowTable[kFlakeRow][column]);
  SetBar(BarId::Speed, SnowTable[kSpeedRow][column]);
  SetBar(BarId::Wind, SnowTable[kWindRow][column]);
}

void SettingsDialog::ResetDefaults() {
  SelectScene(RandomIndex());
  SetBar(BarId::Pause, defaults::Pause);
  SetBar(BarId::Draw, defaults::Draw);
  // Built-in scenes and user entry 0 take the default lists; later user entries keep theirs.
  constexpr int kDefaultColumns = 10;
  ReadIndexList(defaults::SnowFlakes, kDefaultColumns, SnowTable[kFlakeRow]);
  ReadIndexList(defaults::SnowSpeeds, kDefaultColumns, SnowTable[kSpeedRow]);
  ReadIndexList(defaults::WindSpeeds, kDefaultColumns, SnowTable[kWindRow]);
  // Does nothing when the Random index lies outside the snow columns.
  SetSnowBarsFromColumn(SceneIndex);
  for (BarId bar : {BarId::Flake, BarId::Speed, BarId::Wind}) CaptionRule(bar);
  randomEnabled = true;
  for (int i = 0; i < kDefaultColumns && i < static_cast<int>(randomItems.size()); ++i)
    randomItems[i].checked = true;
}

bool SettingsDialog::ChoosePixelScale(int scale) {
  if (scale < 0 || scale > range::PixelScaleMax) return false;
  display.PixelScale = scale;
  return true;
}

void SettingsDialog::ChooseEveryMonitor(bool everyMonitor) { display.EveryMonitor = everyMonitor; }

void SettingsDialog::Fail(const std::string& reason) {
  std::string file = store_.FilePath();
  if (file.empty()) file = kSettingsFile;
  saveFailure_ = "Your settings could not be saved in\n" + file + "\n\n" + reason +
                 ".\n\nMake sure the file can be written, then try again, or press Cancel to leave"
                 " the settings as they are.";
}

void SettingsDialog::FailFromStore() {
  std::string reason = store_.WriteError();
  if (reason.empty()) reason = "The file could not be written";
  Fail(reason);
}

bool SettingsDialog::Write(const char* keyName, const std::string& value) {
  if (store_.WriteString(keyName, value)) return true;
  FailFromStore();
  return false;
}

bool SettingsDialog::WriteDisplay() {
  if (WriteDisplaySettings(store_, display)) return true;
  FailFromStore();
  return false;
}

bool SettingsDialog::Save() {
  saveFailure_.clear();
  const int count = RandomIndex();
  std::array<bool, kSnowColumns> included{};
  // An item missing from the Random checklist is saved as not included.
  for (int i = 0; i < count; ++i) included[i] = i < static_cast<int>(randomItems.size()) && randomItems[i].checked;
  auto list = [&](SnowRow row) {
    return WriteIndexList(std::span<const std::int16_t>(SnowTable[row].data(), static_cast<std::size_t>(count)));
  };
  // Stops at the first write that fails: the keys not yet written keep their old values.
  return Write(key::SaverModule, std::to_string(SceneIndex)) && Write(key::Rand, WriteLetterString(std::span<const bool>(included.data(), static_cast<std::size_t>(count)))) &&
         Write(key::Pause, txtPause) && Write(key::Draw, txtDraw) && Write(key::SnowFlakes, list(kFlakeRow)) &&
         Write(key::SnowSpeeds, list(kSpeedRow)) && Write(key::WindSpeeds, list(kWindRow)) && WriteDisplay();
}

void SettingsDialog::ReportSaveFailure() {
  if (saveFailure_.empty()) return;
  prompts_.Show(saveFailure_, "Hollowmere Screensaver", PromptButtons::Ok, PromptIcon::Exclamation);
}

void SettingsDialog::MakeYourOwn() {
  saveFailure_.clear();
  const int n = LastOwnEntry;
  // When the current scene is a user entry, its entry index is stored as OwnChoice; otherwise the
  // first user scene is selected.
  if (SceneIndex >= kFirstUserScene && SceneIndex <= n + kFirstUserScene) {
    // The editor would open on another scene than the one chosen here: say so and stay.
    if (!Write(key::OwnChoice, std::to_string(SceneIndex - kFirstUserScene))) {
      ReportSaveFailure();
      return;
    }
  } else {
    SelectScene(kFirstUserScene);
  }
  // With no editor, the dialog only rereads its lists.
  if (editor_) editor_->Run();

  // The editor can add, delete or rename entries and writes SaverModule through WriteOwnScenes, so
  // the list and the current scene are read again from the file.
  ReadOwnIni();
  SceneIndex = store_.ReadInt(key::SaverModule, defaults::SaverModule);
  SelectScene(SceneIndex);
  randomCurrent = -1;
  randomEnabled = SceneIndex == RandomIndex();
}

}  // namespace hm
