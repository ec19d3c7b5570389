#include "ui/shop/trade_links.h"

#include "core/definitions/city_data.h"
#include "core/save/save_data.h"

namespace Vessaro {

TradeLinks& TradeLinks::Get() {
  static TradeLinks links;
  return links;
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
