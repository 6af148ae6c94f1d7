#pragma once
#include <array>
#include <string>
#include <vector>

#include "dialogs/name_dialog.h"
#include "dialogs/ornaments_dialog.h"
#include "dialogs/own_option_rules.h"
#include "dialogs/own_scene_store.h"
#include "dialogs/prompts.h"
#include "dialogs/tip_dialog.h"
#include "settings/profile_store.h"

namespace hm {

// What the editor's controls show. A list position of -1 shows nothing.
struct EditorControls {
  SceneNames scenes;  // cmbOwn: one name per entry, entry 0 first; `current` is the entry shown
  int snow = -1;        // cmbSnow: 0 Sticky, 1 Fine, 2 None
  int background = -1;  // CmbGrass: 0 Mountain, 1 Rolling Snow, 2 Snow, 3 Solstice, 4 None
  int sky = -1;         // cmbSky: 0 Dawn .. 5 Whiteout
  std::array<int, kTreeKinds> trees{-1, -1, -1, -1, -1};  // ListBirch, ListFir, ListLeaf, ListPop, ListHoli
  OptionBoxes options;                                    // OptC(0) .. OptC(13) and the sky box
  bool ornamentsEnabled = true;                           // cmdOrn
};

// What the editor asks of its window: letting pending events run (the window then shows
// the model's state) and showing the small dialogs modally, returning once they close.
class OwnEditorHost {
 public:
  virtual ~OwnEditorHost() = default;
  virtual void DoEvents() {}
  virtual void ShowNameDialog(NameDialog& dialog) = 0;
  virtual void ShowOrnamentsDialog(OrnamentsDialog& dialog) = 0;
  virtual void ShowTipDialog(TipDialog& dialog) = 0;
};

// The "Make Your Own" editor: up to ten user scenes, their ingredients, the rules between
// the check boxes, and the requirement that a daytime scene with trees has a background.
// Every user action is one call; the window mirrors Controls() afterwards.
class OwnEditor {
 public:
  OwnEditor(ProfileStore& profile, DialogPrompts& prompts, OwnEditorHost& host);

  // Opening: loads the entries from the settings file and shows the stored choice.
  void Load();

  // The user's changes of the controls.
  void ChooseEntry(int entry);
  void ChooseSnow(int position);
  void ChooseSky(int position);
  void ChooseBackground(int position);
  void ChooseTreeCount(int kind, int count);
  void ClickOption(int k, bool checked);
  void ClickSkyFrame();
  void OpenOrnaments();

  // The menus.
  void New();
  void Save();
  void SaveAs();
  void Rename();
  void Delete();
  void DeleteAll();

  // OK writes every entry to the settings file; true when the window may close. A write
  // that fails is reported and the editor stays open with everything it holds.
  bool Ok();

  const EditorControls& Controls() const { return controls_; }
  const OwnSceneStore& Records() const { return records_; }
  int Current() const { return controls_.scenes.current; }
  int EntryCount() const { return static_cast<int>(controls_.scenes.items.size()); }
  bool Changed() const { return changed_; }
  int ChangedEntry() const { return changedEntry_; }
  bool TipOff() const { return tipOff_; }
  // The scene the settings dialog shows: the entry picked last, as a settings index.
  int SceneIndex() const { return sceneIndex_; }

  // The pieces of the opening, named as the rest of the editor calls them.
  void GetIni(int s);
  void Update(int s);
  void ClearChoices();

 private:
  void Mark();
  bool AnyTrees() const;
  bool Daytime() const;
  void RequireBackground();
  void SaveChangesPrompt();

  // Changes made by code run the same handlers as the user's changes.
  void SetTreeCount(int kind, int count);
  void SetSnow(int position);
  void SetBackground(int position);
  void SetOption(int k, bool checked);

  void OnTreeCountChanged(int kind);
  void OnBackgroundChanged();
  void OnOptionClicked(int k);
  void ApplyRules(RuleForm form);

  ProfileStore& profile_;
  DialogPrompts& prompts_;
  OwnEditorHost& host_;
  EditorControls controls_;
  OwnSceneStore records_;
  bool listsBusy_ = false;
  bool filling_ = false;
  bool changed_ = false;
  int changedEntry_ = 0;
  bool tipOff_ = false;
  int sceneIndex_ = -1;
};

}  // namespace hm
