#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/attribute_type.h"
#include "core/save/save_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "narrative/events/event_trigger.h"
#include "play_driver.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/enemies/enemy.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"

namespace Vessaro::Play {
namespace {

// How a colony fares over days of play: who lives, what is left in the stock and on which day
// the colony was lost. The players here answer the story when it stops the clock and look around
// now and then, and give few orders or none, so that the days show what the content does to a
// colony. The fifty days of tower defence take minutes and run when VESSARO_LONG_PLAY is set;
// VESSARO_BALANCE_DAYS plays that many days of an idle colony in every mode and prints a line a
// day, for tuning.

constexpr float kSpeed = 4;
constexpr float kFrameTime = 0.1f;
constexpr int kDrawEvery = 600;
constexpr int kLookEvery = 300;
constexpr int kLastWaveDay = 50;

/// One morning's count.
struct Census {
  int day = 0;
  int people = 0;
  int soldiers = 0;
  int food = 0;
  float hunger = 0;
  float health = 0;
  int towers = 0;
};

int CountBuilt(std::string_view id) {
  int built = 0;
  for (Construction* building : Construction::GetAll().Snapshot()) {
    const SaveConstructionData* record = building->SData();
    if (building->data && building->data->id == id && record && record->built) ++built;
  }
  return built;
}

Census Count() {
  Census census;
  census.day = SaveData::Get()->day;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (colonist->IsDead()) continue;
    ++census.people;
    if (auto* needs = colonist->GetAttributes()) {
      census.hunger += needs->GetAttributeValue(AttributeType::Hunger);
      census.health += needs->GetAttributeValue(AttributeType::Health);
    }
  }
  if (census.people > 0) {
    census.hunger /= static_cast<float>(census.people);
    census.health /= static_cast<float>(census.people);
  }
  for (Soldier* soldier : Soldier::GetAll().Snapshot()) {
    if (!soldier->IsDead()) ++census.soldiers;
  }
  if (Inventory* stock = Inventory::GetGlobal())
    census.food = stock->CountItemGroup(GroupData::GetGroupData("food"));
  census.towers = CountBuilt("tower");
  return census;
}

/// The mornings of one game, and the day nobody was left (0 while someone lives).
struct Chronicle {
  std::vector<Census> mornings;
  int lost_on = 0;

  std::string Table() const {
    std::string table;
    for (const Census& c : mornings) {
      table += "  day " + std::to_string(c.day) + ": " + std::to_string(c.people) +
               " people (hunger " + std::to_string(static_cast<int>(c.hunger)) + ", health " +
               std::to_string(static_cast<int>(c.health)) + "), " + std::to_string(c.soldiers) +
               " soldiers, " + std::to_string(c.food) + " food, " + std::to_string(c.towers) +
               " towers\n";
    }
    return table;
  }
};

/// Plays until the morning after `last_day` or until the colony is lost, answering the story
/// with the seed's choices; `each_morning` is what the player does at dawn.
Chronicle PlayDays(PlayDriver& play, int last_day, unsigned seed,
                   const std::function<void(const Census&)>& each_morning = {}) {
  std::mt19937 random(seed);
  Chronicle chronicle;
  chronicle.mornings.push_back(Count());
  TheGame::Get()->SetGameSpeedMultiplier(kSpeed);
  for (int frame = 1; SaveData::Get()->day <= last_day; ++frame) {
    play.app().Frame(kFrameTime, frame % kDrawEvery == 0);
    // The player looks around now and then: a colony left with nobody at the controls for a
    // minute loses its needs much faster, and that is not what these days measure.
    if (frame % kLookEvery == 0)
      play.Press(frame % (2 * kLookEvery) == 0 ? Engine::Key::Q : Engine::Key::E);
    if (frame % 10 != 0) continue;
    if (TheGame::Get()->paused_gameplay) play.AnswerStory(random());
    if (SaveData::Get()->day != chronicle.mornings.back().day) {
      chronicle.mornings.push_back(Count());
      if (std::getenv("VESSARO_BALANCE_DAYS"))
        std::fprintf(stderr, "balance%s", Chronicle{{chronicle.mornings.back()}}.Table().c_str());
      if (each_morning) each_morning(chronicle.mornings.back());
      TheGame::Get()->SetGameSpeedMultiplier(kSpeed);
    }
    if (Count().people == 0) {
      chronicle.lost_on = SaveData::Get()->day;
      break;
    }
  }
  if (chronicle.lost_on == 0 && SaveData::Get()->day != chronicle.mornings.back().day)
    chronicle.mornings.push_back(Count());
  return chronicle;
}

/// Stands in for the farms, wells and storehouses of a colony whose player feeds it: each
/// morning the stock gets what such a colony brings in, its garrison's water and grain included,
/// so that what is measured is the defence alone.
void BringInTheHarvest(const Census&) {
  Inventory* stock = Inventory::GetGlobal();
  stock->AddItem(ItemData::Get("bread"), 15);
  stock->AddItem(ItemData::Get("food_water"), 150);
  stock->AddItem(ItemData::Get("wheat"), 10);
}

/// Places buildings of one kind through the placement ghost at the spots, with the goods they
/// cost; the colonists build them.
void Raise(PlayDriver& play, const char* id, const std::vector<glm::vec3>& spots) {
  ConstructionData* data = ConstructionData::Get(id);
  ASSERT_NE(data, nullptr);
  Inventory* stock = Inventory::GetGlobal();
  const int count = static_cast<int>(spots.size());
  for (const ItemSet& cost : data->craft_items) stock->AddItem(cost.item, cost.quantity * count);
  for (const glm::vec3& wanted : spots) {
    TheCamera::Get()->MoveToTarget(wanted);
    play.Seconds(1);
    Construction* ghost = Construction::CreateBuildMode(data);
    ASSERT_NE(ghost, nullptr);
    // As a player would, the pointer moves about the spot until the ghost shows it fits.
    std::optional<glm::vec2> fits;
    for (float reach = 0; reach <= 8 && !fits; reach += 2) {
      for (const glm::vec3 step : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                   glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        const std::optional<glm::vec2> at = play.PointerOn(wanted + reach * step);
        if (!at) continue;
        play.PointTo(*at);
        play.Frames(3);
        if (ghost->GetBuildable()->CheckIfCanBuild()) {
          fits = at;
          break;
        }
      }
    }
    ASSERT_TRUE(fits) << "a " << id << " fits near (" << wanted.x << ", " << wanted.z << ")";
    ASSERT_TRUE(play.ClickAt(fits->x, fits->y));
    ASSERT_FALSE(ghost->GetBuildable()->IsBuilding());
  }
}

// Nobody gives an order: the stores run low, then out, and the people weaken, but the colony
// sees its third day out. Before, the garrison ate the whole stock on the first night and the
// old men walked out to fight the raiders in their camp.
TEST(BalancePlay, AnIdleColonyLivesThroughItsFirstThreeDays) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", "Bagdad"));
  const Census first = Count();
  const Chronicle chronicle = PlayDays(play, 3, 1);
  ASSERT_EQ(chronicle.lost_on, 0) << chronicle.Table();
  const Census& fourth = chronicle.mornings.back();
  EXPECT_EQ(fourth.day, 4);
  EXPECT_GE(fourth.people, first.people - 1) << chronicle.Table();
  EXPECT_LT(fourth.food, first.food / 4) << "an idle colony eats through its stores\n"
                                         << chronicle.Table();
}

int CountWater() { return Inventory::GetGlobal()->CountItem(ItemData::Get("food_water")); }

// The garrison is paid in water first. Without a well its 300 jars last two nights; a colony
// that digs its well on the first morning, as the story asks, still has water on the fourth,
// and more than it began with.
TEST(BalancePlay, AWellKeepsTheGarrisonInWater) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", "Bagdad"));
  const int water = CountWater();
  Raise(play, "well", {{-8, 0, 4}});
  if (HasFatalFailure()) return;
  const Chronicle chronicle = PlayDays(play, 3, 1);
  EXPECT_EQ(CountBuilt("well"), 1);
  EXPECT_GT(CountWater(), water) << chronicle.Table();
}

// Water stills no hunger: people with nothing to eat leave the garrison's water alone instead of
// swallowing a jar every frame, and eat what the groves of their town give as soon as it comes.
struct Grove {
  const char* city;
  const char* fruit;
};

class HungryPeople : public ::testing::TestWithParam<Grove> {};

TEST_P(HungryPeople, LeaveTheWaterAndEatTheFruitOfTheirGroves) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("Free", GetParam().city));
  Inventory* stock = Inventory::GetGlobal();
  const GroupData* meals = GroupData::GetGroupData("meal");
  ASSERT_NE(meals, nullptr);
  stock->PayItemGroup(meals, stock->CountItemGroup(meals));
  const int water = CountWater();
  ASSERT_GT(water, 0);
  int hungry = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (auto* needs = colonist->GetAttributes()) {
      needs->SetAttribute(AttributeType::Hunger, 5);
      ++hungry;
    }
  }
  ASSERT_GT(hungry, 0);
  play.Seconds(3);
  EXPECT_EQ(CountWater(), water);
  const ItemData* fruit = ItemData::Get(GetParam().fruit);
  ASSERT_NE(fruit, nullptr);
  stock->AddItem(fruit, 40);
  play.Seconds(1);
  EXPECT_LT(stock->CountItem(fruit), 40) << "nobody ate the " << GetParam().fruit;
}

INSTANTIATE_TEST_SUITE_P(Towns, HungryPeople,
                         ::testing::Values(Grove{"Bagdad", "dates"}, Grove{"Damascus", "olives"}),
                         [](const auto& info) { return std::string(info.param.city); });

/// Calls a wave of the tower defence at once and plays, answering the watch, until its raiders
/// stand in their camp; none when they do not come within 20 seconds.
std::vector<Engine::SceneObject*> CallWave(PlayDriver& play) {
  Events::EventTrigger* wave = Events::EventTrigger::Get("enemy_waves");
  if (!wave) return {};
  wave->TriggerImmediately(nullptr);
  std::vector<Engine::SceneObject*> band;
  for (int frame = 0; frame < 600 && band.empty(); ++frame) {
    play.Frames(1);
    if (TheGame::Get()->paused_gameplay) play.AnswerStory(0);
    band = Engine::World::Current()->FindWithTag("WaveRaider");
  }
  return band;
}

// A wave marches on the town from the camp it appears in. Nobody of the colony goes out to meet
// it here, so that its road is its own: before, every raider took a step of his wander the moment
// he appeared, which turned him from the road, and the band roamed the desert by its camp for
// days while no other wave could come.
TEST(BalancePlay, AWaveMarchesOnTheTownSquare) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("TowerDefense", "Bagdad"));
  for (Colonist* colonist : Colonist::GetAll().Snapshot())
    colonist->SData().SetActionEnabled("fight", false);
  for (Soldier* soldier : Soldier::GetAll().Snapshot())
    soldier->SData().SetActionEnabled("soldier_fight", false);
  std::vector<Engine::Handle<Character>> band;
  for (Engine::SceneObject* raider : CallWave(play)) {
    band.emplace_back(raider->GetComponent<Character>());
    // Blind here, so that what brings them is the road and not what they see of the town.
    raider->GetComponent<Enemy>()->detect_range = 1;
  }
  ASSERT_EQ(band.size(), 4u) << "the wave comes";
  // Lighter than the raiders of the camp, and as much the towers' and the people's foes.
  const Destructible* first = band.front()->object().GetComponent<Destructible>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetHP(), 40);
  EXPECT_EQ(first->target_team, AttackTeam::Enemy);
  const glm::vec3 square(0, 0, -8);
  std::vector<float> nearest(band.size(), 1e9f);
  for (int frame = 0; frame < 200; ++frame) {
    play.app().Frame(0.1f, false);
    for (std::size_t i = 0; i < band.size(); ++i) {
      if (!band[i]) continue;
      glm::vec3 at = band[i]->object().transform().position();
      at.y = 0;
      nearest[i] = std::min(nearest[i], glm::distance(at, square));
    }
  }
  // The camp lies some sixty paces west of the square.
  for (float closest : nearest) EXPECT_LT(closest, 27) << "a raider keeps away from the town";
}

// A wave is four raiders until the twenty-fourth day, five from it and six from the
// thirty-second: the towers are tuned against these.
TEST(BalancePlay, AWaveGrowsByOneFromTheFourthWeekAndByOneMoreFromTheFifth) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("TowerDefense", "Bagdad"));
  for (const auto& [day, size] : {std::pair{23, 4u}, {24, 5u}, {32, 6u}}) {
    SaveData::Get()->day = day;
    // The band before goes, so that all that stand are the new one.
    for (Engine::SceneObject* raider : Engine::World::Current()->FindWithTag("WaveRaider"))
      raider->Destroy();
    play.Frames(2);
    EXPECT_EQ(CallWave(play).size(), size) << "on day " << day;
  }
}

bool LongPlay() { return std::getenv("VESSARO_LONG_PLAY") != nullptr; }

// Waves every other day from day 14, one raider larger from the twenty-fourth and again from the
// thirty-second: a fed colony that leaves its defence to the garrison and the people falls before
// the fiftieth day.
TEST(BalancePlay, TowerDefenceWithoutTowersFallsBeforeTheFiftiethDay) {
  if (!LongPlay()) GTEST_SKIP() << "fifty days of play; VESSARO_LONG_PLAY runs them";
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("TowerDefense", "Bagdad"));
  const Chronicle chronicle = PlayDays(play, kLastWaveDay, 2, BringInTheHarvest);
  std::fprintf(stderr, "without towers:\n%s", chronicle.Table().c_str());
  EXPECT_GE(chronicle.lost_on, 14) << "it is the waves that take it\n" << chronicle.Table();
  EXPECT_LT(chronicle.lost_on, kLastWaveDay) << chronicle.Table();
}

// The same colony with three watchtowers placed on the raiders' road, which its people raise at
// their own pace, holds to the end.
TEST(BalancePlay, TowerDefenceWithTowersHoldsToTheFiftiethDay) {
  if (!LongPlay()) GTEST_SKIP() << "fifty days of play; VESSARO_LONG_PLAY runs them";
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("TowerDefense", "Bagdad"));
  // Three watchtowers where the raiders' road meets the town.
  Raise(play, "tower", {{-14, 0, -16}, {-20, 0, 2}, {-4, 0, -24}});
  if (HasFatalFailure()) return;
  const Chronicle chronicle = PlayDays(play, kLastWaveDay, 2, BringInTheHarvest);
  std::fprintf(stderr, "with towers:\n%s", chronicle.Table().c_str());
  ASSERT_GE(chronicle.mornings.size(), 14u);
  EXPECT_GE(chronicle.mornings[13].towers, 2) << "the towers stand before the first wave";
  EXPECT_EQ(chronicle.lost_on, 0) << chronicle.Table();
  EXPECT_GT(chronicle.mornings.back().people, 0);
}

class Measure : public ::testing::TestWithParam<const char*> {};

TEST_P(Measure, IdleColonyDayByDay) {
  const char* asked = std::getenv("VESSARO_BALANCE_DAYS");
  const int days = asked && *asked ? std::atoi(asked) : 0;
  if (days <= 0) GTEST_SKIP() << "VESSARO_BALANCE_DAYS asks for a measure";
  const char* city = std::getenv("VESSARO_BALANCE_CITY");
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame(GetParam(), city && *city ? city : "Bagdad"));
  const Chronicle chronicle = PlayDays(play, days, 1);
  std::fprintf(stderr, "balance %s: lost on day %d\n", GetParam(), chronicle.lost_on);
}

INSTANTIATE_TEST_SUITE_P(Modes, Measure,
                         ::testing::Values("Free", "TowerDefense", "Civilization", "TradeTycoon"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Vessaro::Play
