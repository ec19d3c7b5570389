/*
 * Advances the world map's cities by one step each game day. A subscription to the new-day event
 * starts a walk over the cities that adjusts relations and defence, collects tribute, checks for
 * rebellion, and then lets each city other than the home city act. State changes go through
 * MapManager, goods go to the global inventory, and news goes to the message panel. Rebellions and
 * attacks also queue a narrative event through a hook filled from outside.
 */
#include "campaign/diplomacy/map_city_ai.h"

#include <string>
#include <vector>

#include "campaign/army/army_manager.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/localized.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_records.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "ui/hud/message_panel.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

// Relations cool only while above this value: with a daily step of 1, 41 drops to 40 and stays
// there.
constexpr int kWarmRelationship = 40;
constexpr int kWeakDefence = 50;
constexpr int kRelationshipFloor = -100;
constexpr int kDeclareWarRelationship = -50;
constexpr int kMoodChange = 5;

/// The rolls of the daily diplomacy, out of 100.
constexpr int kRollAlly = 5;
// The limits are cumulative and tested in ascending order, so each outcome's chance is the gap to
// the limit before it. Rolls 0 to 4 ally, 5 to 9 start a war, 40 to 44 worsen relations, and 50 to
// 99 do nothing.
constexpr int kRollWar = 10;
constexpr int kRollBreakAlly = 15;
constexpr int kRollCeasefire = 20;
constexpr int kRollQuietEnd = 40;
constexpr int kRollWorse = 45;
constexpr int kRollBetter = 50;
constexpr int kRollSides = 100;

void Post(const std::string& chinese, const std::string& english) {
  // Without a message panel the news is dropped, while the change it reports still stands.
  if (MessagePanel* feed = MessagePanel::Get())
    feed->SetMessageData(IsChinese() ? chinese : english, MessageType::Diplomacy);
}

bool IsHome(const CityData* city) {
  const CityData* home = ArmyManager::OriginCityForRecord();
  // With no origin city recorded, no city counts as home, so CityAiAction has to cope with a null
  // home.
  return home && home->id == city->id;
}

/// A city its definition gives to the player's own city, and which still belongs to it.
bool IsTributary(const CityData* city) {
  const SaveData* data = SaveData::Get();
  if (!data || !data->start_city_id) return false;
  const std::string& home = *data->start_city_id;
  // Both the definition and the current map owner must name the player's city. Rebel changes the
  // map owner, which ends the tribute and keeps the city from rebelling again the next day.
  return city->owner == home && city->id != home && MapManager::GetCityOwner(city) == home;
}

}  // namespace

void MapCityAi::Describe(Engine::Schema<MapCityAi>& schema) {
  schema.Field("autoUpdateRelationship", &MapCityAi::autoUpdateRelationship)
      .Field("autoUpdateDefence", &MapCityAi::autoUpdateDefence)
      .Field("EventRebel", &MapCityAi::EventRebel);
}

void MapCityAi::OnFirstFrame() {
  if (TheGame* game = TheGame::Get())
    game->onNewDay.Subscribe(this, [this] { AutoUpdateCityStats(); });
}

void MapCityAi::AutoUpdateCityStats() {
  if (!SaveData::Get()) return;
  // A copy keeps the walk valid if the shared list changes on the way.
  const std::vector<CityData*> cities = CityData::clist;
  for (CityData* city : cities) {
    if (!city) continue;
    // A tributary above the limit cools twice on a day it pays, here and in PayTribute: 60 becomes
    // 58 with the default step.
    if (MapManager::GetCityRelationship(city) > kWarmRelationship)
      MapManager::AddCityRelationship(city, -autoUpdateRelationship);
    // Cities other than home gain one more point in CityAiAction, so a defence of 30 reaches 32 if
    // the city's maximum allows.
    if (MapManager::GetCityDefence(city) < kWeakDefence)
      MapManager::AddCityDefence(city, autoUpdateDefence);
    if (IsTributary(city)) {
      PayTribute(city);
      // Checked after the tribute, so a payment that takes relations from -99 to -100 sets off the
      // rebellion the same day. The city then goes on to CityAiAction, where -100 also meets the
      // limit for declaring war.
      if (MapManager::GetCityRelationship(city) == kRelationshipFloor) Rebel(city);
    }
    if (!IsHome(city)) CityAiAction(city);
    RefreshDailySpendingLimit(city);
  }
}

// A tributary without a complete row of loot has nothing to pay that day.
void MapCityAi::PayTribute(CityData* city) {
  if (city->loot_items.empty()) return;
  const int row = Engine::Random::Shared().Range(0, static_cast<int>(city->loot_items.size()));
  const ItemSet& tribute = city->loot_items[row];
  // An incomplete row ends the visit before relations are touched, so only a real payment costs
  // goodwill.
  if (!tribute.item || tribute.quantity < 1) return;
  MapManager::AddCityRelationship(city, -autoUpdateRelationship);
  if (Inventory* stock = Inventory::GetGlobal()) stock->AddItem(tribute.item, tribute.quantity);
  const std::string count = std::to_string(tribute.quantity);
  const std::string& title = city->GetTitle();
  const std::string& item = tribute.item->GetTitle();
  Post(title + "向您进贡了" + count + "个" + item,
       title + " paid tribute to you with " + count + " " + item);
}

void MapCityAi::Rebel(CityData* city) {
  // Becoming its own owner is what makes the city independent.
  MapManager::SetCityOwner(city, city->id);
  Post(city->GetTitle() + "叛乱了", city->GetTitle() + " has rebelled!");
  QueueRebelEvent();
}

void MapCityAi::CityAiAction(CityData* city) {
  CityData* home = ArmyManager::OriginCityForRecord();
  const std::string& title = city->GetTitle();
  // Tested before the declaration below, so a war declared today brings its first attack on the
  // next day's run.
  if (home && MapManager::IsWaring(home, city)) {
    Post(title + "正在进攻你的城市", title + " is attacking your city!");
    QueueRebelEvent();
  }
  if (home && MapManager::GetCityRelationship(city) <= kDeclareWarRelationship &&
      !MapManager::IsWaring(home, city)) {
    Post(title + "对你宣战了", title + " has declared war on you!");
    MapManager::AddWar(home, city);
  }
  if (MapManager::GetCityDefence(city) < city->maxDefence) MapManager::AddCityDefence(city, 1);

  const std::vector<CityData*>& cities = CityData::clist;
  if (cities.empty()) return;
  CityData* partner = cities[Engine::Random::Shared().Range(0, static_cast<int>(cities.size()))];
  // An unusable draw is not repeated: an empty entry, the city itself or the home city means no
  // diplomacy today, mood changes included.
  if (!partner || partner->id == city->id || IsHome(partner)) return;

  const int roll = Engine::Random::Shared().Range(0, kRollSides);
  const std::string& other = partner->GetTitle();
  if (roll < kRollAlly) {
    MapManager::AddAlly(city, partner);
    Post(title + "与" + other + "结盟了", title + " has formed an alliance with " + other);
  } else if (roll < kRollWar) {
    MapManager::AddWar(city, partner);
    Post(title + "与" + other + "开战了", title + " is at war with " + other);
  } else if (roll < kRollBreakAlly && MapManager::IsAlly(city, partner)) {
    MapManager::BreakAlly(city, partner);
    Post(title + "与" + other + "联盟破裂了",
         title + "'s alliance with " + other + " has broken down");
  } else if (roll < kRollCeasefire) {
    if (!MapManager::IsWaring(city, partner)) return;
    MapManager::StopWar(city, partner);
    Post(title + "与" + other + "休战了", title + " and " + other + " have declared a ceasefire");
  } else if (roll < kRollQuietEnd) {
    return;
  } else if (roll < kRollWorse) {
    // Moods concern the city's relations with the player; the partner drawn above plays no part.
    MapManager::AddCityRelationship(city, -kMoodChange);
    Post(title + "与你的关系恶化了",
         "The relationship between " + title + " and you has deteriorated!");
  } else if (roll < kRollBetter) {
    MapManager::AddCityRelationship(city, kMoodChange);
    Post(title + "与你的关系改善了",
         "The relationship between " + title + " and you has improved!");
  }
}

void MapCityAi::RefreshDailySpendingLimit(CityData* city) {
  if (IsHome(city)) return;
  // Overwrites the record with the defined limit, so nothing carries over from the day before.
  MapManager::Record(city).CityDailySpendingLimit = city->CityDailySpendingLimit;
}

void MapCityAi::QueueRebelEvent() {
  // Calling an empty std::function throws, so the hook is tested first. An empty event id turns
  // the event off.
  if (trigger_event && !EventRebel.empty()) trigger_event(EventRebel);
}

}  // namespace Vessaro
