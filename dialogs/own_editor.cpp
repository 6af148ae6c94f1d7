/*
 * Models the Make Your Own editor's controls and keeps them in step with an OwnSceneStore of user
 * entries. GetIni copies a record into the controls and Update copies the controls back. Each Set
 * helper changes one control and runs the same On handler a user's click would; the handler marks
 * the change, asks for a background when a daytime scene with trees has none, and reapplies the
 * option rules. listsBusy_ and filling_ silence those handlers while code fills the controls. The
 * menu methods settle a pending change, then name, clear or delete entries, or write all of them
 * through the profile.
 */
#include "dialogs/own_editor.h"

#include "dialogs/own_messages.h"

namespace hm {

namespace {
constexpr int kSnowItems = 3, kBackgroundItems = 5, kSkyItems = 6, kTreeItems = 4;

bool Fits(int position, int items) { return position >= 0 && position < items; }
// A tree box that shows nothing (-1) counts as zero trees.
int Count(int position) { return position < 0 ? 0 : position; }
}  // namespace

OwnEditor::OwnEditor(ProfileStore& profile, DialogPrompts& prompts, OwnEditorHost& host)
    : profile_(profile), prompts_(prompts), host_(host) {
  // Until Load runs, the scene box holds only the base entry's name and shows none.
  controls_.scenes.items = {kBaseSceneName};
}

// ---- loading and the record operations

void OwnEditor::Load() {
  host_.DoEvents();
  // Set while the entries and controls are filled, so the handlers neither mark a change nor ask
  // for a background.
  listsBusy_ = true;
  OwnScenesOnFile file = ReadOwnScenes(profile_);
  records_ = file.records;
  controls_.scenes.items = file.names;
  // A stored choice outside the entries would leave nothing shown, and OK would then make
  // a built-in scene the saver's scene; the base entry is shown instead.
  const bool choiceFits = file.ownChoice >= 0 && file.ownChoice <= file.lastEntry;
  // For example, ownChoice 4 with lastEntry 2 shows entry 0.
  controls_.scenes.current = choiceFits ? file.ownChoice : 0;
  GetIni(controls_.scenes.current);
  // The Ornaments button is disabled when both the Holiday and fir boxes show zero or nothing.
  if (controls_.trees[kHoliday] <= 0 && controls_.trees[kFir] <= 0) controls_.ornamentsEnabled = false;
  tipOff_ = file.tipOff;
  ApplyRules(RuleForm::Load);
  listsBusy_ = false;
  // The filling above is not a user change: nothing is pending, and the entry shown is the one a
  // later change will be recorded against.
  changed_ = false;
  changedEntry_ = controls_.scenes.current;
}

void OwnEditor::GetIni(int s) {
  // An index outside the store leaves every control as it was.
  if (s < 0 || s >= records_.Extent()) return;
  const OwnEntry& entry = records_[s];
  filling_ = true;
  // A stored value outside a box's list is skipped, so that box keeps what it showed before.
  if (Fits(entry.snow, kSnowItems)) SetSnow(entry.snow);
  if (Fits(entry.background, kBackgroundItems)) SetBackground(entry.background);
  if (Fits(entry.sky, kSkyItems)) controls_.sky = entry.sky;
  static constexpr int kOrder[kTreeKinds] = {kBirch, kFir, kLeaf, kPoplar, kHoliday};
  for (int kind : kOrder)
    if (Fits(entry.trees[static_cast<std::size_t>(kind)], kTreeItems))
      SetTreeCount(kind, entry.trees[static_cast<std::size_t>(kind)]);
  // All fourteen boxes first, then the rules once over the new values, so an entry whose
  // flags break no rule shows exactly as stored.
  for (int k = 0; k < kUserOptions; ++k)
    controls_.options.box[static_cast<std::size_t>(k)].checked = entry.options[static_cast<std::size_t>(k)] != 0;
  ApplyRules(RuleForm::Click);
  controls_.ornamentsEnabled = entry.HasFirOrHoliday();
  // filling_ is cleared only after pending events have run, so any handler reached through them
  // still returns early.
  host_.DoEvents();
  filling_ = false;
}

void OwnEditor::Update(int s) {
  // An index outside the store writes nothing.
  if (s < 0 || s >= records_.Extent()) return;
  OwnEntry& entry = records_[s];
  // A box showing nothing leaves its field as it was.
  if (controls_.snow >= 0) entry.snow = static_cast<std::int16_t>(controls_.snow);
  if (controls_.background >= 0) entry.background = static_cast<std::int16_t>(controls_.background);
  if (controls_.sky >= 0) entry.sky = static_cast<std::int16_t>(controls_.sky);
  for (int k = 0; k < kUserOptions; ++k)
    entry.options[static_cast<std::size_t>(k)] = controls_.options.box[static_cast<std::size_t>(k)].checked ? 1 : 0;
  for (int kind = 0; kind < kTreeKinds; ++kind)
    if (controls_.trees[static_cast<std::size_t>(kind)] >= 0)
      entry.trees[static_cast<std::size_t>(kind)] =
          static_cast<std::int16_t>(controls_.trees[static_cast<std::size_t>(kind)]);
}

void OwnEditor::ClearChoices() {
  // Trees go to zero before the background is cleared, so clearing the background with Daytime
  // still checked finds no trees and asks for nothing.
  for (int kind : {kBirch, kFir, kPoplar, kHoliday, kLeaf}) SetTreeCount(kind, 0);
  SetSnow(kSnowNone);
  SetBackground(kBackgroundNone);
  for (int k = 0; k < kUserOptions; ++k) SetOption(k, false);
}

// ---- marks, rules and the background requirement

void OwnEditor::Mark() {
  // Changes made while filling or while the lists are busy come from code, not the user, and are
  // not recorded.
  if (listsBusy_ || filling_) return;
  changed_ = true;
  // SaveChangesPrompt later offers to save the entry that was shown when the change happened.
  changedEntry_ = controls_.scenes.current;
}

bool OwnEditor::AnyTrees() const {
  for (int count : controls_.trees)
    if (count > 0) return true;
  return false;
}

bool OwnEditor::Daytime() const { return controls_.options.box[kOptDaytime].checked; }

// With the tip turned off, the background goes straight to Mountain; otherwise the tip dialog's
// choice is used. A choice of None changes nothing, because the box already shows None.
void OwnEditor::RequireBackground() {
  int choice = kBackgroundMountain;
  if (!tipOff_) {
    TipDialog tip(profile_, prompts_, tipOff_);
    host_.DoEvents();
    host_.ShowTipDialog(tip);
    choice = tip.TipChoice();
  }
  SetBackground(choice);
}

void OwnEditor::ApplyRules(RuleForm form) {
  ApplyOptionRules(controls_.options, controls_.background, form, [this](int k) { OnOptionClicked(k); });
}

void OwnEditor::SetTreeCount(int kind, int count) {
  int& box = controls_.trees[static_cast<std::size_t>(kind)];
  // Setting a box to the value it already shows runs no handler, so it neither marks the entry nor
  // prompts.
  if (box == count) return;
  box = count;
  OnTreeCountChanged(kind);
}

void OwnEditor::SetSnow(int position) {
  if (controls_.snow == position) return;
  controls_.snow = position;
  Mark();
}

void OwnEditor::SetBackground(int position) {
  if (controls_.background == position) return;
  controls_.background = position;
  OnBackgroundChanged();
}

void OwnEditor::SetOption(int k, bool checked) {
  OptionBox& box = controls_.options.box[static_cast<std::size_t>(k)];
  if (box.checked == checked) return;
  box.checked = checked;
  OnOptionClicked(k);
}

void OwnEditor::OnTreeCountChanged(int kind) {
  if (listsBusy_ || filling_) return;
  Mark();
  // Count turns -1 into 0, so a box that shows nothing neither requires a background nor enables
  // ornaments.
  const int count = Count(controls_.trees[static_cast<std::size_t>(kind)]);
  if (Daytime() && count > 0 && controls_.background == kBackgroundNone) RequireBackground();
  // Ornaments turn on with any fir or Holiday tree and turn off only when both counts are zero.
  // For example, with fir at 2, setting Holiday to 0 keeps them on.
  if (kind == kFir || kind == kHoliday) {
    if (count > 0)
      controls_.ornamentsEnabled = true;
    else if (Count(controls_.trees[kFir]) == 0 && Count(controls_.trees[kHoliday]) == 0)
      controls_.ornamentsEnabled = false;
  }
}

void OwnEditor::OnBackgroundChanged() {
  if (listsBusy_ || filling_) return;
  Mark();
  if (controls_.background == kBackgroundNone && Daytime() && AnyTrees()) RequireBackground();
  OptionBox& treeline = controls_.options.box[kOptTreeline];
  // Rolling Snow unchecks and disables the treeline box. Any other background re-enables it,
  // unless the cabin box is checked.
  if (controls_.background == kBackgroundRollingSnow) {
    SetOption(kOptTreeline, false);
    treeline.enabled = false;
  } else if (!controls_.options.box[kOptCabin].checked) {
    treeline.enabled = true;
  }
}

void OwnEditor::OnOptionClicked(int k) {
  // The rules run even while filling or busy; only the mark and the background check are skipped.
  if (!listsBusy_ && !filling_) {
    Mark();
    if (Daytime() && AnyTrees() && controls_.background == kBackgroundNone) RequireBackground();
  }
  ApplyRules(RuleForm::Click);
}

// ---- the user's changes

void OwnEditor::ChooseEntry(int entry) {
  // While a name dialog holds the lists, choosing an entry is ignored.
  if (listsBusy_ || entry < 0 || entry >= EntryCount()) return;
  // The current entry moves before the prompt, but the prompt saves changedEntry_, the entry that
  // was edited, not the newly chosen one.
  controls_.scenes.current = entry;
  SaveChangesPrompt();
  GetIni(entry);
  // Entry e becomes settings index e + 9; for example, entry 2 gives 11.
  sceneIndex_ = entry + 9;
}

void OwnEditor::ChooseSnow(int position) {
  if (Fits(position, kSnowItems)) SetSnow(position);
}

void OwnEditor::ChooseSky(int position) {
  if (!Fits(position, kSkyItems) || controls_.sky == position) return;
  controls_.sky = position;
  Mark();
}

void OwnEditor::ChooseBackground(int position) {
  if (Fits(position, kBackgroundItems)) SetBackground(position);
}

void OwnEditor::ChooseTreeCount(int kind, int count) {
  if (kind >= 0 && kind < kTreeKinds && Fits(count, kTreeItems)) SetTreeCount(kind, count);
}

void OwnEditor::ClickOption(int k, bool checked) {
  // A disabled box ignores clicks, as it would in the window.
  if (k < 0 || k >= kUserOptions || !controls_.options.box[static_cast<std::size_t>(k)].enabled) return;
  SetOption(k, checked);
}

void OwnEditor::ClickSkyFrame() {
  // With Daytime off, a click on the sky frame enables the sky box and checks Daytime through
  // SetOption, so the usual handlers run.
  if (Daytime()) return;
  controls_.options.skyEnabled = true;
  SetOption(kOptDaytime, true);
}

void OwnEditor::OpenOrnaments() {
  const int current = Current();
  if (!controls_.ornamentsEnabled || current < 0 || current >= records_.Extent()) return;
  // On OK the dialog writes straight into the stored record; the editor does not mark the entry
  // changed.
  OrnamentsDialog dialog(records_[current], Count(controls_.trees[kHoliday]));
  host_.ShowOrnamentsDialog(dialog);
}

// ---- the menus

void OwnEditor::SaveChangesPrompt() {
  if (changed_) {
    const auto& items = controls_.scenes.items;
    // An index outside the list gives an empty name in the prompt.
    const std::string name =
        changedEntry_ >= 0 && changedEntry_ < EntryCount() ? items[static_cast<std::size_t>(changedEntry_)] : "";
    if (prompts_.Show(own_text::SavePrompt(name), own_text::Title, PromptButtons::YesNo, PromptIcon::Question) ==
        PromptAnswer::Yes)
      Update(changedEntry_);
  }
  // Either answer clears the pending change. With No, the record keeps its stored values.
  changed_ = false;
}

void OwnEditor::New() {
  SaveChangesPrompt();
  // The limit is checked after the prompt, so a pending change is settled even when no entry can
  // be added.
  if (EntryCount() >= kMaxOwnEntries) {
    prompts_.Show(own_text::Limit, own_text::Title, PromptButtons::OkCancel, PromptIcon::Exclamation);
    return;
  }
  NameDialog dialog(NameMode::New, controls_.scenes, listsBusy_, prompts_);
  host_.ShowNameDialog(dialog);
  // Cleared here as well, since only the dialog's Ok or Cancel clears it.
  listsBusy_ = false;
  if (!dialog.Accepted()) return;
  changed_ = true;
  records_.ReDimBakup(Current());
  ClearChoices();
  // The new blank entry counts as unsaved, so the next prompt offers to save it under its new
  // name.
  changedEntry_ = Current();
}

void OwnEditor::Save() {
  Update(Current());
  changed_ = false;
}

void OwnEditor::SaveAs() {
  NameDialog dialog(NameMode::SaveAs, controls_.scenes, listsBusy_, prompts_);
  host_.ShowNameDialog(dialog);
  listsBusy_ = false;
  Update(Current());
  changed_ = false;
}

void OwnEditor::Rename() {
  NameDialog dialog(NameMode::Rename, controls_.scenes, listsBusy_, prompts_);
  host_.ShowNameDialog(dialog);
  listsBusy_ = false;
  if (!dialog.Accepted()) return;
  Update(Current());
  changed_ = false;
}

void OwnEditor::Delete() {
  const int deleted = Current();
  if (deleted < 0 || deleted >= EntryCount()) return;
  auto& items = controls_.scenes.items;
  if (prompts_.Show(own_text::DeletePrompt(items[static_cast<std::size_t>(deleted)]), own_text::Title,
                    PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
    return;
  listsBusy_ = true;
  changed_ = false;
  const int oldCount = EntryCount();
  items.erase(items.begin() + deleted);
  controls_.scenes.current = -1;
  if (!items.empty()) {
    // The first remaining entry is shown whichever one was deleted; for example, deleting entry 3
    // of 5 shows entry 0.
    controls_.scenes.current = 0;
    records_.ShiftDown(deleted, oldCount);
    GetIni(0);
    host_.DoEvents();
  } else {
    // Deleting the only entry leaves a blank base entry, so the scene box is never empty.
    items.push_back(kBaseSceneName);
    // The deleted scene's ornaments and blink must not come back with the blank entry.
    records_.ReDimArray(0);
    ClearChoices();
    controls_.scenes.current = 0;
    controls_.ornamentsEnabled = false;
  }
  listsBusy_ = false;
}

void OwnEditor::DeleteAll() {
  if (prompts_.Show(own_text::DeleteAllPrompt, own_text::Title, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes)
    return;
  // filling_ keeps the clears below from marking a change or asking for a background.
  filling_ = true;
  changed_ = false;
  controls_.scenes.items.clear();
  controls_.scenes.current = -1;
  ClearChoices();
  controls_.scenes.items.push_back(kBaseSceneName);
  listsBusy_ = true;
  controls_.scenes.current = 0;
  listsBusy_ = false;
  records_.ReDimArray(0);
  // Writes the cleared controls into the one remaining record.
  Update(0);
  controls_.ornamentsEnabled = false;
  filling_ = false;
}

bool OwnEditor::Ok() {
  host_.DoEvents();
  const int current = Current();
  // OK stores the shown entry's controls without asking, then records its settings index.
  Update(current);
  sceneIndex_ = current + 9;
  // A result that tests true means the write failed. The prompt names the file and the profile's
  // write error, and false keeps the editor open.
  if (auto failed = WriteOwnScenes(profile_, controls_.scenes.items, current, records_)) {
    prompts_.Show(own_text::WriteFailed(profile_.FilePath(), profile_.WriteError()), own_text::Title, PromptButtons::Ok,
                  PromptIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace hm
