/*
 * Follows an army from the colony to its target city and back. SetTargetCity moves the barrack
 * stock into the static state of ArmyManager, a test then writes the battle's outcome into that
 * state by hand, and OnBackColony settles it on the city, the stock and the loot. Because the
 * march state is static and outlives the manager, it must be settled or dropped when the game in
 * memory changes, which the later tests check.
 */
#include "campaign/army/army_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/city_fixture.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/item_data.h"
#include "core/game/game_links.h"
#include "engine/scene/scene.h"
#include "support/emptied_list.h"

namespace Vessaro {
namespace {

/// A colony with an army manager, a hero and two soldier kinds but no soldiers of its own, and
/// stand-ins for the loot panel and the hero that record what the army asks of them.
class ArmyTest : public CityTest {
 protected:
  // The stock names soldiers by id while the march is keyed by kind, so both kinds are listed
  // before any test marches.
  void SetUp() override {
    CityTest::SetUp();
    for (SoldierItemData* kind : {&spearman, &archer}) ItemData::ilist.push_back(kind);
    spearman.id = "spearman";
    archer.id = "archer";
    home = City("bagdad");
    target = City("acre", 100, "cairo");
    City("cairo");
    ArmyManager::SetOriginCity(home);

    Engine::SceneObject* holder = world.CreateObject("Army");
    hero = world.CreateObject("Hero");
    army = holder->AddComponent<ArmyManager>();
    army->playerComponents = hero;

    ArmyManager::Links& links = ArmyManager::links();
    // Counts the call and returns true each time, since the count is at least 1 after the
    // increment.
    links.show_loot_panel = [this] { return ++loot_shown > 0; };
    links.player_reborn = [this] { ++reborn; };
  }
  void TearDown() override {
    // The links are static and their lambdas capture this fixture, so they are dropped before it
    // is destroyed.
    ArmyManager::links() = {};
    CityTest::TearDown();
  }

  BarrackInventoryData& Stock() { return SaveData::Get()->GetGlobalBarrackInventory(); }

  void March(bool conquest) {
    // Emptied first so that survivors of an earlier march can't add to the 12 and 3 a test counts
    // on.
    Stock().items.clear();
    Stock().AddItem("spearman", 12);
    Stock().AddItem("archer", 3);
    army->SetTargetCity(target);
    ArmyManager::isConquer = conquest;
  }

  EmptiedList<std::vector<ItemData*>> items_{ItemData::ilist};
  Engine::World world;
  ArmyManager* army = nullptr;
  Engine::SceneObject* hero = nullptr;
  SoldierItemData spearman, archer;
  CityData* home = nullptr;
  CityData* target = nullptr;
  int loot_shown = 0, reborn = 0;
};

TEST_F(ArmyTest, MarchTakesTheWholeArmyStockOutOfTheColony) {
  // No kind has the id "ghost", so it leaves the stock with the rest but joins no army: three
  // entries go in, two come out.
  Stock().AddItem("ghost", 4);
  Stock().AddItem("spearman", 12);
  Stock().AddItem("archer", 3);
  army->SetTargetCity(target);
  ASSERT_EQ(ArmyManager::soldiers.size(), 2u);
  EXPECT_EQ(*ArmyManager::soldiers.Find(&spearman), 12);
  EXPECT_EQ(*ArmyManager::soldiers.Find(&archer), 3);
  EXPECT_EQ(ArmyManager::soldiers.begin()->first, &spearman) << "stock order";
  EXPECT_TRUE(Stock().items.empty());
  EXPECT_EQ(ArmyManager::targetCity, target);
}

TEST_F(ArmyTest, WonRaidCostsOneDefenceAndBringsTheSurvivorsAndLootHome) {
  March(false);
  *ArmyManager::soldiers.Find(&spearman) = 9;  // three fell
  *ArmyManager::soldiers.Find(&archer) = 0;    // all fell
  ArmyManager::isVictory = true;
  // The same item adds up: 2 + 3 gives the 5 checked below.
  ArmyManager::AddLoots(&spearman, 2);
  ArmyManager::AddLoots(&spearman, 3);
  army->OnBackColony();

  // A won raid takes one point off the 100 the fixture gave the city.
  EXPECT_EQ(MapManager::GetCityDefence(target), 99);
  EXPECT_EQ(MapManager::GetCityOwner(target), "cairo");
  EXPECT_EQ(Stock().GetTotal(), 9) << "the stock holds exactly the survivors";
  EXPECT_FALSE(Stock().items.Contains("archer")) << "a kind with none left adds nothing";
  EXPECT_TRUE(ArmyManager::soldiers.empty());
  EXPECT_EQ(ArmyManager::targetCity, nullptr);
  EXPECT_EQ(loot_shown, 1);
  EXPECT_EQ(*ArmyManager::loots.Find(&spearman), 5) << "loot waits for the loot panel";
  EXPECT_EQ(reborn, 1);
  EXPECT_FALSE(hero->activeSelf());

  // Defence is already at its floor: another won raid leaves 0, not -1.
  MapManager::Record(target).defence = 0;
  March(false);
  ArmyManager::isVictory = true;
  army->OnBackColony();
  EXPECT_EQ(MapManager::GetCityDefence(target), 0);
}

TEST_F(ArmyTest, WonConquestTakesTheCityForTheHomeCitysOwner) {
  // Starts at 60 to show that a conquest takes all of the defence, where a raid would leave 59.
  MapManager::Record(target).defence = 60;
  March(true);
  ArmyManager::isVictory = true;
  army->OnBackColony();
  EXPECT_EQ(MapManager::GetCityDefence(target), 0);
  EXPECT_EQ(MapManager::GetCityOwner(target), "bagdad");
  EXPECT_FALSE(ArmyManager::isConquer);
}

TEST_F(ArmyTest, DefeatAndRetreatChangeNoCity) {
  March(true);
  ArmyManager::isVictory = true;  // an earlier victory of the same process
  army->OnBackColony();

  // The conquest above left the city at 0, so the defence is set anew to show that the next two
  // returns leave it alone.
  MapManager::Record(target).defence = 50;
  March(false);
  ArmyManager::isVictory = false;  // retreat: the army is kept
  army->OnBackColony();
  EXPECT_EQ(MapManager::GetCityDefence(target), 50);
  EXPECT_EQ(Stock().GetQuantity("spearman"), 12);
  EXPECT_EQ(Stock().GetQuantity("archer"), 3);

  March(true);
  ArmyManager::soldiers.clear();  // defeat empties the army
  ArmyManager::isVictory = false;
  army->OnBackColony();
  EXPECT_EQ(MapManager::GetCityDefence(target), 50);
  EXPECT_TRUE(Stock().items.empty());
}

TEST_F(ArmyTest, AQuietColonyStartOnlyHidesTheHero) {
  MapManager::Record(target).defence = 77;
  // No march was begun, so there is nothing to settle on the city or the stock.
  army->OnBackColony();
  EXPECT_TRUE(Stock().items.empty());
  EXPECT_EQ(loot_shown, 0);
  EXPECT_EQ(MapManager::GetCityDefence(target), 77);
  EXPECT_FALSE(hero->activeSelf());
  army->TogglePlayer();
  EXPECT_TRUE(hero->activeSelf());
}

TEST_F(ArmyTest, AnotherGameNeverReceivesTheMarchOrItsLoot) {
  March(false);
  ArmyManager::isVictory = true;
  ArmyManager::AddLoots(&archer, 4);
  // The march belongs to the game it began in: changing games before the return drops soldiers and
  // loot instead of settling them.
  SaveData::NewGame("another");
  army->OnBackColony();
  EXPECT_TRUE(Stock().items.empty());
  EXPECT_EQ(loot_shown, 0);
  EXPECT_TRUE(ArmyManager::loots.empty());
  EXPECT_TRUE(ArmyManager::soldiers.empty());

  // Uncollected loot of a settled march stays with its own game only.
  March(false);
  ArmyManager::AddLoots(&archer, 4);
  army->OnBackColony();
  EXPECT_EQ(loot_shown, 1);
  army->OnBackColony();  // back again in the same game: the loot is still there
  EXPECT_EQ(loot_shown, 2);
  SaveData::NewGame("a third");
  // The third game must not open the panel for the second game's loot, so the count stays at 2.
  army->OnBackColony();
  EXPECT_EQ(loot_shown, 2);

  // A retreat to the start menu, then a new game there: the army heading home is not its own.
  March(false);
  ArmyManager::BeginReturn();
  SaveData::NewGame("after a retreat");
  army->OnBackColony();
  EXPECT_TRUE(Stock().items.empty());
  EXPECT_TRUE(ArmyManager::soldiers.empty());
}

TEST_F(ArmyTest, TheHomeCityOfALoadedGameIsItsOwn) {
  const GameLinks& links = GameLinks::Get();
  // Link fills the GameLinks entries read below, so it comes before their first use.
  ArmyManager::Link();
  ArmyManager::SetOriginCity(home);
  EXPECT_EQ(links.get_origin_city(), home) << "chosen for the game in memory";

  // The new game names acre as its own start city, so bagdad, chosen for the game before, no
  // longer counts and null comes back until a city is set.
  SaveData::NewGame("damascus game")->start_city_id = "acre";
  EXPECT_EQ(links.get_origin_city(), nullptr) << "the loaded game names its own home city";
  links.set_origin_city(target);
  EXPECT_EQ(links.get_origin_city(), target);

  SaveData::NewGame("fresh");
  EXPECT_EQ(links.get_origin_city(), target) << "a game naming none takes the one chosen";
  SaveData::Save();
  EXPECT_EQ(links.get_origin_city(), target) << "writing the game keeps it the same game";
}

}  // namespace
}  // namespace Vessaro
