#include "campaign/army/army_manager.h"

#include <algorithm>

#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/game_links.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "units/soldiers/soldier_manager.h"

namespace Vessaro {

namespace {

std::uint64_t CurrentRecord() { return SaveData::GetRecordGeneration(); }

bool RecordNamesCity() {
  const SaveData* data = SaveData::Get();
  return data && data->start_city_id && !data->start_city_id->empty();
}

/// A city of the definitions now loaded. The army's statics outlive every scene, and in a process
/// that loads its content anew (a test) the cities they name may be gone; they are compared,
/// never read, until found among the loaded ones.
bool IsLoaded(const CityData* city) {
  return city &&
         std::find(CityData::clist.begin(), CityData::clist.end(), city) != CityData::clist.end();
}

/// The city played in this colony scene, for a game begun in it directly.
CityData* CityOfScene() {
  const std::string scene = SceneNav::GetCurrentScene();
  if (scene.empty()) return nullptr;
  for (CityData* city : CityData::clist) {
    if (city && city->ColonySceneName == scene) return city;
  }
  return nullptr;
}

}  // namespace

void ArmyManager::Describe(Engine::Schema<ArmyManager>& schema) {
  schema.Field("playerComponents", &ArmyManager::playerComponents)
      .Operation("EnablePlayer", &ArmyManager::EnablePlayer)
      .Operation("DisablePlayer", &ArmyManager::DisablePlayer)
      .Operation("TogglePlayer", &ArmyManager::TogglePlayer);
}

ArmyManager::Links& ArmyManager::links() {
  static Links links;
  return links;
}

void ArmyManager::OnCreate() {
  instance = this;
  soldierManager = SoldierManager::Get();
}

// The soldier manager may be made after the army in the same scene.
SoldierManager* ArmyManager::Soldiers() {
  if (!soldierManager) soldierManager = SoldierManager::Get();
  return soldierManager.Get();
}

void ArmyManager::SetTargetCity(CityData* city) {
  targetCity = city;
  march_record_ = CurrentRecord();
  AddSoldiers();
}

void ArmyManager::AddSoldiers() {
  SaveData* data = SaveData::Get();
  if (!data) return;
  BarrackInventoryData& stock = data->GetGlobalBarrackInventory();
  for (const auto& [id, count] : stock.items) {
    ItemData* item = ItemData::Get(id);
    if (!item) continue;
    soldiers[item] += count;
    Engine::Log::Info("add {}soldiers: {}", count, item->id);
  }
  Engine::Log::Info("DestroyAllSoldier");
  // The soldiers leave the colony and its save without taking their goods from the stock,
  // which is emptied whole.
  if (SoldierManager* manager = Soldiers()) manager->DestroyAllSoldier();
  stock.items.clear();
}

void ArmyManager::AddLoots(ItemData* item, int num) {
  if (!item) return;
  loots[item] += num;
}

void ArmyManager::EnablePlayer() {
  if (Engine::SceneObject* player = playerComponents.Get()) player->SetActive(true);
}

void ArmyManager::DisablePlayer() {
  if (Engine::SceneObject* player = playerComponents.Get()) player->SetActive(false);
}

void ArmyManager::TogglePlayer() {
  Engine::SceneObject* player = playerComponents.Get();
  if (!player) return;
  player->SetActive(!player->activeInHierarchy());
}

void ArmyManager::OnBackColony() {
  // A march belongs to the game it left from; another loaded or begun game never receives it,
  // not even while the army is on its way back (a retreat to the start menu).
  const std::uint64_t now = CurrentRecord();
  if (march_record_ != now && !(returning_ && return_record_ == now)) ForgetMarch();
  returning_ = false;
  CollectSoldiers();
  CollectLoots();
  if (links().player_reborn) links().player_reborn();
  DisablePlayer();
}

int ArmyManager::ConquestDefenceChange(const CityData* city) {
  return -(MapManager::GetCityDefence(city) + 1);
}

void ArmyManager::CollectSoldiers() {
  if (soldiers.empty()) return;
  if (isVictory && targetCity) {
    if (isConquer) {
      MapManager::AddCityDefence(targetCity, ConquestDefenceChange(targetCity), originCity);
      isConquer = false;
    } else {
      MapManager::AddCityDefence(targetCity, -1);
    }
  }
  SoldierManager* manager = Soldiers();
  for (const auto& [item, count] : soldiers) {
    if (count <= 0) continue;
    if (manager) {
      manager->CreateAllSoldier(item, count);
    } else if (SaveData* data = SaveData::Get()) {
      // A colony without soldiers still keeps the survivors' goods.
      data->GetGlobalBarrackInventory().AddItem(item->id, count);
    }
  }
  soldiers.clear();
}

void ArmyManager::CollectLoots() {
  if (!loots.empty() && links().show_loot_panel) links().show_loot_panel();
  targetCity = nullptr;
}

void ArmyManager::BeginReturn() {
  returning_ = true;
  return_record_ = CurrentRecord();
}

void ArmyManager::ForgetMarch() {
  soldiers.clear();
  loots.clear();
  targetCity = nullptr;
  isConquer = false;
  isVictory = false;
  returning_ = false;
  march_record_ = CurrentRecord();
}

void ArmyManager::SetOriginCity(CityData* city) {
  originCity = city;
  origin_record_ = CurrentRecord();
}

CityData* ArmyManager::OriginCityForRecord() {
  if (!IsLoaded(originCity)) return nullptr;
  if (RecordNamesCity() && origin_record_ != CurrentRecord()) return nullptr;
  return originCity;
}

void ArmyManager::Link() {
  GameLinks& game = GameLinks::Get();
  game.get_origin_city = [] {
    CityData* city = OriginCityForRecord();
    return city || RecordNamesCity() ? city : CityOfScene();
  };
  game.set_origin_city = [](CityData* city) { SetOriginCity(city); };
  game.back_colony = [] {
    if (ArmyManager* army = Get()) army->OnBackColony();
  };
}

}  // namespace Vessaro
