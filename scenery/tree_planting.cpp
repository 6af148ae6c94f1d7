#include "scenery/tree_planting.h"

#include <algorithm>

#include "host/rounding.h"
#include "scenery/user_choices.h"
#include "trees/birch_tree.h"
#include "trees/fir_trees.h"
#include "trees/leaf_tree.h"
#include "trees/poplar_tree.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

constexpr std::int32_t kFencescape = 3;
constexpr std::int32_t kFirstUserScene = 9;

// The size of a user scene's tree: rows = CLng(n p HH + q HH); top = CLng(t H + n 0.02 HH),
// or a fixed top where one is given.
struct TreeSize {
  double p, q;
  double t;          // used when fixedTop < 0
  int fixedTop = -1;
};

// Per kind (Birch, Fir, Leaf, Poplar, Holiday), by the look of the background.
constexpr TreeSize kBehindTreelineOnSolstice[kTreeKinds] = {
    {0.06, 1.8, 0, 0}, {0.03, 1.6, 0.1}, {0.05, 1.4, 0.2}, {0.05, 1.46, 0.15}, {0.05, 1.38, 0.2}};
constexpr TreeSize kOnSnowField[kTreeKinds] = {
    {0.16, 1.2, 0, 0}, {0.13, 1, 0.1}, {0.15, 0.76, 0.2}, {0.15, 0.86, 0.15}, {0.15, 0.78, 0.2}};
constexpr TreeSize kOnRollingGround[kTreeKinds] = {
    {0.16, 1.4, 0, 0}, {0.16, 1.2, 0.1}, {0.18, 0.96, 0.2}, {0.18, 1.06, 0.15}, {0.18, 0.98, 0.2}};
constexpr TreeSize kOnMountain[kTreeKinds] = {
    {0.16, 1, 0, 2}, {0.16, 0.8, 0.1}, {0.2, 0.65, 0.15}, {0.2, 0.75, 0.1}, {0.2, 0.67, 0.15}};

// The table row for the user's background; none for the "None" background.
const TreeSize* SizesForBackground(const SceneSettings& st) {
  const auto& bg = st.UserBackground;
  const bool treeline = st.UserOption[kOptionTreeline];
  if (bg[kBackgroundSolstice] && treeline) return kBehindTreelineOnSolstice;
  if (bg[kBackgroundSnow] || (bg[kBackgroundMountain] && treeline)) return kOnSnowField;
  if (bg[kBackgroundRollingSnow] || bg[kBackgroundSolstice]) return kOnRollingGround;
  if (bg[kBackgroundMountain]) return kOnMountain;
  return nullptr;
}

void ApplySize(const Saver& s, const TreeSize& size, std::int32_t n, std::int32_t& top, std::int32_t& rows) {
  const double H = s.window.ScreenHeight, HH = s.window.HalfHeight;
  rows = CLng(n * size.p * HH + size.q * HH);
  top = size.fixedTop >= 0 ? size.fixedTop : CLng(size.t * H + n * 0.02 * HH);
}

// The large holiday tree's situation: a user scene with one holiday tree and ornaments.
bool WantsBigHolidayTree(const Saver& s) {
  return s.settings.SceneIndex >= kFirstUserScene && s.settings.TreeCountPlus1[kHolidayTree] == 2 &&
         s.flags.OrnamentsOn;
}

// The Fencescape scene's fixed tree sizes (its leaf trees choose their own).
void FencescapeSize(const Saver& s, int kind, std::int32_t n, std::int32_t& top, std::int32_t& rows) {
  const double H = s.window.ScreenHeight, HH = s.window.HalfHeight;
  switch (kind) {
    case kBirchTree: rows = CLng(n * 0.16 * HH + 1.2 * HH); break;
    case kFirTree:
      rows = CLng(n * 0.13 * HH + HH);
      top = CLng(0.1 * H + n * 0.02 * HH);
      break;
    case kPoplarTree:
      rows = CLng(n * 0.15 * HH + 0.86 * HH);
      top = CLng(0.15 * H + n * 0.02 * HH);
      break;
    case kHolidayTree:
      rows = CLng(n * 0.15 * HH + 0.78 * HH);
      top = CLng(0.2 * H + n * 0.02 * HH);
      break;
    default: break;
  }
}

void PaintTreeOfKind(Saver& s, int kind, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  switch (kind) {
    case kBirchTree: PaintBirchTree(s, x, top, rows); break;
    case kFirTree: PaintFirTree(s, x, top, rows); break;
    case kLeafTree: PaintLeafTree(s, x, top, rows); break;
    case kPoplarTree: PaintPoplarTree(s, x, top, rows); break;
    default: PaintHolidayTree(s, x, top, rows); break;
  }
}

// Counts the tree off: the next ordinal, or 0 when the kind is finished.
void Advance(Saver& s, int kind, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  auto& next = s.settings.NextTreeOrdinal[kind];
  const std::int16_t wanted = s.settings.TreeCountPlus1[kind];
  next = static_cast<std::int16_t>(next + 1);
  if (next >= wanted) next = 0;
  x = top = rows = 0;
}

// True while some kind of two or more trees still has trees to plant: the large holiday
// tree waits for them, so that it stands in front.
bool ManyTreesPending(const Saver& s) {
  for (int k = 0; k < kHolidayTree; ++k)
    if (s.settings.TreeCountPlus1[k] > 2 && s.settings.NextTreeOrdinal[k] > 0) return true;
  return false;
}

}  // namespace

void PlantTrees(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  SceneSettings& st = s.settings;
  const bool userScene = st.SceneIndex >= kFirstUserScene;
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    const std::int16_t n = st.NextTreeOrdinal[kind];
    if (n <= 0) continue;
    if (st.TreeCountPlus1[kind] < 2) {
      // No trees wanted (a count of 1 means none): finished, or the scene could never end.
      st.NextTreeOrdinal[kind] = 0;
      continue;
    }
    s.decor.TreeOrdinal = n;
    std::int32_t k = kind;
    if (kind != kHolidayTree) {
      if (userScene) PlaceUserTree(s, x, top, rows, k);
      if (st.SceneIndex == kFencescape) FencescapeSize(s, kind, n, top, rows);
      PaintTreeOfKind(s, kind, x, top, rows);
      Advance(s, kind, x, top, rows);
      continue;
    }
    if (st.SceneIndex == kFencescape) FencescapeSize(s, kind, n, top, rows);
    if (WantsBigHolidayTree(s)) {
      st.BigHolidayTree = true;
      x = st.UserOption[kOptionCabin] ? CLng(s.window.HalfWidth / 2.0) : 0;
      top = CLng(0.25 * s.window.HalfHeight);
      rows = CLng(0.85 * s.window.ScreenHeight);
    }
    if (userScene && !st.BigHolidayTree) PlaceUserTree(s, x, top, rows, k);
    if (st.BigHolidayTree) {
      if (ManyTreesPending(s)) continue;  // nothing this tick
      PaintHolidayTree(s, x, top, rows);
      st.NextTreeOrdinal[kHolidayTree] = 0;
      x = top = rows = 0;
    } else {
      PaintHolidayTree(s, x, top, rows);
      Advance(s, kind, x, top, rows);
    }
  }
}

void PlaceUserTree(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows, std::int32_t& kind) {
  SceneSettings& st = s.settings;
  const WindowState& w = s.window;
  const int k = std::clamp<std::int32_t>(kind, 0, kTreeKinds - 1);
  const std::int32_t n = st.NextTreeOrdinal[k];

  if (const TreeSize* sizes = SizesForBackground(st)) {
    ApplySize(s, sizes[k], n, top, rows);
    x = 0;
  }

  // Room for the large holiday tree: the firs go to the right half.
  if (std::any_of(st.OrnamentKinds.begin(), st.OrnamentKinds.end(), [](std::int16_t v) { return v == 1; }))
    s.flags.OrnamentsOn = true;
  const bool firBesideBigTree = WantsBigHolidayTree(s) && st.TreeCountPlus1[kFirTree] > 0 && k == kFirTree;
  if (firBesideBigTree) x = CLng(w.ScreenWidth - w.HalfWidth * s.Rnd());

  // Room for the cabin: trees go to either edge.
  if (st.UserOption[kOptionCabin]) {
    bool left = false;
    if (!firBesideBigTree) left = s.Rnd() > 0.5;
    if (left)
      x = CLng(0.5 * w.HalfWidth * s.Rnd());
    else
      x = CLng(w.ScreenWidth - 0.5 * w.HalfWidth * s.Rnd());
    if (rows >= 1)
      rows = CLng(rows + 0.1 * w.HalfHeight);
    else
      ApplySize(s, kOnRollingGround[k], n, top, rows);
  }
}

}  // namespace hm
