/*
 * Reads and changes the diplomatic and military state of cities in the save record. Every
 * operation reaches its city through Record, which picks the loaded save or, without one, a
 * stand-alone default. Alliances and wars are kept as id lists on both cities, so each change is
 * written twice, and the membership tests read only the first city's list. Starting a war builds
 * on the others: it ends the pair's alliance, draws in allies and may wear down both defences.
 */
#include "campaign/map/map_manager.h"

#include <algorithm>

#include "campaign/army/army_manager.h"
#include "core/definitions/city_data.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"

namespace Vessaro {

namespace {

constexpr int kRelationshipMin = -100;
constexpr int kRelationshipMax = 100;
/// A side at war loses defence only while it is stronger than this share of its full defence.
constexpr double kWarWearShare = 0.8;
constexpr int kWarWear = -2;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Drop(std::vector<std::string>& ids, const std::string& id) {
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

bool IsHome(const CityData* city) {
  const CityData* home = ArmyManager::OriginCityForRecord();
  return home && home->id == city->id;
}

// With a full defence of 10 the limit is 8: a defence of 9 drops to 7, while 8 stays. No source is
// passed, so this wear can't hand the city to another owner.
void WearByWar(const CityData* city) {
  if (kWarWearShare * city->maxDefence < MapManager::GetCityDefence(city))
    MapManager::AddCityDefence(city, kWarWear);
}

}  // namespace

void MapManager::Describe(Engine::Schema<MapManager>& /*schema*/) {}

SaveCityData& MapManager::Record(const CityData* city) {
  if (SaveData* save = SaveData::Get()) return save->GetCity(city->id);
  // Outside a game (the start menu's choice of a city) the cities read as they begin.
  static SaveData outside_a_game;
  return outside_a_game.GetCity(city->id);
}

std::string MapManager::GetCityOwner(const CityData* city) {
  SaveCityData& record = Record(city);
  // The first read stores the definition's owner in the record, so even this getter can change the
  // save data.
  if (!record.owner) record.owner = city->owner;
  return *record.owner;
}

void MapManager::SetCityOwner(const CityData* city, std::string_view name) {
  Record(city).owner = std::string(name);
}

int MapManager::GetCityAttack(const CityData* city) { return Record(city).attack; }

void MapManager::AddCityAttack(const CityData* city, int value) {
  SaveCityData& record = Record(city);
  record.attack = std::max(0, record.attack + value);
}

int MapManager::GetCityDefence(const CityData* city) { return Record(city).defence; }

void MapManager::AddCityDefence(const CityData* city, int value, const CityData* source) {
  int defence = Record(city).defence + value;
  // A defence of 3 hit by -5 gives -2, so the city changes hands and 0 is stored. Hit by -3 it
  // reaches exactly 0 and keeps its owner.
  if (defence < 0) {
    if (source) SetCityOwner(city, GetCityOwner(source));
    defence = 0;
  }
  Record(city).defence = defence;
}

int MapManager::GetCityRelationship(const CityData* city) {
  return Record(city).relationshipWithPlayer;
}

void MapManager::AddCityRelationship(const CityData* city, int value) {
  SaveCityData& record = Record(city);
  // Widened so that no gift or penalty can wrap around.
  long long sum = static_cast<long long>(record.relationshipWithPlayer) + value;
  record.relationshipWithPlayer =
      static_cast<int>(std::clamp<long long>(sum, kRelationshipMin, kRelationshipMax));
}

void MapManager::AddAlly(const CityData* city, const CityData* ally) {
  if (IsAlly(city, ally)) return;
  Record(city).allys.push_back(ally->id);
  Record(ally).allys.push_back(city->id);
}

bool MapManager::IsAlly(const CityData* city, const CityData* ally) {
  return Holds(Record(city).allys, ally->id);
}

void MapManager::BreakAlly(const CityData* city, const CityData* ally) {
  if (!IsAlly(city, ally)) return;
  Drop(Record(city).allys, ally->id);
  Drop(Record(ally).allys, city->id);
}

std::vector<std::string>& MapManager::GetAlly(const CityData* city) { return Record(city).allys; }

void MapManager::AddWar(const CityData* city, const CityData* war) {
  if (IsWaring(city, war)) return;
  // Must come before the ally lists are copied: a city still listed as the other's ally would be
  // drawn in as an enemy of itself.
  BreakAlly(city, war);
  Record(city).waring.push_back(war->id);
  Record(war).waring.push_back(city->id);
  // Snapshots: drawing an ally in may make records of cities not met before.
  const std::vector<std::string> city_allies = GetAlly(city);
  const std::vector<std::string> war_allies = GetAlly(war);
  // Writes the lists directly instead of calling AddWar, which would go on to draw in the allies
  // of allies. The checks keep a friend of both sides neutral and prevent duplicate entries.
  auto draw_in = [](const std::vector<std::string>& allies, const CityData* enemy) {
    for (const std::string& id : allies) {
      const CityData* drawn = CityData::Get(id);
      if (!drawn || IsAlly(drawn, enemy) || IsWaring(drawn, enemy)) continue;
      Record(drawn).waring.push_back(enemy->id);
      Record(enemy).waring.push_back(drawn->id);
    }
  };
  draw_in(city_allies, war);
  draw_in(war_allies, city);
  // Only the first argument is tested, so the order of the pair matters: a war started with the
  // home city first wears neither side.
  if (IsHome(city)) return;
  WearByWar(city);
  WearByWar(war);
}

bool MapManager::IsWaring(const CityData* city, const CityData* war) {
  return Holds(Record(city).waring, war->id);
}

void MapManager::StopWar(const CityData* city, const CityData* war) {
  if (!IsWaring(city, war)) return;
  Drop(Record(city).waring, war->id);
  Drop(Record(war).waring, city->id);
}

std::vector<std::string>& MapManager::GetWaring(const CityData* city) {
  return Record(city).waring;
}

}  // namespace Vessaro
