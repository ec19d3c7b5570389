#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/battle/feeds.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "engine/actors/animal.h"
#include "engine/actors/channels.h"
#include "engine/actors/damage.h"
#include "engine/widgets/label.h"
#include "play_driver.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"

namespace Vessaro::Play {
namespace {

/// A colony of Baghdad with an army of fifteen in its barracks: its own garrison and recruits of
/// two kinds.
void RaiseArmy(PlayDriver& play, const char* first = "spearman", const char* second = "archer") {
  play.Seconds(1);
  play.ReadOpening();
  SoldierManager* soldiers = SoldierManager::Get();
  ASSERT_NE(soldiers, nullptr);
  // Whatever the colony's own garrison, the army marches out fifteen strong.
  const int garrison = Soldier::CountPopulation();
  soldiers->CreateAllSoldier(ItemData::Get(first), 11 - garrison);
  soldiers->CreateAllSoldier(ItemData::Get(second), 4);
  play.Seconds(0.5f);
  ASSERT_EQ(Soldier::CountPopulation(), 15);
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
  RaiseArmy(play);
  CityData* kufa = CityData::Get("kufa");
  ASSERT_TRUE(kufa);
  ASSERT_EQ(MapManager::GetCityDefence(kufa), 45);
  const int favour = MapManager::GetCityRelationship(kufa);

  ASSERT_TRUE(play.MarchOn("kufa", "Raid"));
  EXPECT_EQ(MapManager::GetCityRelationship(kufa), favour - 5);
  EXPECT_FALSE(MapManager::IsWaring(ArmyManager::originCity, kufa));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Companions"), "15");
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
  ASSERT_TRUE(play.ComeHome());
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
  CityData* hama = CityData::Get("hama");
  ASSERT_TRUE(hama);
  const int defence = MapManager::GetCityDefence(hama);

  ASSERT_TRUE(play.MarchOn("hama", "Raid"));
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
  ASSERT_TRUE(play.ComeHome());
  EXPECT_EQ(MapManager::GetCityDefence(hama), defence - 1);
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
  EXPECT_FALSE(ArmyManager::loots.empty());
}

// The colony's quests go to war and come back: the first task, set by the opening, is still
// the one the list shows once the army is home from a won raid.
TEST(BattlePlay, TheColonysQuestsAreStillActiveWhenTheArmyComesHome) {
  SaveData::Unload();
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", "Bagdad"));
  RaiseArmy(play, "lancer", "swordsman");
  QuestData* shelter = QuestData::Get("q01_shelter");
  ASSERT_TRUE(shelter);
  ASSERT_TRUE(shelter->IsActive());
  ASSERT_EQ(QuestData::GetAllActive(), std::vector<QuestData*>{shelter});

  ASSERT_TRUE(play.MarchOn("hama", "Raid"));
  for (int i = 0; i < 240 && !play.Find("BattleCanvas/Victory"); ++i) play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  ASSERT_TRUE(play.ComeHome());
  play.Seconds(1.5f);
  shelter = QuestData::Get("q01_shelter");
  ASSERT_TRUE(shelter) << "the colony has its quest manager again";
  EXPECT_TRUE(shelter->IsActive());
  EXPECT_EQ(QuestData::GetAllActive(), std::vector<QuestData*>{shelter});
  bool shown = false;
  for (int line = 0; line < 6; ++line)
    shown = shown || play.Text("Line" + std::to_string(line) + "/QuestText") == "Build a house.";
  EXPECT_TRUE(shown) << "the list shows the task again";
}

/// What the bottom-left list shows, with the colour each message was shown in.
struct Shown {
  std::vector<std::pair<std::string, Engine::Colour>> lines;
  bool Has(const std::string& text, const Engine::Colour& colour) const {
    for (const auto& [line, shown] : lines) {
      if (line == text && glm::distance(glm::vec4(shown.r, shown.g, shown.b, shown.a),
                                        glm::vec4(colour.r, colour.g, colour.b, colour.a)) < 1e-3f)
        return true;
    }
    return false;
  }
};

// The conquest of Kufa, defence 45 in three rows: war is declared and each row comes in full.
// The hero's orders are announced in cyan and a hit on him in red; when the garrison falls, the
// city passes to Baghdad and its defence to nothing.
TEST(BattlePlay, AConquestIsWarItsOrdersAndHitsAreShownAndItsVictoryTakesTheCity) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  RaiseArmy(play, "lancer", "swordsman");
  CityData* kufa = CityData::Get("kufa");
  ASSERT_TRUE(kufa);
  ASSERT_EQ(MapManager::GetCityDefence(kufa), 45);
  MapManager::SetCityOwner(kufa, "mosul");  // a rival's, for the owner line to change
  const int favour = MapManager::GetCityRelationship(kufa);

  ASSERT_TRUE(play.MarchOn("kufa", "Attack"));
  EXPECT_EQ(MapManager::GetCityRelationship(kufa), favour - 10);
  EXPECT_TRUE(MapManager::IsWaring(ArmyManager::originCity, kufa));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Companions"), "15");
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Enemies"), "135") << "45 to each of three rows";

  LeftBottomMessages* list = LeftBottomMessages::Instance();
  ASSERT_NE(list, nullptr);
  Shown shown;
  auto record = [&] {
    for (const auto& row : list->TextArray) {
      if (Engine::Label* label = row.Get()) shown.lines.emplace_back(label->text(), label->colour);
    }
  };
  const Engine::Colour cyan{0, 1, 1, 1}, red{1, 0, 0, 1};
  play.Press(Engine::Key::Digit0);  // everyone listens
  play.Frames(2);
  play.Press(Engine::Key::Digit7);  // the third shape
  play.Frames(2);
  record();
  EXPECT_TRUE(shown.Has("Everyone! Wedge Formation", cyan));
  play.Press(Engine::Key::Digit3);  // the cavalry alone
  play.Frames(2);
  play.Press(Engine::Key::F4);  // follow the hero
  play.Frames(2);
  record();
  EXPECT_TRUE(shown.Has("Cavalry: Follow Me", cyan));

  Engine::SceneObject* hero = play.Find("Hero/Player001");
  ASSERT_NE(hero, nullptr);
  auto* receiver = hero->GetComponent<Engine::Actors::DamageReceiver>();
  ASSERT_NE(receiver, nullptr);
  BattleManager* battle = BattleManager::Instance();
  ASSERT_NE(battle, nullptr);
  ASSERT_FALSE(battle->Enemies.empty());
  // A blow from nowhere on the standing hero, then one from a charging defender: the relative
  // speed adds a twentieth of the damage per metre a second.
  Engine::Actors::Hit hit;
  hit.value = 12.7f;
  hit.pure = true;
  ASSERT_TRUE(receiver->ReceiveDamage(hit));
  record();
  EXPECT_TRUE(shown.Has("Receive 12 Damage!", red));
  EXPECT_TRUE(shown.Has("Relative velocity: 0.0", red)) << "the hero stands";
  hit.attacker = battle->Enemies.front().Get();
  shown.lines.clear();
  ASSERT_TRUE(receiver->ReceiveDamage(hit));
  record();
  // The rows still hold the first hit's pair; the second's are the larger.
  float speed = -1;
  int damage = -1;
  for (const auto& [line, colour] : shown.lines) {
    float read_speed = -1;
    int read_damage = -1;
    if (std::sscanf(line.c_str(), "Relative velocity: %f", &read_speed) == 1)
      speed = std::max(speed, read_speed);
    if (std::sscanf(line.c_str(), "Receive %d Damage!", &read_damage) == 1)
      damage = std::max(damage, read_damage);
  }
  ASSERT_GT(speed, 0.5f) << "the defenders charge";
  EXPECT_NEAR(damage, 12.7f * (1 + 0.05f * speed), 1.1f);

  // The garrison falls.
  for (const auto& enemy : std::vector(battle->Enemies)) {
    if (auto* animal = enemy ? enemy->GetComponent<Engine::Actors::AnimalController>() : nullptr)
      animal->ActivateState(Engine::Actors::StateId::Death);
  }
  for (int i = 0; i < 40 && !play.Find("BattleCanvas/Victory"); ++i) play.Seconds(0.25f);
  ASSERT_NE(play.Find("BattleCanvas/Victory"), nullptr);
  const int survivors = static_cast<int>(battle->Companions.size());
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  ASSERT_TRUE(play.ComeHome());
  EXPECT_EQ(MapManager::GetCityOwner(kufa), MapManager::GetCityOwner(ArmyManager::originCity));
  EXPECT_EQ(MapManager::GetCityDefence(kufa), 0) << "taken, not just weakened";
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
}

// A defeat needs the hero down as well as the army; its return brings nobody home.
TEST(BattlePlay, ADefeatNeedsTheHeroDeadAndReturnsNobody) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  RaiseArmy(play);
  CityData* kufa = CityData::Get("kufa");
  ASSERT_TRUE(kufa);
  ASSERT_TRUE(play.MarchOn("kufa", "Raid"));
  play.Seconds(0.5f);
  BattleManager* battle = BattleManager::Instance();
  ASSERT_NE(battle, nullptr);
  for (const auto& soldier : std::vector(battle->Companions)) {
    if (auto* animal =
            soldier ? soldier->GetComponent<Engine::Actors::AnimalController>() : nullptr)
      animal->ActivateState(Engine::Actors::StateId::Death);
  }
  play.Seconds(6);
  EXPECT_EQ(play.Find("BattleCanvas/Defeat"), nullptr) << "the hero fights on alone";
  Engine::SceneObject* hero = play.Find("Hero/Player001");
  ASSERT_NE(hero, nullptr);
  hero->GetComponent<Engine::Actors::AnimalController>()->ActivateState(
      Engine::Actors::StateId::Death);
  for (int i = 0; i < 20 && !play.Find("BattleCanvas/Defeat"); ++i) play.Seconds(0.25f);
  ASSERT_NE(play.Find("BattleCanvas/Defeat"), nullptr);
  ASSERT_TRUE(play.Click("BattleCanvas/Defeat/Panel/Return"));
  ASSERT_TRUE(play.ComeHome());
  EXPECT_EQ(Soldier::CountPopulation(), 0);
  EXPECT_EQ(MapManager::GetCityDefence(kufa), 45) << "a defeat leaves the city as it was";
}

}  // namespace
}  // namespace Vessaro::Play
