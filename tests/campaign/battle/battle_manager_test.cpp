/*
 * Runs battles with the content's soldier kinds: Begin enables the battle object, which spawns the
 * army in ArmyManager::soldiers at one anchor and the target city's defenders at the other. Deaths
 * then shrink Companions and the army's counts, and an end screen is raised once a side has won.
 * OnBattleVictory and OnBattleDefeat write the outcome back to ArmyManager. Tests that need the
 * city without calling Begin set battle->city themselves.
 */
#include "campaign/battle/battle_manager.h"

#include <gtest/gtest.h>

#include "campaign/army/army_manager.h"
#include "campaign/battle/fighter_ai.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/soldier_builder.h"
#include "campaign/battle/team.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/actors/look_at.h"
#include "engine/actors/weapons.h"
#include "engine/content/database.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/register_types.h"

namespace Vessaro {
namespace {

/// A battlefield of the shipped soldier kinds: two spawn anchors, the sides' brains and the
/// scene's controller, with an army and a target city set as a march leaves them.
class BattleScene : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void SetUp() override {
    Teams::ResetForTests();
    SaveData::Unload();
    // No home city: the end screens' buttons record the outcome and stay in the battle.
    ArmyManager::originCity = nullptr;
    player_spawn = world.CreateObject("PlayerSpawn");
    enemy_spawn = world.CreateObject("EnemySpawn");
    enemy_spawn->transform().SetPosition(glm::vec3(0, 0, 30));
    world.CreateObject("Sides")->AddComponent<TeamAI>();
    army = world.CreateObject("Army")->AddComponent<ArmyManager>();
    Engine::SceneObject* field = world.CreateObject("Battle");
    // Kept inactive so that the spawn points and screens below are set before Begin lets the
    // battle start.
    field->SetActive(false);
    battle = field->AddComponent<::BattleManager>();
    battle->playerSpawnPos = player_spawn;
    battle->enemySpawnPos = enemy_spawn;
    for (const char* screen : {"Victory", "Defeat", "Retreat"}) {
      Engine::SceneObject* shown = world.CreateObject(screen);
      shown->SetActive(false);
      screens.push_back(shown);
    }
    battle->victoryUI = screens[0];
    battle->defeatUI = screens[1];
    battle->retreatUI = screens[2];
    hero = world.CreateObject("Hero")->AddComponent<::PlayerState>();
    city.id = "fortress";
    city.maxDefence = 7;
    ArmyManager::targetCity = &city;
  }

  // ArmyManager and Teams keep static state, and targetCity points at this fixture's city, so it
  // must not outlast the test.
  void TearDown() override {
    ArmyManager::ForgetMarch();
    ArmyManager::soldiers.clear();
    ArmyManager::isConquer = false;
    ArmyManager::targetCity = nullptr;
    Teams::ResetForTests();
  }

  SoldierItemData* Kind(const char* id) {
    return content.Load<SoldierItemData>(std::string("Data_en/items/") + id);
  }
  void Begin() {
    battle->object().SetActive(true);
    world.Step(0.02f);
  }
  // Measured in the anchor's own frame, so the enemy anchor's place at z = 30 drops out: a soldier
  // at world (2, 0, 31) reads (2, 0, 1).
  static glm::vec3 LocalTo(const Engine::SceneObject& anchor, const Engine::SceneObject& soldier) {
    return anchor.transform().InverseTransformPoint(soldier.transform().position());
  }
  static void Kill(Engine::SceneObject& soldier) {
    soldier.GetComponent<Engine::Actors::AnimalController>()->ActivateState(
        Engine::Actors::StateId::Death);
  }

  // Declared before the world and so destroyed after it: the loaded kinds outlive the objects
  // built from them.
  Engine::ContentDatabase content{VESSARO_SOURCE_DIR "/content"};
  Engine::World world;
  Engine::SceneObject* player_spawn = nullptr;
  Engine::SceneObject* enemy_spawn = nullptr;
  std::vector<Engine::SceneObject*> screens;
  ArmyManager* army = nullptr;
  ::BattleManager* battle = nullptr;
  ::PlayerState* hero = nullptr;
  CityData city;
};

TEST_F(BattleScene, EachKindIsBuiltIntoTheDivisionItsWeaponsAndMountMake) {
  struct Case {
    const char* kind;
    Divisions division;
    bool mounted;
  };
  for (const Case& c :
       {Case{"swordsman", Divisions::Infantry, false}, Case{"archer", Divisions::Archer, false},
        Case{"lancer", Divisions::Cavalry, true},
        Case{"horse_archer", Divisions::HorseArcher, true}}) {
    SCOPED_TRACE(c.kind);
    SoldierItemData* kind = Kind(c.kind);
    ASSERT_TRUE(kind);
    Engine::SceneObject* mount = nullptr;
    // The builder returns the soldier, sets mount only for riders and leaves the parts it made on
    // the kind, so the handles read below belong to this soldier.
    Engine::SceneObject* soldier = SoldierBuilder::InstantiateSoldier(
        *kind, Teams::Team2(), mount, enemy_spawn, glm::vec3(2, 0, 1));
    ASSERT_TRUE(soldier);
    world.Step(0.02f);
    EXPECT_EQ(soldier->name(), kind->GetTitle());
    EXPECT_EQ(mount != nullptr, c.mounted);
    SoldierAgent* agent = kind->sdAgent.Get();
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->DivisionIndex(), static_cast<int>(c.division));
    EXPECT_EQ(&agent->GetTeam(), &Teams::Team2());
    EXPECT_EQ(soldier->layer(), BattleLayers::Enemy);
    EXPECT_TRUE(agent->Brain()->enabled()) << "the builder wakes the brain";
    // The armour's bones carry the weapons and give the controller its root and head.
    auto* weapons = kind->weaponManager.Get();
    ASSERT_TRUE(weapons);
    EXPECT_EQ(weapons->rightHandEquipPoint->name(), "hand.R");
    EXPECT_EQ(kind->animal->RootBone()->name(), "hips");
    EXPECT_EQ(kind->animal->Head()->name(), "head");
    // Neck and head go to the look, which the builder wakes.
    auto* look = soldier->GetComponent<Engine::Actors::LookAt>();
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->enabled());
    ASSERT_EQ(look->bones.size(), 2u);
    EXPECT_EQ(look->bones[0]->name(), "neck");
    EXPECT_EQ(look->bones[1]->name(), "head");
    EXPECT_FALSE(weapons->HolsteredWeapons().empty());
    // A rider's horse takes the asked position and the rider sits on it, so the horse is measured
    // when there is one.
    const Engine::SceneObject& stands = mount ? *mount : *soldier;
    EXPECT_NEAR(glm::distance(LocalTo(*enemy_spawn, stands), glm::vec3(2, 0, 1)), 0, 1e-3f);
    if (mount) {
      EXPECT_TRUE(kind->rider->IsRiding());
      EXPECT_EQ(mount->layer(), BattleLayers::EnemyMount) << "the horse takes its rider's side";
    } else {
      EXPECT_EQ(soldier->GetComponent<Engine::Actors::Rider>(), nullptr)
          << "a foot soldier carries no rider";
    }
  }
}

TEST_F(BattleScene, DefendersComePerRowByDefenceAndARaidTakesAThird) {
  city.defenceWarriors = {{{}, Kind("militia"), 1}, {{}, Kind("archer"), 1}, {{}, nullptr, 1}};
  struct Case {
    int defence;
    bool conquest;
    int perRow;
  };
  // A conquest meets the full 7 per row. A raid divides by three, rounding down but not below one
  // while any defence is left: 7 gives 2, 1 gives 1 and 0 gives 0.
  for (const Case& c :
       {Case{7, false, 2}, Case{7, true, 7}, Case{1, false, 1}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.defence << (c.conquest ? " conquest" : " raid"));
    MapManager::Record(&city).defence = c.defence;
    ArmyManager::isConquer = c.conquest;
    battle->city = &city;
    battle->Enemies.clear();
    battle->InitDefendWarriors();
    // The row without a soldier kind spawns nobody.
    ASSERT_EQ(battle->Enemies.size(), static_cast<std::size_t>(2 * c.perRow));
    // Without defenders back() has no element to return, so the place is checked only for a filled
    // row. The last defender stands in the second row, z = 1, at the last column: 2 per row puts
    // it at x = 1.
    if (c.perRow > 0) {
      EXPECT_NEAR(glm::distance(LocalTo(*enemy_spawn, *battle->Enemies.back()),
                                glm::vec3(c.perRow - 1, 0, 1)),
                  0, 1e-3f);
    }
    // Removed at once, so that the next case starts on an empty field.
    for (auto& soldier : battle->Enemies) soldier->DestroyImmediate();
  }
}

TEST_F(BattleScene, TheArmyStandsInRowsAndEachDeathIsCountedOnceOffItsKind) {
  SoldierItemData* swordsman = Kind("swordsman");
  SoldierItemData* archer = Kind("archer");
  ArmyManager::soldiers[swordsman] = 4;
  ArmyManager::soldiers[archer] = 2;
  MapManager::Record(&city).defence = 3;
  city.defenceWarriors = {{{}, Kind("militia"), 1}};
  Begin();
  ASSERT_EQ(battle->Companions.size(), 6u);
  // Defence 3 in a raid gives 3 / 3 = 1 defender, which with 4 + 2 companions makes the 7
  // fighters.
  ASSERT_EQ(battle->Enemies.size(), 1u);
  EXPECT_EQ(FighterCombat::Count(), 7u) << "one fighter for each soldier, no more";
  // Each kind fills its own row: index 3 is the fourth swordsman at x = 3, index 5 the second
  // archer at x = 1, z = 1.
  EXPECT_NEAR(glm::distance(LocalTo(*player_spawn, *battle->Companions[3]), glm::vec3(3, 0, 0)), 0,
              1e-3f);
  EXPECT_NEAR(glm::distance(LocalTo(*player_spawn, *battle->Companions[5]), glm::vec3(1, 0, 1)), 0,
              1e-3f);

  // The death takes the soldier out of Companions, so a handle of its own is kept to reach it
  // afterwards.
  Engine::Handle<Engine::SceneObject> fallen = battle->Companions[0];
  Kill(*fallen);
  // Reports the same death a second time; the kind's count must drop only once.
  fallen->GetComponent<::SoldierState>()->OnDeathState();
  // The fallen leave the list at once, so index 0 is a different living soldier each time.
  Kill(*battle->Companions[0]);
  Kill(*battle->Companions[0]);
  EXPECT_EQ(*ArmyManager::soldiers.Find(swordsman), 1) << "three of four fell, each once";
  EXPECT_EQ(*ArmyManager::soldiers.Find(archer), 2);
  EXPECT_EQ(battle->Companions.size(), 3u);

  battle->OnBattleDefeat();
  EXPECT_FALSE(ArmyManager::soldiers.empty()) << "no defeat while soldiers still fight";
  battle->CheckAdvantage();
  // Three companions stand against one enemy: 3 / 1.
  EXPECT_FLOAT_EQ(battle->advantage(), 3.0f);
  for (int i = 0; i < 4; ++i) world.Step(2);
  EXPECT_FALSE(fallen) << "the body is removed after five seconds";
}

TEST_F(BattleScene, AnEmptyFieldIsWonOnlyAfterTheOpeningAndDefeatNeedsTheHeroDead) {
  MapManager::Record(&city).defence = 0;
  ArmyManager::soldiers[Kind("archer")] = 1;
  Begin();
  EXPECT_TRUE(battle->Enemies.empty());
  world.Step(4);
  EXPECT_FALSE(screens[0]->activeSelf()) << "nobody decides the battle in its opening";
  // About 4.02 s have passed at the first check and 5.52 s at the second, so the opening must end
  // in between.
  world.Step(1.5f);
  EXPECT_TRUE(screens[0]->activeSelf());

  screens[0]->SetActive(false);
  // An enemy object keeps the field from counting as won while the player's side dies.
  battle->Enemies.emplace_back(world.CreateObject("Holdout"));
  Kill(*battle->Companions[0]);
  world.Step(0.1f);
  EXPECT_FALSE(screens[1]->activeSelf()) << "the hero fights on alone";
  hero->PlayerDead();
  world.Step(0.1f);
  EXPECT_TRUE(screens[1]->activeSelf());
  battle->OnBattleDefeat();
  EXPECT_TRUE(ArmyManager::soldiers.empty());
  EXPECT_FALSE(ArmyManager::isVictory);
}

TEST_F(BattleScene, VictoryLootDrawsThreeToFiveRowsButNoMoreThanThereAreAndSkipsEmptyOnes) {
  ItemData* cloth = ItemData::Get("cloth") ? ItemData::Get("cloth")
                                           : content.Load<ItemData>("Data_en/items/cloth");
  ASSERT_TRUE(cloth);
  battle->city = &city;
  city.loot_items = {{cloth, 1}, {nullptr, 1}};
  for (int round = 0; round < 20; ++round) {
    ArmyManager::loots.clear();
    battle->OnBattleVictory();
    const int* got = ArmyManager::loots.Find(cloth);
    EXPECT_LE(ArmyManager::loots.size(), 1u) << "a row without an item gives nothing";
    if (got) {
      EXPECT_LE(*got, 24) << "two rows give at most two draws";
    }
  }
  // With ten equal rows every draw gives 5 to 12 cloth, so three to five draws stay between 15 and
  // 60; the rounds repeat because the draw is random.
  city.loot_items.assign(10, {cloth, 1});
  for (int round = 0; round < 20; ++round) {
    ArmyManager::loots.clear();
    battle->OnBattleVictory();
    ASSERT_TRUE(ArmyManager::loots.Find(cloth));
    EXPECT_GE(*ArmyManager::loots.Find(cloth), 3 * 5);
    EXPECT_LE(*ArmyManager::loots.Find(cloth), 5 * 12);
  }
  EXPECT_TRUE(ArmyManager::isVictory);
}

TEST_F(BattleScene, AKindWithoutATemplateSpawnsNobodyAndCountsNothing) {
  SoldierItemData empty;
  // Stays null because no soldier is made to take a state from, although three are asked for.
  SoldierState* state = nullptr;
  const auto spawned = battle->InitSoldiers(&empty, Teams::Team1(), 3, 0, state);
  EXPECT_TRUE(spawned.empty());
  EXPECT_TRUE(battle->Companions.empty());
  EXPECT_EQ(state, nullptr);
}

}  // namespace
}  // namespace Vessaro
