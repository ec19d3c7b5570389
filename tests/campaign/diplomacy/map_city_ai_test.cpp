/*
 * Runs the daily behaviour of computer cities against an in-memory game and checks what it leaves
 * in the city records, the stock, the message feed and the queue of events. A day cools and
 * repairs cities, collects tribute, and lets cities act by drawing a partner from the city list
 * and then rolling 0 to 99. Those draws come from one shared random source, so a test seeds it
 * just before the call to fix the outcome. City order matters as well: the home city is created
 * first and holds index 0, and a drawn index refers to a place in that list.
 */
#include "campaign/diplomacy/map_city_ai.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/city_fixture.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_records.h"
#include "engine/math/random.h"
#include "engine/platform/language.h"
#include "engine/scene/scene.h"
#include "ui/hud/message_panel.h"
#include "world/inventory/inventory.h"

namespace Vessaro {
namespace {

using Texts = std::vector<std::string>;

/// A colony of Baghdad with its stock, feed and diplomacy, and a record of the events queued.
class DiplomacyTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    Engine::SetCurrentLanguage("en");
    // Must be the first city created, because the seeded draws below count on the home city being
    // index 0.
    home = City("bagdad");
    ArmyManager::SetOriginCity(home);
    SaveData::Get()->start_city_id = "bagdad";
    dates.id = "dates";
    dates.title = "Dates";
    dates.optionTitle = {std::string("椰枣")};

    feed = world.CreateObject("Feed")->AddComponent<MessagePanel>();
    // Room for 100 messages, so that none is pushed out before a test counts them.
    feed->message_lists_max = 100;
    stock = world.CreateObject("Stock")->AddComponent<Inventory>();
    ai = world.CreateObject("Map")->AddComponent<MapCityAi>();
    MapCityAi::trigger_event = [this](const std::string& id) { queued.push_back(id); };
  }
  void TearDown() override {
    // The callback is static and captures this fixture, so it has to be dropped before the fixture
    // is destroyed.
    MapCityAi::trigger_event = nullptr;
    Engine::SetCurrentLanguage("en");
    CityTest::TearDown();
  }

  Texts Posted() const {
    Texts texts;
    // The feed's entries and their strings are read by the same index, and an entry without a
    // string is skipped.
    for (std::size_t i = 0; i < feed->datas.size(); ++i) {
      if (feed->string_datas[i]) texts.push_back(*feed->string_datas[i]);
    }
    return texts;
  }

  /// Seeds the shared random source so that its next draws pass the test.
  static void SeedWhere(const std::function<bool(Engine::Random&)>& wanted) {
    // A generator with the same seed repeats the same draws, so a probe can be tried first and the
    // shared source seeded with the first match. The predicate must draw with the same ranges in
    // the same order as the code under test, otherwise the match means nothing.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
      Engine::Random probe(seed);
      if (wanted(probe)) {
        Engine::Random::Shared().Seed(seed);
        return;
      }
    }
    FAIL() << "no seed gives those draws";
  }
  /// A partner draw that picks clist[partner], then a roll in [low, high).
  static void SeedAction(int cities, int partner, int low, int high) {
    SeedWhere([=](Engine::Random& r) {
      // The partner is drawn before the roll. A wrong partner rejects the seed at once.
      if (r.Range(0, cities) != partner) return false;
      const int roll = r.Range(0, 100);
      return roll >= low && roll < high;
    });
  }
  /// A partner draw that ends the action: the city itself or the home city.
  static void SeedNoAction(int cities, const std::vector<int>& idle) {
    SeedWhere([=](Engine::Random& r) {
      // One draw is enough here, since an idle partner ends the action before any roll.
      int drawn = r.Range(0, cities);
      return std::find(idle.begin(), idle.end(), drawn) != idle.end();
    });
  }

  Engine::World world;
  CityData* home = nullptr;
  ItemData dates;
  MessagePanel* feed = nullptr;
  Inventory* stock = nullptr;
  MapCityAi* ai = nullptr;
  Texts queued;
};

TEST_F(DiplomacyTest, QuietDayCoolsWarmCitiesAndRepairsWeakOnes) {
  CityData* acre = City("acre");
  CityData* hama = City("hama", 49);
  // 41 and 40 sit on either side of the cooling limit: 41 loses a point and 40 is left alone.
  MapManager::Record(acre).relationshipWithPlayer = 41;
  MapManager::Record(acre).defence = 49;
  MapManager::Record(hama).relationshipWithPlayer = 40;
  MapManager::Record(hama).defence = 49;
  MapManager::Record(home).defence = 30;
  MapManager::Record(acre).CityDailySpendingLimit = 12;
  MapManager::Record(home).CityDailySpendingLimit = 12;
  // Acre (index 1) draws itself, Hama (index 2) draws the home city (index 0).
  SeedWhere([](Engine::Random& r) { return r.Range(0, 3) == 1 && r.Range(0, 3) == 0; });
  ai->AutoUpdateCityStats();

  EXPECT_EQ(MapManager::GetCityRelationship(acre), 40);
  EXPECT_EQ(MapManager::GetCityRelationship(hama), 40);
  EXPECT_EQ(MapManager::GetCityDefence(acre), 51) << "repaired by the day and by its own action";
  EXPECT_EQ(MapManager::GetCityDefence(hama), 50) << "repair reaches 50 above a lower full defence";
  EXPECT_EQ(MapManager::GetCityDefence(home), 31) << "the home city takes no action";
  EXPECT_EQ(MapManager::Record(acre).CityDailySpendingLimit, 3500);
  EXPECT_EQ(MapManager::Record(home).CityDailySpendingLimit, 12) << "the bazaar refills it";
  EXPECT_TRUE(Posted().empty());
}

TEST_F(DiplomacyTest, TributaryPaysDailyUntilItRebelsOnce) {
  CityData* kufa = City("kufa", 100, "bagdad");
  kufa->loot_items = {{&dates, 7}};
  MapManager::Record(kufa).relationshipWithPlayer = 100;
  // Home is 0 and kufa is 1, so both possible draws are idle and no rolled event can add messages
  // of its own.
  SeedNoAction(2, {0, 1});
  ai->AutoUpdateCityStats();
  // From 100 the day takes two points, one more than acre lost at 41 in the quiet day.
  EXPECT_EQ(MapManager::GetCityRelationship(kufa), 98);
  EXPECT_EQ(stock->CountItem(&dates), 7);
  EXPECT_EQ(Posted(), Texts{"kufa paid tribute to you with 7 Dates"});

  // One point above the lowest relationship. The day still collects tribute first, then the
  // rebellion and the declaration of war follow, in the order of the messages expected below.
  MapManager::Record(kufa).relationshipWithPlayer = -99;
  SeedNoAction(2, {0, 1});
  ai->AutoUpdateCityStats();
  // A rebel city belongs to itself again: its owner becomes its own id.
  EXPECT_EQ(MapManager::GetCityOwner(kufa), "kufa");
  EXPECT_EQ(Posted(),
            (Texts{"kufa paid tribute to you with 7 Dates", "kufa paid tribute to you with 7 Dates",
                   "kufa has rebelled!", "kufa has declared war on you!"}));
  EXPECT_EQ(queued, Texts{"rebel"});

  SeedNoAction(2, {0, 1});
  ai->AutoUpdateCityStats();
  // 14 is two payments of 7, from the first two days. The third adds nothing.
  EXPECT_EQ(stock->CountItem(&dates), 14) << "a city that rebelled pays no more";
  EXPECT_EQ(Posted().back(), "kufa is attacking your city!") << "and does not rebel again";
  EXPECT_EQ(Posted().size(), 5u);
}

TEST_F(DiplomacyTest, RunsOnEveryNewDayOfTheGame) {
  auto* game = world.CreateObject("Game")->AddComponent<TheGame>();
  CityData* kufa = City("kufa", 100, "bagdad");
  kufa->loot_items = {{&dates, 2}};
  world.Step(0.1f);
  game->onNewDay.Raise();
  game->onNewDay.Raise();
  // Two new days at 2 dates each make 4. No seed is needed, because with two cities each partner
  // draw is idle.
  EXPECT_EQ(stock->CountItem(&dates), 4);
}

TEST_F(DiplomacyTest, TributeSpeaksChineseAndSkipsRowsWithNothingToPay) {
  Engine::SetCurrentLanguage("zh");
  CityData* kufa = City("kufa", 100, "bagdad");
  CityData* basra = City("basra", 100, "bagdad");
  kufa->loot_items = {{&dates, 3}};
  // A loot row without an item has nothing to pay, so basra posts no message and its relationship
  // stays at 0.
  basra->loot_items = {{nullptr, 5}};
  City("homs", 100, "bagdad");  // lists no loot at all
  ai->PayTribute(kufa);
  ai->PayTribute(basra);
  ai->PayTribute(CityData::Get("homs"));
  // The Chinese text is built from optionTitle, for the city as well as for the goods, where the
  // English one uses title.
  EXPECT_EQ(Posted(), Texts{"kufa城向您进贡了3个椰枣"});
  EXPECT_EQ(stock->CountItem(&dates), 3);
  EXPECT_EQ(MapManager::GetCityRelationship(basra), 0);
}

TEST_F(DiplomacyTest, HatredDeclaresWarOnceAndThenAttacksDaily) {
  CityData* acre = City("acre");
  // At -50 the city is hostile enough to declare war on the home city by itself, without a roll.
  MapManager::Record(acre).relationshipWithPlayer = -50;
  SeedNoAction(2, {0, 1});
  ai->CityAiAction(acre);
  EXPECT_TRUE(MapManager::IsWaring(home, acre));
  EXPECT_EQ(MapManager::GetCityDefence(acre), 100) << "the home city's war costs no defence";
  EXPECT_EQ(Posted(), Texts{"acre has declared war on you!"});
  EXPECT_TRUE(queued.empty());

  // War is already on record now, so the same hatred leads to an attack instead of another
  // declaration. The attack queues the event, which the declaration did not.
  SeedNoAction(2, {0, 1});
  ai->CityAiAction(acre);
  EXPECT_EQ(Posted().back(), "acre is attacking your city!");
  EXPECT_EQ(Posted().size(), 2u) << "no second declaration";
  EXPECT_EQ(queued, Texts{"rebel"});
}

TEST_F(DiplomacyTest, RollsBetweenComputerCities) {
  // One row per outcome: the roll must fall in [low, high), before prepares the relations, after
  // checks them, and message is the single text expected in the feed.
  struct Case {
    const char* name;
    int low, high;
    std::function<void(CityData*, CityData*)> before;
    std::function<bool(CityData*, CityData*)> after;
    const char* message;  // empty: none
  };
  // The outcome depends on the relations as well as the roll. A roll of 12 lies in the range that
  // breaks an alliance, but for a pair that is at war and not allied it brings a ceasefire.
  const std::vector<Case> cases = {
      {"ally", 0, 5, nullptr, [](CityData* a, CityData* b) { return MapManager::IsAlly(a, b); },
       "a has formed an alliance with b"},
      {"war", 5, 10, nullptr, [](CityData* a, CityData* b) { return MapManager::IsWaring(a, b); },
       "a is at war with b"},
      {"break", 10, 15, [](CityData* a, CityData* b) { MapManager::AddAlly(a, b); },
       [](CityData* a, CityData* b) { return !MapManager::IsAlly(a, b); },
       "a's alliance with b has broken down"},
      {"ceasefire on 12 when not allied", 12, 13,
       [](CityData* a, CityData* b) { MapManager::AddWar(a, b); },
       [](CityData* a, CityData* b) { return !MapManager::IsWaring(a, b); },
       "a and b have declared a ceasefire"},
      {"17 at peace", 17, 18, nullptr,
       [](CityData* a, CityData* b) {
         // With no war to end, a roll of 17 changes nothing and posts nothing.
         return !MapManager::IsWaring(a, b) && !MapManager::IsAlly(a, b);
       },
       ""},
      {"worse", 40, 45, nullptr,
       [](CityData* a, CityData*) { return MapManager::GetCityRelationship(a) == -5; },
       "The relationship between a and you has deteriorated!"},
      {"better", 45, 50, nullptr,
       [](CityData* a, CityData*) { return MapManager::GetCityRelationship(a) == 5; },
       "The relationship between a and you has improved!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game drops the relations left by the previous row. The start city is part of the save,
    // so it is set again.
    SaveData::NewGame("roll");
    SaveData::Get()->start_city_id = "bagdad";
    feed->datas.clear();
    feed->message_lists_count = 0;
    // The city list outlives the new game, so a and b are reused. Adding them again would lengthen
    // the list and shift the odds of the partner draw.
    CityData* a = CityData::Get("a") ? CityData::Get("a") : City("a");
    CityData* b = CityData::Get("b") ? CityData::Get("b") : City("b");
    if (c.before) c.before(a, b);
    // Three cities, home 0, a 1 and b 2, so partner 2 is b.
    SeedAction(3, 2, c.low, c.high);
    ai->CityAiAction(a);
    EXPECT_TRUE(c.after(a, b));
    EXPECT_EQ(Posted(), std::string(c.message).empty() ? Texts{} : Texts{c.message});
  }
}

}  // namespace
}  // namespace Vessaro
