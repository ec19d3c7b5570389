/*
 * Keeps the HUD's counts, icon strips, need gauges and quest list in step with the game by
 * polling: nothing here subscribes to changes. The two icon strips are redrawn at each update that
 * finds their stock, while the gauge, the idle button and the quest list add up frame time and
 * refresh once their interval has passed. Strips and quest list hide what was shown and then fill
 * from the front, so leftovers of a longer list vanish. Icon strips grow by cloning a template,
 * whereas quest lines are a fixed set.
 */
#include "ui/bar/hud_counters.h"

#include <algorithm>

#include "core/camera/the_camera.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "ui/hud/message_panel.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/small_widgets.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/works/colonist_manager.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Writes the text only when it differs, so callers can run it at each update without setting an
// unchanged label again.
void SetCount(Engine::Label* label, int count) {
  if (!label) return;
  std::string shown = std::to_string(count);
  if (label->text() != shown) label->SetText(std::move(shown));
}

/// Grows a strip to `wanted` icons copied from its template; icons are never taken away.
void GrowIcons(std::vector<Engine::Handle<CraftSlot>>& icons, Engine::SceneObject* icon_template,
               Engine::SceneObject* grid, std::size_t wanted) {
  if (!icon_template || !grid) return;
  // Seven stacks with five icons make two copies; a later drop to three stacks keeps all seven
  // icons, and the callers hide the spare four.
  while (icons.size() < wanted) {
    Engine::SceneObject* copy = Engine::CloneObject(*icon_template, grid->scene(), grid);
    CraftSlot* icon = copy->GetComponent<CraftSlot>();
    // Without a CraftSlot the list would not grow and the loop would never end, so the copy is
    // destroyed and growth stops.
    if (!icon) {
      copy->Destroy();
      return;
    }
    icons.emplace_back(icon);
  }
}

void HideIcons(const std::vector<Engine::Handle<CraftSlot>>& icons) {
  for (const auto& icon : icons) {
    if (icon) icon->Hide();
  }
}

}  // namespace

// ---- InventoryUI ----

void InventoryUI::Describe(Engine::Schema<InventoryUI>& schema) {
  schema.Field("global", &InventoryUI::global)
      .Field("inventory_uid", &InventoryUI::inventory_uid)
      .Field("grid", &InventoryUI::grid)
      .Field("icon_template", &InventoryUI::icon_template)
      .Field("soldier_sum", &InventoryUI::soldier_sum)
      .Field("colonist_sum", &InventoryUI::colonist_sum);
}

void InventoryUI::OnFirstFrame() {
  if (icon_template) icon_template->SetActive(false);
  SetCount(soldier_sum.Get(), 0);
  SetCount(colonist_sum.Get(), 0);
}

void InventoryUI::OnUpdate(float) {
  // Both counts come before the stock lookup, so they stay current even when no stock is found.
  SetCount(soldier_sum.Get(), Soldier::CountPopulation());
  SetCount(colonist_sum.Get(), Colonist::CountPopulation());

  const Inventory* inventory = global ? Inventory::GetGlobal() : Inventory::Get(inventory_uid);
  if (!inventory) return;
  std::vector<ItemSet> stacks = inventory->GetItems();
  GrowIcons(icon_list, icon_template.Get(), grid.Get(), stacks.size());
  // Hiding has to come before filling: after it, the icons just set would be blanked, and without
  // it old stacks would linger in the icons beyond the new count.
  HideIcons(icon_list);
  // Highest priority first; the stable sort keeps equal priorities in the order of GetItems, so
  // the sort itself does not make such icons swap places.
  std::stable_sort(stacks.begin(), stacks.end(), [](const ItemSet& a, const ItemSet& b) {
    return a.item->priority > b.item->priority;
  });
  for (std::size_t i = 0; i < stacks.size() && i < icon_list.size(); ++i) {
    if (CraftSlot* icon = icon_list[i].Get()) icon->SetSlot(stacks[i].item, stacks[i].quantity);
  }
}

// ---- ColonyAttributeUI ----

void ColonyAttributeUI::Describe(Engine::Schema<ColonyAttributeUI>& schema) {
  schema.Field("type", &ColonyAttributeUI::type)
      .Field("attribute", &ColonyAttributeUI::attribute)
      .Field("OnAttributeLow", &ColonyAttributeUI::OnAttributeLow)
      .Field("refresh_rate", &ColonyAttributeUI::refresh_rate);
}

void ColonyAttributeUI::OnCreate() { attribute_ui = object().GetComponent<AttributeUI>(); }

void ColonyAttributeUI::OnFirstFrame() {
  // Draws at once instead of waiting a full interval; the timer restarts so that the next refresh
  // is a whole refresh_rate away.
  timer = 0;
  UpdateUI();
}

void ColonyAttributeUI::OnUpdate(float frame_time) {
  timer += frame_time;
  if (timer <= refresh_rate) return;
  timer = 0;
  UpdateUI();
}

void ColonyAttributeUI::UpdateUI() {
  switch (type) {
    case ColonyAttributeType::GlobalAttribute: UpdateGlobal(); break;
    case ColonyAttributeType::ColonistAverage: UpdateAverage(); break;
  }
}

void ColonyAttributeUI::UpdateGlobal() {
  ColonyManager* colony = ColonyManager::Get();
  if (!colony || !attribute_ui) return;
  const float value = colony->GetAttributeValue(attribute);
  attribute_ui->SetAttribute(attribute, value, colony->GetAttributeMax(attribute));
  attribute_ui->SetProgressFill(value, colony->GetAttribute(attribute));
}

void ColonyAttributeUI::UpdateAverage() {
  AttributeData* need = AttributeData::Get(attribute);
  if (!need) return;
  const ColonistManager* colonists = ColonistManager::Get();
  const float average = colonists ? colonists->GetAverageAttribute(attribute) : 0.0f;
  if (attribute_ui) {
    attribute_ui->SetAttribute(attribute, average, need->max_value);
    attribute_ui->SetProgressFill(average, need);
  }
  // kNoAverage is 9999, which would pass as a mean above the mark; without this test a first mean
  // that is already low would raise the event.
  const bool first = previous_average == kNoAverage;
  // Only the step across the mark counts. With a low mark of 30, a move from 31 to 30 raises the
  // event, 30 to 25 does not, and it can fire again once the mean has been above 30.
  if (!first && previous_average > need->low_threshold && average <= need->low_threshold) {
    for (AttributeDataEventSO* channel : OnAttributeLow) {
      if (channel) channel->RaiseEvent(need);
    }
  }
  previous_average = average;
}

// ---- IdleButton ----

void IdleButton::Describe(Engine::Schema<IdleButton>& schema) {
  schema.Field("idle_count", &IdleButton::idle_count).Operation("OnClick", &IdleButton::OnClick);
}

void IdleButton::OnCreate() {
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
  SetVisible(false);
}

void IdleButton::OnUpdate(float frame_time) {
  timer += frame_time;
  if (timer <= kRefreshSeconds) return;
  timer = 0;
  SlowUpdate();
}

void IdleButton::SlowUpdate() {
  const ColonistManager* colonists = ColonistManager::Get();
  const int count = colonists ? colonists->CountIdles() : 0;
  SetCount(idle_count.Get(), count);
  SetVisible(count > 0);
}

// The object stays active and only its canvas group changes. Raycasts are switched off along with
// the alpha, or the invisible button would still catch clicks.
void IdleButton::SetVisible(bool visible) {
  if (!canvas_group) return;
  canvas_group->alpha = visible ? 1.0f : 0.0f;
  canvas_group->blocks_raycasts = visible;
}

void IdleButton::OnClick() {
  ColonistManager* colonists = ColonistManager::Get();
  Colonist* idle = colonists ? colonists->GetNextIdle() : nullptr;
  // With nobody idle, the player's current selection is left as it is.
  if (!idle) return;
  // Clears first so that the colonist replaces the old selection instead of joining it.
  Selectable::UnselectAll();
  if (Selectable* select = idle->GetSelectable()) select->Select();
  if (TheCamera* camera = TheCamera::Get())
    camera->MoveToTarget(idle->object().transform().position());
}

// ---- SoldiersUI ----

void SoldiersUI::Describe(Engine::Schema<SoldiersUI>& schema) {
  schema.Field("global", &SoldiersUI::global)
      .Field("barrack_inventory_uid", &SoldiersUI::barrack_inventory_uid)
      .Field("grid", &SoldiersUI::grid)
      .Field("icon_template", &SoldiersUI::icon_template)
      .Field("colonist", &SoldiersUI::colonist);
}

void SoldiersUI::OnFirstFrame() {
  if (icon_template) icon_template->SetActive(false);
}

void SoldiersUI::OnUpdate(float) {
  const BarrackInventory* stock = GetBarrackInventory();
  if (!stock) return;
  const std::vector<ItemSet> stacks = stock->GetItems();
  AddIcons(stacks);
  HideAll();
  ShowSoldiers(SortSoldiersSet(stacks));
}

BarrackInventory* SoldiersUI::GetBarrackInventory() const {
  return global ? BarrackInventory::GetGlobal() : BarrackInventory::Get(barrack_inventory_uid);
}

// Asks for one more icon than there are stacks, since icon 0 is kept for the colonists: three
// stacks need four. Stacks without an item are counted here too, though SortSoldiersSet drops them
// later, which leaves a hidden spare.
void SoldiersUI::AddIcons(const std::vector<ItemSet>& inventory) {
  GrowIcons(icon_list, icon_template.Get(), grid.Get(), inventory.size() + 1);
}

void SoldiersUI::HideAll() { HideIcons(icon_list); }

std::vector<ItemSet> SoldiersUI::SortSoldiersSet(std::vector<ItemSet> inventory) {
  // Must precede the sort, whose comparison reads through `item`. The list is a copy, so the
  // caller's stacks stay as they were.
  std::erase_if(inventory, [](const ItemSet& stack) { return !stack.item; });
  std::stable_sort(inventory.begin(), inventory.end(), [](const ItemSet& a, const ItemSet& b) {
    return a.item->sort_order < b.item->sort_order;
  });
  return inventory;
}

void SoldiersUI::ShowSoldiers(const std::vector<ItemSet>& list) {
  if (icon_list.empty()) return;
  if (CraftSlot* head = icon_list[0].Get()) head->SetSlot(colonist, Colonist::CountPopulation());
  for (std::size_t i = 0; i < list.size() && i + 1 < icon_list.size(); ++i) {
    if (CraftSlot* icon = icon_list[i + 1].Get()) icon->SetSlot(list[i].item, list[i].quantity);
  }
}

// ---- QuestUI ----

void QuestLine::Describe(Engine::Schema<QuestLine>& schema) {
  schema.Field("title", &QuestLine::title).Field("description", &QuestLine::description);
}

void QuestLine::SetQuest(const QuestData* quest) {
  if (!quest) return;
  if (title) title->SetText(quest->GetTitle());
  if (description) description->SetText(quest->desc);
  object().SetActive(true);
}

void QuestLine::Hide() { object().SetActive(false); }

void QuestUI::Describe(Engine::Schema<QuestUI>& schema) {
  schema.Field("title", &QuestUI::title)
      .Field("panel", &QuestUI::panel)
      .Field("quest_lines", &QuestUI::quest_lines);
}

// Everything starts hidden and can appear with the first refresh, just over two seconds of updates
// later.
void QuestUI::OnFirstFrame() {
  if (title) title->SetEnabled(false);
  if (panel) panel->SetEnabled(false);
  for (const auto& line : quest_lines) {
    if (line) line->Hide();
  }
}

void QuestUI::OnUpdate(float frame_time) {
  refresh_timer += frame_time;
  if (refresh_timer <= kRefreshSeconds) return;
  refresh_timer = 0;
  RefreshQuest();
}

void QuestUI::RefreshQuest() {
  for (const auto& line : quest_lines) {
    if (line) line->Hide();
  }
  std::vector<QuestData*> quests = QuestData::GetAllActive();
  std::stable_sort(quests.begin(), quests.end(), [](const QuestData* a, const QuestData* b) {
    return a->sort_order > b->sort_order;
  });
  const bool any = !quests.empty();
  if (title) title->SetEnabled(any);
  if (panel) panel->SetEnabled(any);
  // With five quests and three lines, the three highest sort orders show; with one quest, the
  // other two lines stay hidden from the loop above.
  for (std::size_t i = 0; i < quests.size() && i < quest_lines.size(); ++i) {
    if (QuestLine* line = quest_lines[i].Get()) line->SetQuest(quests[i]);
  }
}

}  // namespace Vessaro
