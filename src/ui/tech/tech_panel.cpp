/*
 * Runs the technology screen: two trees of buttons, a random offer kept in the save, and a
 * description with costs, research and video rewards. A click travels from `TechSlot` through
 * `TechSlotButton` to `TechPanel::OnClickSlot`, which records both the slot and its technology;
 * the actions read that selection later. Candidates are shuffled at creation and drawn on the
 * first frame, after the mode has set their number. Cells and buttons poll the research state each
 * frame, while the description is rebuilt only on a click or after an action.
 */
#include "ui/tech/tech_panel.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/game_links.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/hud/game_ui.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"
#include "world/research/tech_manager.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

namespace {

// The position among the parent's children, found by comparing addresses; an object without a
// parent gets 0.
int SiblingIndex(const Engine::SceneObject& object) {
  const Engine::SceneObject* parent = object.parent();
  if (!parent) return 0;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->Child(i) == &object) return static_cast<int>(i);
  }
  return 0;
}

void SetShown(Engine::Component* part, bool shown) {
  // Called every frame for some parts, so the state is written only when it changes. This switches
  // the component alone, whereas `SetObjectActive` switches its whole object.
  if (part && part->enabled() != shown) part->SetEnabled(shown);
}

void SetObjectActive(Engine::Component* part, bool active) {
  if (part && part->object().activeSelf() != active) part->object().SetActive(active);
}

// Uses local time, so the day turns at the player's own midnight. The fixed-width form lets two
// days be compared as plain text.
std::string LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

// ---- TechSlot -----------------------------------------------------------------------------

bool TechSlot::StartsLocked(int index) {
  // Positions 4 to 7 and 12 to 15 start locked: 3 is open, 4 is locked, 8 is open again, and so is
  // everything from 16 on.
  return (index >= 4 && index <= 7) || (index >= 12 && index <= 15);
}

void TechSlot::Describe(Engine::Schema<TechSlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &TechSlot::title)
      .Field("icon", &TechSlot::icon)
      .Field("highlight", &TechSlot::highlight)
      .Field("unclock", &TechSlot::unclock)
      .Field("progress", &TechSlot::progress)
      .Field("completed", &TechSlot::completed);
}

void TechSlot::OnCreate() {
  UISlot::OnCreate();
  // The place in the grid is also the key of the saved unlock, so reordering the children makes a
  // cell read another cell's entry.
  slot = SiblingIndex(object());
  if (!canvas_group) canvas_group = object().GetComponent<Engine::CanvasGroup>();
  onMouseEnter.Subscribe(this, [this](UISlot*) { hover = true; });
  onMouseExit.Subscribe(this, [this](UISlot*) { hover = false; });
}

// Puts the cell back to a neutral look before showing it. With no technology the former icon and
// title stay in place.
void TechSlot::SetSlot(TechData* shown) {
  tech = shown;
  if (shown) {
    if (icon) icon->SetSprite(shown->icon.path);
    if (title) title->SetText(shown->GetTitle());
  }
  HideProgress();
  SetCompleted(false);
  SetLocked(false);
  SetHighlight(false);
  Show();

  SaveData* save = SaveData::Get();
  const TechPanel* panel = TechPanel::Get();
  // Unlock entries are made only in a first play and, by the next test, only for cells under the
  // basic grid. The panel must already exist, which holds because it registers itself at creation
  // and buttons call this on their first frame.
  if (!save || !save->first_play || !panel || !panel->basicTechSlotGrid) return;
  if (!object().IsChildOf(panel->basicTechSlotGrid.Get())) return;
  // An entry that exists is kept, so setting the cell again does not lock what was unlocked.
  if (!save->tech_slots_unlocked.Contains(slot))
    save->tech_slots_unlocked.Set(slot, !StartsLocked(slot));
}

void TechSlot::SetHighlight(bool active) {
  SetShown(highlight.Get(), active);
  // The two marks are opposites: exactly one of those present is enabled.
  SetShown(unclock.Get(), !active);
}

void TechSlot::HideProgress() { SetShown(progress.Get(), false); }

void TechSlot::SetProgress(float fraction) {
  if (!progress) return;
  SetShown(progress.Get(), true);
  // The fill is the part still to do: a fraction of 0.25 leaves 0.75 covered, and anything past 1
  // leaves 0.
  progress->SetFillAmount(1 - std::clamp(fraction, 0.0f, 1.0f));
}

void TechSlot::SetLocked(bool locked) {
  // Only dims the cell; clicks still pass, so a locked technology can be selected and read.
  if (canvas_group) canvas_group->alpha = locked ? 0.5f : 1.0f;
}

void TechSlot::SetCompleted(bool done) { SetShown(completed.Get(), done); }

// ---- TechSlotButton -----------------------------------------------------------------------

void TechSlotButton::Describe(Engine::Schema<TechSlotButton>& schema) {
  schema.Field("tech", &TechSlotButton::tech);
}

void TechSlotButton::OnCreate() {
  slot = object().GetComponent<TechSlot>();
  if (slot) slot->onClick.Subscribe(this, [this](UISlot*) { OnClick(); });
}

void TechSlotButton::OnFirstFrame() {
  // For a random offer, `SetRandomTechs` must have written `tech` by now.
  if (tech && slot) slot->SetSlot(tech);
}

void TechSlotButton::OnClick() {
  if (tech && slot) onClick.Raise(slot.Get());
}

void TechSlotButton::OnUpdate(float) {
  if (!tech || !slot) return;
  const TechManager* research = TechManager::Get();
  if (!research) return;
  // Hidden first and shown again below only while research runs, so the bar goes away without a
  // separate event when it ends.
  slot->HideProgress();
  slot->SetCompleted(research->IsTechCompleted(tech));
  // A technology already started is not dimmed, whatever its requirements say now.
  slot->SetLocked(!research->HasTechRequirements(tech) && !research->IsTechStarted(tech));
  if (research->IsTechResearch(tech)) {
    // The floor keeps a duration of 0 from dividing by zero. Progress 30 of 120 gives 0.25.
    const float duration = std::max(tech->craft_duration, 0.0001f);
    slot->SetProgress(research->GetTechProgress(tech) / duration);
  }
}

// ---- TechPanel ----------------------------------------------------------------------------

void TechPanel::Describe(Engine::Schema<TechPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("desc_group", &TechPanel::desc_group)
      .Field("title", &TechPanel::title)
      .Field("desc", &TechPanel::desc)
      .Field("cost_slot", &TechPanel::cost_slot)
      .Field("progress_txt", &TechPanel::progress_txt)
      .Field("completed_txt", &TechPanel::completed_txt)
      .Field("research_btn", &TechPanel::research_btn)
      .Field("advertisement_btn", &TechPanel::advertisement_btn)
      .Field("viewADUnlockResearch", &TechPanel::viewADUnlockResearch)
      .Field("basicTech", &TechPanel::basicTech)
      .Field("advancedTech", &TechPanel::advancedTech)
      .Field("basicTechSlotGrid", &TechPanel::basicTechSlotGrid)
      .Field("advancedTechSlotGrid", &TechPanel::advancedTechSlotGrid)
      .Field("random_tech_slots", &TechPanel::random_tech_slots)
      .Field("random_techs", &TechPanel::random_techs)
      .Field("random_tech_num", &TechPanel::random_tech_num)
      .Field("placement_id", &TechPanel::placement_id)
      .Operation("ShowBasicTech", &TechPanel::ShowBasicTech)
      .Operation("ShowAdvancedTech", &TechPanel::ShowAdvancedTech)
      .Operation("OnClickResearch", &TechPanel::OnClickResearch)
      .Operation("OnClickViewAdvertisement", &TechPanel::OnClickViewAdvertisement)
      .Operation("OnClickUnlockTech", &TechPanel::OnClickUnlockTech)
      // The draw is made before the library and the offer slots read it.
      .Priority(-10);
}

void TechPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  tech_slots = CollectSlots(basicTechSlotGrid.Get());
  // Must precede `SetRandomTechs`, which takes new offers from the front of the shuffled list.
  ShuffleCandidates();
  if (basicTech) basicTech->SetActive(basic_tech);
  if (advancedTech) advancedTech->SetActive(!basic_tech);

  // Both links look the panel up when called and capture nothing, so they stay valid after it is
  // gone. The second hands out the address of the live list, or null without a panel; the address
  // must not be kept longer than the panel.
  GameLinks::Get().set_random_tech_num = [](int count) {
    if (TechPanel* panel = TechPanel::Get()) panel->random_tech_num = count;
  };
  EconomyLinks::Get().random_techs = []() -> std::vector<TechSet>* {
    TechPanel* panel = TechPanel::Get();
    return panel ? &panel->random_tech : nullptr;
  };
}

void TechPanel::OnDestroy() {
  // A newer panel may have registered itself meanwhile; its entry is left alone.
  if (instance.Get() == this) instance = nullptr;
}

void TechPanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  // The trade tycoon offers fewer technologies; the mode may have started before this panel.
  const PatternManager* modes = PatternManager::Get();
  if (modes && modes->GamePattern == GamePattern::TradeTycoonPattern)
    random_tech_num = PatternManager::kTradeTycoonRandomTechs;
  // The number of offers must be final here, since the draw is saved as it is made.
  SetRandomTechs();
  CheckAndResetAdCount();
  if (advertisement_btn) {
    // Cleared first so that this handler is the only one left and one click asks for one video.
    advertisement_btn->onClick.Clear();
    advertisement_btn->onClick.Subscribe(this, [this] { OnClickViewAdvertisement(); });
  }
  if (viewADUnlockResearch) {
    viewADUnlockResearch->onClick.Clear();
    viewADUnlockResearch->onClick.Subscribe(this, [this] { OnClickUnlockTech(); });
  }
}

void TechPanel::ShuffleCandidates() {
  Engine::Random& random = Engine::Random::Shared();
  // Swaps each place, from the last down, with one at or before it. This relies on `Range` leaving
  // out its upper bound: on the first round `i` is the list's size, and an index equal to it would
  // lie past the end.
  for (std::size_t i = random_techs.size(); i > 1; --i) {
    const int j = random.Range(0, static_cast<int>(i));
    std::swap(random_techs[i - 1], random_techs[j]);
  }
}

// Besides collecting, this subscribes the panel to each button found. A missing grid gives an
// empty list.
std::vector<Engine::Handle<TechSlotButton>> TechPanel::CollectSlots(Engine::SceneObject* grid) {
  std::vector<Engine::Handle<TechSlotButton>> found;
  if (!grid) return found;
  for (TechSlotButton* button : grid->GetComponentsInChildren<TechSlotButton>()) {
    Listen(*button);
    found.emplace_back(button);
  }
  return found;
}

void TechPanel::Listen(TechSlotButton& button) {
  // The same button may be met again (a tree shown anew, a random offer in a tree): it keeps one
  // subscription, so that one click selects once.
  button.onClick.Unsubscribe(this);
  button.onClick.Subscribe(this, [this](TechSlot* clicked) { OnClickSlot(clicked); });
}

// Rebuilds the offer place by place: a saved id is looked up among the candidates, and a place
// without one takes the candidate of the same index and saves it. The shuffle therefore matters
// only for places not yet saved, and a loaded game shows its old offer.
void TechPanel::SetRandomTechs() {
  SaveData* save = SaveData::Get();
  random_tech.clear();
  const int wanted = std::clamp(random_tech_num, 0, kMaxRandomTechs);
  for (int i = 0; i < wanted; ++i) {
    const SaveRandomTechData* saved = save ? save->GetRandomTech(i) : nullptr;
    if (saved && saved->RandomTechId) {
      for (const TechSet& candidate : random_techs) {
        if (candidate.tech && candidate.tech->id == *saved->RandomTechId)
          random_tech.push_back(candidate);
      }
    } else if (i < static_cast<int>(random_techs.size()) && random_techs[i].tech) {
      // Without a record the draw is still shown, just not remembered.
      if (save) save->SetRandomTech(i, random_techs[i].tech->id);
      random_tech.push_back(random_techs[i]);
    }
  }
  // A saved id that names no candidate any more, or a short candidate list, leaves slots
  // without a technology: those stay hidden.
  for (int i = 0; i < static_cast<int>(random_tech_slots.size()); ++i) {
    TechSlotButton* button = random_tech_slots[i].Get();
    if (!button) continue;
    // `random_tech` is packed, so a missing entry moves later ones forward: with three wanted and
    // the second id unknown, cells 0 and 1 are filled and cell 2 is hidden.
    const bool filled = i < wanted && i < static_cast<int>(random_tech.size());
    if (filled) {
      button->tech = random_tech[i].tech;
      Listen(*button);
    } else {
      button->tech = nullptr;
    }
    SetObjectActive(button, filled);
  }
}

void TechPanel::CheckAndResetAdCount() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  // `today`, when set, replaces the clock.
  const std::string date = today ? today() : LocalToday();
  // Any other stored date, even a later one, starts a new count, as does a record that has none.
  if (save->lastTechADDate && *save->lastTechADDate == date) return;
  save->viewedTechADTimes = 0;
  save->lastTechADDate = date;
}

bool TechPanel::CanViewAD() const {
  const SaveData* save = SaveData::Get();
  // Only finished research videos raise this count; unlocking a slot does not use it up.
  return save && save->viewedTechADTimes < kDailyVideoCompletions;
}

bool TechPanel::IsSlotUnlocked(int index) {
  const SaveData* save = SaveData::Get();
  if (!save) return false;
  const bool* unlocked = save->tech_slots_unlocked.Find(index);
  // A slot without an entry counts as locked, just as one without a record does.
  return unlocked && *unlocked;
}

void TechPanel::Show(bool instant) {
  UIPanel::Show(instant);
  HideDesc();
}

void TechPanel::Toggle(bool instant) {
  UIPanel::Toggle(instant);
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Tech;
}

void TechPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  UpdateButtons();
}

// Runs every frame because research advances and videos are used up without a click. Each part is
// shown from the present selection, so no action needs to update these buttons itself.
void TechPanel::UpdateButtons() {
  const TechManager* research = TechManager::Get();
  const bool researching = tech_selected && research && research->IsTechResearch(tech_selected);
  const bool done = tech_selected && research && research->IsTechCompleted(tech_selected);
  SetShown(progress_txt.Get(), researching);
  SetShown(completed_txt.Get(), done);

  const bool basic_showing = basicTech && basicTech->activeSelf();
  const bool advanced_showing = advancedTech && advancedTech->activeSelf();
  // In the basic tree any slot may be finished by video; in the advanced tree only those placed
  // after `kAdvancedVideoIndex`.
  const bool video_slot =
      basic_showing || (advanced_showing && tech_slot && tech_slot->slot > kAdvancedVideoIndex);
  SetObjectActive(advertisement_btn.Get(), CanViewAD() && researching && video_slot);
  // Offered only for a selected slot of the basic tree that has no unlock yet.
  SetObjectActive(viewADUnlockResearch.Get(),
                  basic_showing && tech_slot && !IsSlotUnlocked(tech_slot->slot));

  if (tech_selected && research && progress_txt) {
    const int percent =
        Engine::Math::RoundToInt(research->GetTechProgressPercent(tech_selected) * 100);
    std::string shown = std::to_string(percent) + "%";
    // The text is compared first, so the label is not set anew every frame: 0.374 stays "37%"
    // until the rounded number changes.
    if (progress_txt->text() != shown) progress_txt->SetText(std::move(shown));
  }
}

void TechPanel::OnClickSlot(TechSlot* clicked) {
  // Both are kept because the actions differ: research works on the technology, unlocking on the
  // position.
  tech_slot = clicked;
  tech_selected = clicked ? clicked->GetTech() : nullptr;
  RefreshDesc();
}

void TechPanel::RefreshDesc() {
  if (!desc_group) return;
  desc_group->SetActive(tech_selected != nullptr);
  if (!tech_selected) return;
  if (title) title->SetText(tech_selected->GetTitle());
  if (desc) desc->SetText(tech_selected->GetDesc());

  const TechManager* research = TechManager::Get();
  if (research_btn) {
    research_btn->interactable = research && research->CanBeResearched(tech_selected);
    // The button goes away once research has started; before that it stays visible and is merely
    // disabled while the technology cannot be researched.
    SetObjectActive(research_btn.Get(), !research || !research->IsTechStarted(tech_selected));
  }
  // `FillCost` touches only the cells it needs, so those of the former selection are hidden first.
  for (auto& cost : cost_slot) {
    if (cost) cost->Hide();
  }
  for (auto& button : tech_slots) {
    if (button && button->GetSlot()) button->GetSlot()->SetHighlight(button->tech == tech_selected);
  }
  FillCost(*tech_selected);
}

// Items, fillers and requirements share one row of cells through the cursor `next`: two items, one
// filler and one requirement take the first four set cells in that order. Entries beyond the last
// cell are not shown.
void TechPanel::FillCost(const TechData& tech) {
  const CraftCostData cost = tech.GetCraftCost();
  std::size_t next = 0;
  auto take = [&]() -> CraftSlot* {
    while (next < cost_slot.size()) {
      // The cursor moves past a cell whether it is set or not, so no cell is handed out twice.
      if (CraftSlot* found = cost_slot[next++].Get()) return found;
    }
    return nullptr;
  };
  for (const auto& [item, quantity] : cost.items) {
    if (CraftSlot* shown = take()) shown->SetSlot(static_cast<CraftData*>(item), quantity);
  }
  for (const auto& [group, quantity] : cost.fillers) {
    if (CraftSlot* shown = take()) shown->SetSlot(group, quantity);
  }
  for (const auto& [requirement, count] : cost.requirements) {
    // A requirement is passed with quantity 0; its count is not shown.
    if (CraftSlot* shown = take()) shown->SetSlot(requirement, 0);
  }
}

// Only the look is reset: `tech_selected` and `tech_slot` keep their values.
void TechPanel::HideDesc() {
  for (auto& button : tech_slots) {
    if (button && button->GetSlot()) button->GetSlot()->SetHighlight(false);
  }
  if (desc_group) desc_group->SetActive(false);
}

void TechPanel::OnClickResearch() {
  TechManager* research = TechManager::Get();
  // Asked again at the click because the button's state dates from the last `RefreshDesc`, and the
  // stock may have changed since.
  if (!tech_selected || !research || !research->CanBeResearched(tech_selected)) return;
  research->PayTechCost(tech_selected);
  research->StartTechResearch(tech_selected);
  // Takes the research button away now that the technology is started.
  RefreshDesc();
}

// Plays a video and calls `reward` when the player reports back. With no video function set,
// nothing plays and no reward is given.
void TechPanel::PlayVideo(const char* position, void (TechPanel::*reward)()) {
  const auto& play = GameUI::rewarded_video.play;
  if (!play) return;
  // The reward comes later and acts on the selection of that moment, if the panel still lives.
  Engine::Handle<TechPanel> self(this);
  play(
      placement_id,
      [self, reward] {
        if (self) (self.Get()->*reward)();
      },
      position);
}

void TechPanel::OnClickViewAdvertisement() {
  if (tech_selected) PlayVideo(kFinishPosition, &TechPanel::OnFinishAdvertisement);
}

void TechPanel::OnClickUnlockTech() {
  if (tech_slot) PlayVideo(kUnlockPosition, &TechPanel::OnFinishUnlockTech);
}

// Checks the selection again, since it may have changed during the video. If it was cleared,
// nothing is completed and the daily count stays as it was.
void TechPanel::OnFinishAdvertisement() {
  TechManager* research = TechManager::Get();
  SaveData* save = SaveData::Get();
  if (!tech_selected || !research) return;
  research->CompleteTech(tech_selected);
  if (save) ++save->viewedTechADTimes;
  RefreshDesc();
}

void TechPanel::OnFinishUnlockTech() {
  SaveData* save = SaveData::Get();
  if (!tech_slot || !save) return;
  // Stored by position, not by technology. `UpdateButtons` reads the entry on the next frame, so
  // the unlock button disappears without a redraw.
  save->tech_slots_unlocked.Set(tech_slot->slot, true);
}

void TechPanel::ShowBasicTech() { SwitchTree(true); }

void TechPanel::ShowAdvancedTech() { SwitchTree(false); }

void TechPanel::SwitchTree(bool basic) {
  if (basic_tech == basic) return;
  basic_tech = basic;
  if (basicTech) basicTech->SetActive(basic);
  if (advancedTech) advancedTech->SetActive(!basic);
  // `tech_slots` follows the visible tree, so highlights are set only there. Coming back to a tree
  // meets its buttons again, which `Listen` allows for.
  tech_slots = CollectSlots(basic ? basicTechSlotGrid.Get() : advancedTechSlotGrid.Get());
  tech_selected = nullptr;
}

}  // namespace Vessaro
