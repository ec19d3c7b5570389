/*
 * Joins the trading screens to the tabs, the world map and the army through replaceable functions.
 * Wire fills the entries of the one shared TradeLinks and also installs hooks the other way, by
 * which the map, the barracks and the info panel open or close trading screens. CityOwner,
 * CityRelationship and OriginCity prefer a filled entry and otherwise answer from the save and the
 * city definitions.
 */
#include "ui/shop/trade_links.h"

#include "units/characters/character.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"

#include "campaign/army/army_manager.h"
#include "campaign/map/map_manager.h"
#include "campaign/map/map_panel.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/save/save_data.h"
#include "ui/recruit/barrack_panel.h"
#include "ui/root/tab_filter.h"
#include "ui/selection/selection_panels.h"
#include "ui/shop/shop_panel.h"

namespace Vessaro {

namespace {

// Null when the building is not a Barrack; the barracks entries below then answer with an empty
// list or zero, or do nothing.
BarrackInventory* OwnStock(TradeBuilding& barrack) {
  auto* own = dynamic_cast<Barrack*>(&barrack);
  return own ? own->GetBarrackInventory() : nullptr;
}

}  // namespace

TradeLinks& TradeLinks::Get() {
  // Built on first use, so callers need not care about the start-up order of other globals.
  static TradeLinks links;
  return links;
}

// The functions look up panels and stocks at each call instead of holding pointers to them.
// Running this again replaces the assigned entries with the same behaviour.
void TradeLinks::Wire() {
  TradeLinks& links = Get();
  links.subscribe_tabs = [](std::string_view tab_group, const Engine::Object* owner,
                            const std::function<void(GroupData*)>& clicked) {
    for (TabFilter* tab : TabFilter::GetAll(tab_group)) {
      // The callback is captured by copy because the subscription outlives this call; a reference
      // would dangle. A null tab is passed on as a null filter. Only tabs that GetAll returns at
      // this moment are subscribed.
      tab->onClick.Subscribe(
          owner, [clicked](TabFilter* shown) { clicked(shown ? shown->filter_group : nullptr); });
    }
  };
  links.select_tab = [](std::string_view tab_group, const GroupData* filter) {
    TabFilter::Select(tab_group, filter);
  };
  links.city_owner = [](const CityData* city) {
    return city ? MapManager::GetCityOwner(city) : std::string();
  };
  links.city_relationship = [](const CityData* city) {
    return city ? MapManager::GetCityRelationship(city) : 0;
  };
  links.origin_city = [] {
    // The army's recorded origin comes first; the save's starting city is used only when there is
    // none.
    if (CityData* home = ArmyManager::OriginCityForRecord()) return home;
    const SaveData* save = SaveData::Get();
    return save && save->start_city_id ? CityData::Get(*save->start_city_id) : nullptr;
  };
  MapPanel::links().show_city_market = [](CityData* city) {
    if (ShopPanel* panel = ShopPanel::Get()) panel->ShowShop(city);
  };
  links.barrack_items = [](TradeBuilding& barrack) {
    BarrackInventory* own = OwnStock(barrack);
    return own ? own->GetItemsByOrder() : std::vector<ItemSet>{};
  };
  links.barrack_count = [](TradeBuilding& barrack, const ItemData* good) {
    BarrackInventory* own = OwnStock(barrack);
    return own ? own->CountItem(good) : 0;
  };
  links.barrack_add = [](TradeBuilding& barrack, const ItemData* good, int quantity) {
    if (BarrackInventory* own = OwnStock(barrack)) own->AddItem(good, quantity);
  };
  // Lets callers tell a missing army from an empty one, since army_items and army_count answer the
  // same for both.
  links.has_army = [] { return BarrackInventory::GetGlobal() != nullptr; };
  links.army_items = [] {
    BarrackInventory* army = BarrackInventory::GetGlobal();
    return army ? army->GetItems() : std::vector<ItemSet>{};
  };
  links.army_count = [] {
    BarrackInventory* army = BarrackInventory::GetGlobal();
    return army ? army->CountItems() : 0;
  };
  links.army_add = [](const ItemData* good, int quantity) {
    if (BarrackInventory* army = BarrackInventory::GetGlobal()) army->AddItem(good, quantity);
  };
  links.soldier_cap = [] { return BarrackHouse::CountMaxSoldierPopulation(); };
  links.has_soldier_kind = [](const ItemData* good) {
    return good && SoldierData::Get(good->id) != nullptr;
  };
  links.create_soldier = [](ItemData* good, const glm::vec3& pos, const glm::quat& rot) {
    Soldier::Create(good, pos, rot);
  };
  links.close_barrack = [](TradeBuilding& barrack) {
    if (auto* own = dynamic_cast<Barrack*>(&barrack)) own->CloseTrade();
  };
  Barrack::show_panel = [](Barrack& barrack, Character* character) {
    BarrackPanel* panel = BarrackPanel::Get();
    if (!panel) return;
    Engine::SceneObject* visitor = character ? &character->object() : nullptr;
    // A barracks can be opened without a character, in which case the overload without a visitor
    // is used.
    if (visitor) {
      panel->ShowShop(visitor, &barrack);
    } else {
      panel->ShowShop(&barrack);
    }
  };
  InfoPanel::open_recruiting = [](Engine::SceneObject& building) {
    // Without the recruiting screen the pause the barracks sets would never be lifted.
    Barrack* barrack = building.GetComponent<Barrack>();
    if (barrack && BarrackPanel::Get()) barrack->OpenTrade();
  };
  Barrack::hide_panel = [] {
    if (BarrackPanel* panel = BarrackPanel::Get()) panel->Hide(false);
  };
}

std::string TradeLinks::CityOwner(const CityData* city) const {
  if (city_owner) return city_owner(city);
  if (!city) return {};
  SaveData* save = SaveData::Get();
  // A city the save does not know, or whose saved owner is unset, falls through to the owner in
  // its definition.
  if (save && save->HasCity(city->id)) {
    if (const auto& owner = save->GetCity(city->id).owner) return *owner;
  }
  return city->owner;
}

// Gives 0 for a null city or without a save, which RefreshCityShopItem treats as the smallest
// stock range.
int TradeLinks::CityRelationship(const CityData* city) const {
  if (city_relationship) return city_relationship(city);
  SaveData* save = SaveData::Get();
  return city && save ? save->GetCity(city->id).relationshipWithPlayer : 0;
}

// The result may be null, and ShopPanel then treats the market it opens as foreign.
CityData* TradeLinks::OriginCity() const {
  if (origin_city) return origin_city();
  SaveData* save = SaveData::Get();
  if (!save || !save->start_city_id) return nullptr;
  return CityData::Get(*save->start_city_id);
}

}  // namespace Vessaro
