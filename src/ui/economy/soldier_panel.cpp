/*
 * Shows the army as one line per soldier kind, with count and daily upkeep, and treats the wounded
 * on request. `RefreshPanel` has the manager update its numbers, takes the sorted kinds and hands
 * each to the next `SoldierLine`, which works out its costs and passes them to its cost slots.
 * Lines and slots are reused, so each is hidden before it is filled again. `Show` refreshes at
 * once, `OnUpdate` on a timer.
 */
#include "ui/economy/soldier_panel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "ui/root/the_ui.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/soldiers/soldier_manager.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

// Inactive children are included because `Hide` deactivates lines and slots, and a hidden one must
// still be found.
template <typename T>
std::vector<Engine::Handle<T>> CollectUnder(Engine::SceneObject* content) {
  std::vector<Engine::Handle<T>> found;
  if (!content) return found;
  for (T* part : content->GetComponentsInChildren<T>(true)) found.emplace_back(part);
  return found;
}

// Compares in lower case, so "Soldier" matches the total id too. The cast to unsigned char matters
// because `tolower` is undefined for negative values.
bool IsTotal(const ItemData& item) {
  std::string id = item.id;
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return id == SoldierLine::kTotalId;
}

}  // namespace

// ---- SoldierLineCostSlot
// ------------------------------------------------------------------

void SoldierLineCostSlot::Describe(Engine::Schema<SoldierLineCostSlot>& schema) {
  schema.Field("Icon", &SoldierLineCostSlot::Icon)
      .Field("Quantity", &SoldierLineCostSlot::Quantity);
}

void SoldierLineCostSlot::Hide() { object().SetActive(false); }

void SoldierLineCostSlot::SetCostSlot(const GroupSet& cost) {
  // Without a group or a picture path the sprite stays as it was, while the quantity is still
  // written.
  if (Icon && cost.group && !cost.group->icon.path.empty()) Icon->SetSprite(cost.group->icon.path);
  if (Quantity) Quantity->SetText(std::to_string(cost.quantity));
  object().SetActive(true);
}

// ---- SoldierLine
// --------------------------------------------------------------------------

void SoldierLine::Describe(Engine::Schema<SoldierLine>& schema) {
  schema.Field("icon", &SoldierLine::icon)
      .Field("title", &SoldierLine::title)
      .Field("Quantity", &SoldierLine::Quantity)
      .Field("CostContent", &SoldierLine::CostContent);
}

void SoldierLine::OnCreate() { FindParts(); }

void SoldierLine::OnFirstFrame() { FindParts(); }

// Looks up only what is still missing, so the calls from creation, first frame and `SetLine` can
// come in any order and repeat without harm.
void SoldierLine::FindParts() {
  if (costSlots.empty()) costSlots = CollectUnder<SoldierLineCostSlot>(CostContent.Get());
  if (!groupCoin) groupCoin = GroupData::GetGroupData("coin");
  if (!groupFood) groupFood = GroupData::GetGroupData("food");
  if (!groupGrain) groupGrain = GroupData::GetGroupData("grain");
}

std::vector<GroupSet> SoldierLine::GetCosts(const ItemData& kind, int quantity) const {
  if (IsTotal(kind)) return {};
  // Multiplying before dividing loses less to rounding: three foot soldiers of trade cost 25 give
  // 75 / 10 = 7 coins, where rounding each alone would give 6.
  const int value = kind.trade_cost * quantity;
  // The foot groups are tested first, so a kind that is also in the cavalry group is charged as
  // foot.
  if (kind.HasGroup("melee_soldier") || kind.HasGroup("remote_soldier")) {
    return {{groupCoin, value / kFootCoinDivisor}, {groupFood, quantity * kFootFood}};
  }
  // Three riders of trade cost 25 need 75 / 8 = 9 coins, 240 food and 30 grain.
  if (kind.HasGroup("soldier_cavalry")) {
    return {{groupCoin, value / kCavalryCoinDivisor},
            {groupFood, quantity * kCavalryFood},
            {groupGrain, quantity * kCavalryGrain}};
  }
  return {};
}

void SoldierLine::Hide() { object().SetActive(false); }

void SoldierLine::SetLine(const ItemSet& set) {
  // A line copied inactive has not started yet when it is first filled.
  FindParts();
  // Foot kinds fill two slots and cavalry three, so without this a line going from cavalry to foot
  // would keep its grain slot.
  for (auto& slot : costSlots) {
    if (slot) slot->Hide();
  }
  item = set.item;
  if (item) {
    if (icon) icon->SetSprite(item->icon.path);
    if (title) title->SetText(item->GetTitle());
    if (Quantity) Quantity->SetText(std::to_string(set.quantity));
    const std::vector<GroupSet> costs = GetCosts(*item, set.quantity);
    // Stops at the shorter of the two lists: costs beyond the slots are not shown.
    for (std::size_t i = 0; i < costs.size() && i < costSlots.size(); ++i) {
      if (costSlots[i]) costSlots[i]->SetCostSlot(costs[i]);
    }
  }
  object().SetActive(true);
}

// ---- SoldierPanel
// -------------------------------------------------------------------------

void SoldierPanel::Describe(Engine::Schema<SoldierPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("lines_content", &SoldierPanel::lines_content)
      .Field("empty_note", &SoldierPanel::empty_note)
      .Field("health_food_group", &SoldierPanel::health_food_group)
      .Operation("OnClickCureAll", &SoldierPanel::OnClickCureAll);
}

void SoldierPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  lines = CollectUnder<SoldierLine>(lines_content.Get());
}

void SoldierPanel::Show(bool instant) {
  UIPanel::Show(instant);
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Soldier;
  RefreshPanel();
}

void SoldierPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  timer += frame_time;
  if (timer <= kRefreshSeconds) return;
  timer = 0;
  RefreshPanel();
}

std::vector<ItemSet> SoldierPanel::SortSoldiersNum() {
  const SoldierManager* manager = SoldierManager::Get();
  if (!manager) return {};
  std::vector<ItemSet> kinds = manager->GetDifferentSoldierNum();
  // A kind without an item sorts as order 0, and equal orders stay as the manager listed them.
  std::stable_sort(kinds.begin(), kinds.end(), [](const ItemSet& a, const ItemSet& b) {
    const int first = a.item ? a.item->sort_order : 0;
    const int second = b.item ? b.item->sort_order : 0;
    return first < second;
  });
  return kinds;
}

void SoldierPanel::RefreshPanel() {
  // Must come before `SortSoldiersNum`, which reads the kinds from the same manager.
  if (SoldierManager* manager = SoldierManager::Get()) manager->RefeshSoldierNumber();
  for (auto& line : lines) {
    if (line) line->Hide();
  }
  std::size_t next = 0;
  for (const ItemSet& kind : SortSoldiersNum()) {
    if (next >= lines.size()) break;
    if (kind.quantity <= 0) continue;
    if (SoldierLine* line = lines[next++].Get()) line->SetLine(kind);
  }
  // `next` counts the lines handed out, so kinds with a zero count still leave the note showing.
  // `SetActive` is called only when the state changes.
  if (Engine::SceneObject* note = empty_note.Get(); note && note->activeSelf() != (next == 0)) {
    note->SetActive(next == 0);
  }
}

void SoldierPanel::OnClickCureAll() {
  Inventory* stock = Inventory::GetGlobal();
  if (!stock) return;
  for (Soldier* soldier : Soldier::GetAll().Snapshot()) {
    SoldierAttribute* needs = soldier ? soldier->GetAttributes() : nullptr;
    if (!needs) continue;
    // Soldiers at full health are passed over, so nothing is taken from the stock for them. Each
    // wounded one gets a single `UseItem` call per click.
    if (needs->GetAttributeValue(AttributeType::Health) >=
        needs->GetAttributeMax(AttributeType::Health))
      continue;
    soldier->UseItem(stock, health_food_group, AttributeType::Health);
  }
}

}  // namespace Vessaro
