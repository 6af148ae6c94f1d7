#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/display_settings.h"

namespace hm {

class ProfileStore;
class DialogPrompts;
class EditorLauncher;

// The state and rules of the settings dialog Form1, without its window: the scene box
// (cmbSaver), the random list (lstRandom), the five bars with their value labels, and
// what loading, the menus and the buttons do with them. The Win32 view shows this state
// and turns the controls' events into these calls.
class SettingsDialog {
 public:
  static constexpr int kQuickFreeze = 5;
  static constexpr int kSnowColumns = 21;  // settings indexes 0 to 20
  enum SnowRow { kWindRow = 0, kSpeedRow = 1, kFlakeRow = 2 };

  // A horizontal scroll bar: range, large step (small steps are 1), position, enabled.
  struct Bar {
    int min = 0, max = 0, largeStep = 1;
    int value = 0;
    bool enabled = true;
  };
  enum class BarId { Draw, Pause, Flake, Wind, Speed };

  struct RandomItem {
    std::string text;
    bool checked = false;
  };

  SettingsDialog(ProfileStore& store, DialogPrompts& prompts, EditorLauncher* editor);

  // The load event: ReadOwnIni, ReadINI2, then the snow labels by the caption rule; and
  // the display settings of the "Picture Scale" and monitor menu items.
  void Open();
  // Rebuilds the user-scene items of both lists from "ListCount" and "Names".
  void ReadOwnIni();
  // Loads the stored values into the controls and SnowTable.
  void ReadINI2();

  // The scene box's selection set by the user or by code (-1 or an index beyond the box
  // leaves it without selection and changes nothing else).
  void SelectScene(int index);
  // A bar moved to this position (by the user or by code). A position outside its range
  // is refused and the bar stays where it was; false then.
  bool SetBar(BarId bar, int value);
  // The check box of a random-list item changed; the random-list rule is separate, so a
  // view can run it once the list has finished its own notification.
  void SetRandomChecked(int index, bool checked);
  // The random-list rule after a click on item `index`: at least one item stays checked.
  void RandomItemClicked(int index);
  // A click on the "Random Select" frame itself: selects "Random".
  void RandomFrameClicked();
  // "Reset Default Settings" (the display settings keep their choice).
  void ResetDefaults();
  // The "Picture Scale" items: 0 automatic, 1 actual pixels, 2 to 4 that factor. A scale
  // outside that range is refused and changes nothing; false then.
  bool ChoosePixelScale(int scale);
  // "Every Monitor" (true) or "Primary Monitor Only" (false).
  void ChooseEveryMonitor(bool everyMonitor);
  // OK: writes the settings in order, the display settings last. False when a write
  // failed; the failure is then described by SaveFailureMessage() and the caller keeps
  // the dialog open.
  bool Save();
  // Shows the failure of the last Save or editor hand-over to the user.
  void ReportSaveFailure();
  const std::string& SaveFailureMessage() const { return saveFailure_; }
  // "Make Your Own": hands over to the editor and re-reads the user scenes after it.
  void MakeYourOwn();

  // The editor that "Make Your Own" opens (none: the button only moves the selection).
  void SetEditor(EditorLauncher* editor) { editor_ = editor; }

  // Settings index of "Random".
  int RandomIndex() const { return LastOwnEntry + 10; }
  Bar& BarOf(BarId id);
  const Bar& BarOf(BarId id) const { return const_cast<SettingsDialog*>(this)->BarOf(id); }

  // State shared with the rest of the program and the dialog's own.
  std::array<std::array<std::int16_t, kSnowColumns>, 3> SnowTable{};
  std::int32_t SceneIndex = 0;
  std::int16_t LastOwnEntry = 0;
  bool Loading = false;

  // The controls.
  std::vector<std::string> sceneItems;  // cmbSaver
  int sceneSelection = -1;
  std::vector<RandomItem> randomItems;  // lstRandom
  bool randomEnabled = true;
  int randomCurrent = -1;  // the list's focused item, -1 for none
  Bar sldDraw{1, 10, 5, 1}, sldPause{1, 60, 5, 1};
  Bar sldFlake{100, 800, 100, 100}, sldWind{0, 9, 2, 0}, sldSpeed{0, 20, 5, 0};
  std::string txtDraw = "10", txtPause = "10", txtFlakes = "100", txtWind = "0", txtSpeed = "0";
  bool mphVisible = true;  // Label11, "m.p.h."
  DisplaySettings display;  // what the "Picture Scale" and monitor items show checked

 private:
  void SceneChanged();
  void CaptionRule(BarId bar);
  bool SnowLabelsBlank() const;
  void SetSnowBarsFromColumn(int column);
  void Fail(const std::string& reason);
  bool Write(const char* key, const std::string& value);
  bool WriteDisplay();
  void FailFromStore();

  ProfileStore& store_;
  DialogPrompts& prompts_;
  EditorLauncher* editor_;
  std::string saveFailure_;
};

}  // namespace hm
