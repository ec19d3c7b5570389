#include <gtest/gtest.h>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "play_driver.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

/// A colony of Baghdad with its own garrison and ten recruits of two kinds in its barracks; the
/// size of that army.
int RaiseArmy(PlayDriver& play, const char* first = "spearman", const char* second = "archer") {
  play.Seconds(1);
  play.ReadOpening();
  SoldierManager* soldiers = SoldierManager::Get();
  EXPECT_NE(soldiers, nullptr);
  if (!soldiers) return 0;
  const int garrison = Soldier::CountPopulation();
  EXPECT_GT(garrison, 0) << "Baghdad keeps a garrison";
  soldiers->CreateAllSoldier(ItemData::Get(first), 6);
  soldiers->CreateAllSoldier(ItemData::Get(second), 4);
  play.Seconds(0.5f);
  EXPECT_EQ(Soldier::CountPopulation(), garrison + 10);
  return Soldier::CountPopulation();
}

void MarchOn(PlayDriver& play, const char* city, const char* action) {
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click(std::string("MapPanel/Frame/Chart/Map/") + city));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click(std::string("MapPanel/Frame/Desc/Actions/") + action));
  for (int i = 0; i < 40 && SceneNav::GetCurrentScene() != "Battle_Desert03Mobile"; ++i)
    play.Seconds(0.25f);
  ASSERT_EQ(SceneNav::GetCurrentScene(), "Battle_Desert03Mobile");
}

void ComeHome(PlayDriver& play) {
  for (int i = 0; i < 40 && SceneNav::GetCurrentScene() != "Bagdad"; ++i) play.Seconds(0.25f);
  ASSERT_EQ(SceneNav::GetCurrentScene(), "Bagdad");
  play.Seconds(1);
}

int Alive(const std::vector<Engine::Handle<Engine::SceneObject>>& side) {
  int alive = 0;
  for (const auto& soldier : side) {
    auto* animal = soldier ? soldier->GetComponent<Engine::Actors::AnimalController>() : nullptr;
    if (animal && animal->IsAlive()) ++alive;
  }
  return alive;
}

// The raid on Kufa, held by forty-five: both sides stand in the desert, the army charges at 3 s,
// and a retreat brings every survivor back to the barracks without touching the city.
TEST(BattlePlay, ARaidMeetsTheGarrisonAndTheRetreatBringsTheSurvivorsHome) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  const int army = RaiseArmy(play);
  if (HasFailure()) return;
  CityData* kufa = CityData::Get("kufa");
  ASSERT_TRUE(kufa);
  ASSERT_EQ(MapManager::GetCityDefence(kufa), 45);
  const int favour = MapManager::GetCityRelationship(kufa);

  MarchOn(play, "kufa", "Raid");
  EXPECT_EQ(MapManager::GetCityRelationship(kufa), favour - 5);
  EXPECT_FALSE(MapManager::IsWaring(ArmyManager::originCity, kufa));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Companions"), std::to_string(army));
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Enemies"), "45") << "three rows of 45 / 3";
  EXPECT_NE(Teams::Team1().GetDivision(0).Command(), Commands::Charge) << "the hero holds them";
  play.Seconds(3);
  EXPECT_EQ(Teams::Team1().GetDivision(0).Command(), Commands::Charge);

  // Infantry closes and fights: blows land on both sides within the next seconds.
  play.Seconds(12);
  BattleManager* battle = BattleManager::Instance();
  ASSERT_NE(battle, nullptr);
  EXPECT_LT(Alive(battle->Enemies) + Alive(battle->Companions), 60) << "someone has fallen";

  ASSERT_TRUE(play.Click("BattleCanvas/RetreatButton"));
  play.Seconds(0.3f);
  const int survivors = static_cast<int>(battle->Companions.size());
  ASSERT_TRUE(play.Click("BattleCanvas/Retreat/Panel/Confirm"));
  ComeHome(play);
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
  EXPECT_EQ(MapManager::GetCityDefence(kufa), 45) << "a retreat leaves the city as it was";
}

// A raid on Hama, weakly held by levies: horsemen and swordsmen win it, the city loses one
// defence, the survivors come home and the loot waits to be collected.
TEST(BattlePlay, AWonRaidTakesOneDefenceAndBringsLootHome) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  RaiseArmy(play, "lancer", "swordsman");
  if (HasFailure()) return;
  CityData* hama = CityData::Get("hama");
  ASSERT_TRUE(hama);
  const int defence = MapManager::GetCityDefence(hama);

  MarchOn(play, "hama", "Raid");
  BattleManager* battle = BattleManager::Instance();
  ASSERT_NE(battle, nullptr);
  for (int i = 0; i < 240 && !play.Find("BattleCanvas/Victory"); ++i) play.Seconds(0.5f);
  ASSERT_NE(play.Find("BattleCanvas/Victory"), nullptr)
      << "the battle comes to an end: " << Alive(battle->Companions) << " of the army and "
      << Alive(battle->Enemies) << " defenders stand"
      << (play.Find("BattleCanvas/Defeat") ? ", lost" : "");
  const int survivors = static_cast<int>(battle->Companions.size());
  EXPECT_GT(survivors, 0);
  int stock = 0;
  for (const auto& [kind, count] : ArmyManager::soldiers) stock += count;
  EXPECT_EQ(stock, survivors) << "each fallen soldier left the army once";
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  ComeHome(play);
  EXPECT_EQ(MapManager::GetCityDefence(hama), defence - 1);
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
  EXPECT_FALSE(ArmyManager::loots.empty());
}

}  // namespace
}  // namespace Vessaro::Play
