#include "ui/shop/trade_links.h"

#include "campaign/army/army_manager.h"
#include "campaign/map/map_manager.h"
#include "campaign/map/map_panel.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/save/save_data.h"
#include "ui/root/tab_filter.h"
#include "ui/shop/shop_panel.h"

namespace Vessaro {

TradeLinks& TradeLinks::Get() {
  static TradeLinks links;
  return links;
}

void TradeLinks::Wire() {
  TradeLinks& links = Get();
  links.subscribe_tabs = [](std::string_view tab_group, const Engine::Object* owner,
                            std::function<void(GroupData*)> clicked) {
    for (TabFilter* tab : TabFilter::GetAll(tab_group)) {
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
    if (CityData* home = ArmyManager::OriginCityForRecord()) return home;
    const SaveData* save = SaveData::Get();
    return save && save->start_city_id ? CityData::Get(*save->start_city_id) : nullptr;
  };
  MapPanel::links().show_city_market = [](CityData* city) {
    if (ShopPanel* panel = ShopPanel::Get()) panel->ShowShop(city);
  };
  links.has_soldier_kind = [](const ItemData* good) {
    return good && SoldierData::Get(good->id) != nullptr;
  };
}

std::string TradeLinks::CityOwner(const CityData* city) const {
  if (city_owner) return city_owner(city);
  if (!city) return {};
  SaveData* save = SaveData::Get();
  if (save && save->HasCity(city->id)) {
    if (const auto& owner = save->GetCity(city->id).owner) return *owner;
  }
  return city->owner;
}

int TradeLinks::CityRelationship(const CityData* city) const {
  if (city_relationship) return city_relationship(city);
  SaveData* save = SaveData::Get();
  return city && save ? save->GetCity(city->id).relationshipWithPlayer : 0;
}

CityData* TradeLinks::OriginCity() const {
  if (origin_city) return origin_city();
  SaveData* save = SaveData::Get();
  if (!save || !save->start_city_id) return nullptr;
  return CityData::Get(*save->start_city_id);
}

}  // namespace Vessaro
