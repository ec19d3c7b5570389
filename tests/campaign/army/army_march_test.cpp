/*
 * Plays a whole raid with real scenes: soldiers are recruited, marched out of the colony, reduced
 * by a casualty and brought home by entering the colony's scene again. The cities and the managers
 * are slipped into the scenes by the hooks set in SetUp.
 */
#include <gtest/gtest.h>

#include "campaign/army/army_manager.h"
#include "campaign/map/map_manager.h"
#include "units/soldiers/soldier_scene.h"

namespace Vessaro {
namespace {

/// Baghdad with its soldiers and army, and a city to raid.
class ArmyMarch : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    ArmyManager::Link();
    extra_scene = [](Engine::Scene& scene) {
      scene.CreateObject("World Map")->AddComponent<MapManager>();
      scene.CreateObject("Army")->AddComponent<ArmyManager>();
    };
    // The two cities join the definitions that every colony start loads.
    SetDefinitionSource([this](std::string_view folder) {
      std::vector<Engine::Asset*> found = content_->LoadFolder(folder);
      found.push_back(&bagdad);
      found.push_back(&acre);
      return found;
    });
    bagdad.id = bagdad.owner = "bagdad";
    bagdad.ColonySceneName = "Bagdad";
    acre.id = acre.owner = "acre";
  }
  void TearDown() override {
    ArmyManager::ForgetMarch();
    // originCity is static and would go on pointing at this fixture's bagdad after it is gone.
    ArmyManager::originCity = nullptr;
    CityData::clist.clear();
    SoldierTest::TearDown();
  }

  CityData bagdad, acre;
};

TEST_F(ArmyMarch, TheSurvivorsOfAWonRaidComeHomeAndTheStockHoldsExactlyThem) {
  Start();
  ASSERT_EQ(ArmyManager::originCity, &bagdad) << "a colony begun in its scene plays its city";
  for (float x : {0.0f, 2.0f, 4.0f}) Recruit("spearman", glm::vec3(x, 0, 0));
  world_->Step(0.1f);
  ASSERT_EQ(InArmy("spearman"), 3);

  ArmyManager::Get()->SetTargetCity(&acre);
  ArmyManager::isConquer = false;
  EXPECT_TRUE(Army().SData().items.empty());
  // The army has left the stock when the game is written, so the two soldiers counted later come
  // from the march, not from the barrack.
  ASSERT_TRUE(Game().Save());

  // The battle: one falls, the raid is won.
  *ArmyManager::soldiers.Find(Good("spearman")) = 2;
  ArmyManager::isVictory = true;
  Enter("Bagdad");
  Run(3);
  // Three recruited less one fallen leaves two, both as live soldiers and in the stock.
  EXPECT_EQ(Soldier::CountPopulation(), 2);
  EXPECT_EQ(InArmy("spearman"), 2);
  EXPECT_EQ(MapManager::GetCityDefence(&acre), 99);
  EXPECT_TRUE(ArmyManager::soldiers.empty());
}

}  // namespace
}  // namespace Vessaro
