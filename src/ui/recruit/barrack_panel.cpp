/*
 * Drives the recruiting screen, from listing what the barracks offers to placing the bought
 * soldier in the world. ShowShop remembers the building and opens the panel, RefreshPanel rebuilds
 * the grids, price and cost slots from the current stock, and OnClickBuy tests everything again
 * before it pays and refreshes. Army and barracks figures come through the functions in
 * TradeLinks, which may be unset and are therefore tested before each call.
 */
#include "ui/recruit/barrack_panel.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"
#include "world/trade/trade_building.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void BarrackPanel::Describe(Engine::Schema<BarrackPanel>& schema) {
  schema.Base<TradePanel>()
      .Field("CostGrid", &BarrackPanel::CostGrid)
      .Operation("HideShop", &BarrackPanel::HideShop)
      .Operation("OnClickBuy", &BarrackPanel::OnClickBuy);
}

void BarrackPanel::OnCreate() {
  TradePanel::OnCreate();
  instance = this;
  soldier_datas = SoldierData::soldier_list;
  // Emptied first so that the list holds just the cells found now. Their order is the order in
  // which RefreshPanel lays out the cost entries.
  craftSlots.clear();
  if (Engine::SceneObject* grid = CostGrid.Get()) {
    for (CraftSlot* cell : grid->GetComponentsInChildren<CraftSlot>(true)) {
      craftSlots.emplace_back(cell);
      cell->Hide();
    }
  }
}

void BarrackPanel::ShowShop(Engine::SceneObject* visitor, TradeBuilding* building) {
  if (!visitor || !building) return;
  character = visitor;
  barrack = building;
  Open();
}

// Opens the screen without a visitor; character keeps whatever it held before.
void BarrackPanel::ShowShop(TradeBuilding* building) {
  if (!building) return;
  barrack = building;
  Open();
}

void BarrackPanel::HideShop() {
  TradeBuilding* building = barrack.Get();
  if (!building) return;
  // A close function takes over the whole closing: the unpausing and hiding below run only when
  // none is set.
  if (const auto& close = TradeLinks::Get().close_barrack) {
    close(*building);
    return;
  }
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
  Hide(false);
}

// An unset function counts as 0, so without a soldier cap nobody can be recruited. With a cap of
// 5, an army of 4 may still grow and an army of 5 may not.
bool BarrackPanel::CanBuy() const {
  const TradeLinks& links = TradeLinks::Get();
  const int army = links.army_count ? links.army_count() : 0;
  const int cap = links.soldier_cap ? links.soldier_cap() : 0;
  return army < cap;
}

bool BarrackPanel::CanSell(const ItemData* item) const {
  const TradeBuilding* building = barrack.Get();
  // A building that names no sell group takes any good.
  if (!building || !building->sell_group) return true;
  return item && item->HasGroup(building->sell_group);
}

bool BarrackPanel::HasCost(const std::vector<ItemSet>& cost) {
  return HoldsAll(Inventory::GetGlobal(), cost);
}

bool BarrackPanel::ShowItemSlot(CraftSlot* slot, const ItemSet& required, int have) {
  // The answer does not depend on having a slot to draw in.
  if (!slot) return have >= required.quantity;
  slot->SetSlot(required.item, have);
  const std::string need = std::to_string(required.quantity);
  // With none held, the caption carries the count, such as "0/3", and is switched on. Otherwise
  // the caption is hidden and the quantity label reads, say, "2/3". Both are written after SetSlot
  // so that these texts are the last ones set.
  if (have <= 0) {
    if (Engine::Label* caption = slot->title.Get()) {
      caption->SetText("0/" + need);
      caption->object().SetActive(true);
    }
  } else {
    if (Engine::Label* caption = slot->title.Get()) caption->object().SetActive(false);
    if (Engine::Label* count = slot->quantity.Get()) {
      count->SetText(std::to_string(have) + "/" + need);
    }
  }
  return have >= required.quantity;
}

void BarrackPanel::RefreshPanel() {
  BeginRefresh();
  // Hidden before the early return below, so no cost of an earlier selection stays on screen when
  // there is no barracks or army to show.
  for (const auto& slot : craftSlots) {
    if (CraftSlot* cell = slot.Get()) cell->Hide();
  }
  const TradeLinks& links = TradeLinks::Get();
  TradeBuilding* building = barrack.Get();
  const Inventory* colony = Inventory::GetGlobal();
  if (!building || !links.has_army || !links.has_army()) return;
  const int gold = colony ? colony->CountItem(building->currency) : 0;
  SetLabel(gold_value, std::to_string(gold));

  // Skipped stacks never reach FillNext and so use up no slot; a false result from it ends the
  // list. The position goes back to 0 for the sell grid.
  std::size_t next = 0;
  if (links.barrack_items) {
    for (const ItemSet& stack : links.barrack_items(*building)) {
      if (!stack.item || (filter && !stack.item->HasGroup(filter))) continue;
      // The currency is what prices are counted in and is not listed as a good, in either grid.
      if (SameGood(stack.item, building->currency)) continue;
      if (!FillNext(buy_slots, next, stack.item, building->GetBuyCost(stack.item), stack.quantity,
                    false, true))
        break;
    }
  }
  next = 0;
  if (links.army_items) {
    for (const ItemSet& stack : links.army_items()) {
      if (!stack.item || SameGood(stack.item, building->currency)) continue;
      if (!FillNext(sell_slots, next, stack.item, building->GetSellCost(stack.item), stack.quantity,
                    true, CanSell(stack.item)))
        break;
    }
  }
  MarkSelected();

  ItemData* good = ShowSelected();
  if (!good) return;
  const bool buying = IsBuying();
  const int price = buying ? building->GetBuyCost(good) : building->GetSellCost(good);
  // The held gold is capped at the price: for a price of 100, holding 250 reads "100/100" and
  // holding 60 reads "60/100".
  SetLabel(buy_cost, std::to_string(std::min(gold, price)) + "/" + std::to_string(price));
  CostSets = good->craft_items;
  // Stops at the shorter of the two lists. An entry without an item is passed over, and its slot
  // stays hidden from the start of the refresh.
  for (std::size_t k = 0; k < craftSlots.size() && k < CostSets.size(); ++k) {
    const ItemSet& entry = CostSets[k];
    if (!entry.item) continue;
    ShowItemSlot(craftSlots[k].Get(), entry, colony ? colony->CountItem(entry.item) : 0);
  }
  // Every entry counts, also those beyond the last cost slot.
  SetButton(buying ? "招募" : "遣返", buying ? "RECRUIT" : "REPATRIATE",
            buying && HasCost(CostSets) && CanBuy());
}

void BarrackPanel::OnClickBuy() {
  const TradeLinks& links = TradeLinks::Get();
  TradeBuilding* building = barrack.Get();
  ShopSlot* cell = selected.Get();
  // A selected sell slot yields no good, so the press ends in a plain refresh.
  ItemData* good = cell && !cell->IsSell() ? cell->GetItem() : nullptr;
  Inventory* colony = Inventory::GetGlobal();
  const bool offered =
      building && good && links.barrack_count && links.barrack_count(*building, good) >= 1;
  const bool kind = good && links.has_soldier_kind && links.has_soldier_kind(good);
  // The press tests the cost itself: the button may be a refresh behind the stock.
  if (!offered || !kind || !colony || !CanBuy() || !HasCost(good->craft_items)) {
    // A refused press has paid nothing yet; the refresh brings the screen up to the stock that
    // caused the refusal.
    RefreshPanel();
    return;
  }
  CostSets = good->craft_items;
  // Every test comes before this point, because from here on the stock is changed and nothing is
  // rolled back.
  PayAll(*colony, CostSets);
  if (links.barrack_add) links.barrack_add(*building, good, -1);
  // Marks the good's id in the save at the first recruit only; a value other than 0 is left as it
  // is.
  if (SaveData* save = SaveData::Get(); save && save->GetCustomInt(good->id) == 0) {
    save->SetCustomInt(good->id, 1);
  }
  CreatBoughtSoldier(good);
  PlayTradeSound();
  // Comes last so that the grids and costs show the stock after paying and the army with its new
  // soldier.
  RefreshPanel();
}

// Placing the soldier in the world and counting it in the army are separate functions, and either
// one runs without the other being set.
void BarrackPanel::CreatBoughtSoldier(ItemData* good) {
  const TradeLinks& links = TradeLinks::Get();
  if (links.create_soldier) links.create_soldier(good, GetSpawnPos(), GetSpawnRot());
  if (links.army_add) links.army_add(good, 1);
}

glm::vec3 BarrackPanel::GetSpawnPos() const {
  Engine::Random& random = Engine::Random::Shared();
  const float r = random.Value();
  const float a = glm::radians(random.Range(0.0f, 360.0f));
  const TradeBuilding* building = barrack.Get();
  if (!building) return glm::vec3(0);
  const auto& use_range = EconomyLinks::Get().use_range;
  const float k = (use_range ? use_range(building->object()) : 0.0f) + 1;
  const Engine::Transform& place = building->object().transform();
  const glm::vec3 at = place.position();
  const glm::vec3 facing = place.forward();
  // The centre lies k behind the building, and r and a shift it around that point. With a use
  // range of 3, k is 4: a building at x 10 facing along +x gives 6, and r 0.5 at angle 0 makes it
  // 6.5.
  glm::vec3 pos{at.x - facing.x * k + r * std::cos(a), at.y, at.z - facing.z * k + r * std::sin(a)};
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(building->world());
  // The terrain height replaces the building's own height where there is one, so the soldier
  // stands on the ground on a slope.
  if (auto height = physics ? physics->TerrainHeight(pos.x, pos.z) : std::nullopt) pos.y = *height;
  return pos;
}

// A fixed half turn about the vertical axis, in radians, whichever way the building faces.
glm::quat BarrackPanel::GetSpawnRot() { return glm::quat(glm::vec3(0, glm::pi<float>(), 0)); }

}  // namespace Vessaro
