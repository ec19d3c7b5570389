#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/attribute_type.h"
#include "core/save/save_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "units/colonists/colonist.h"
#include "units/enemies/enemy.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

// How a colony fares over days of play: who lives, what is left in the stock and on which day
// the colony was lost. The players here answer the story when it stops the clock and do little
// else, so the days show what the content alone does to a colony. VESSARO_BALANCE_DAYS plays
// that many days in every mode instead and prints a line a day.

constexpr float kSpeed = 4;
constexpr float kFrameTime = 0.1f;
constexpr int kDrawEvery = 600;
constexpr int kLookEvery = 300;

/// One morning's count.
struct Census {
  int day = 0;
  int people = 0;
  int soldiers = 0;
  int food = 0;
  int water = 0;
  float hunger = 0;
  float health = 0;
};

Census Count() {
  Census census;
  census.day = SaveData::Get()->day;
  int counted = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (colonist->IsDead()) continue;
    ++census.people;
    if (auto* needs = colonist->GetAttributes()) {
      census.hunger += needs->GetAttributeValue(AttributeType::Hunger);
      census.health += needs->GetAttributeValue(AttributeType::Health);
      ++counted;
    }
  }
  if (counted > 0) {
    census.hunger /= static_cast<float>(counted);
    census.health /= static_cast<float>(counted);
  }
  for (Soldier* soldier : Soldier::GetAll().Snapshot()) {
    if (!soldier->IsDead()) ++census.soldiers;
  }
  if (Inventory* stock = Inventory::GetGlobal()) {
    census.food = stock->CountItemGroup(GroupData::GetGroupData("food"));
    census.water = stock->CountItem(ItemData::Get("food_water"));
  }
  return census;
}

/// The days of one game, and the day nobody was left (0 while someone lives).
struct Chronicle {
  std::vector<Census> mornings;
  int lost_on = 0;

  int PeopleOn(int day) const {
    for (const Census& census : mornings) {
      if (census.day == day) return census.people;
    }
    return 0;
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
  for (int frame = 0; SaveData::Get()->day <= last_day; ++frame) {
    play.app().Frame(kFrameTime, frame % kDrawEvery == 0);
    if (frame % 10 != 0) continue;
    if (TheGame::Get()->paused_gameplay) play.AnswerStory(random());
    // The player looks around now and then: a colony left with nobody at the controls for a
    // minute loses its needs much faster, and that is not what these days measure.
    if (frame % kLookEvery == 0) play.Press(frame % (2 * kLookEvery) == 0 ? Engine::Key::Q : Engine::Key::E);
    if (SaveData::Get()->day != chronicle.mornings.back().day) {
      chronicle.mornings.push_back(Count());
      const Census& today = chronicle.mornings.back();
      if (std::getenv("VESSARO_BALANCE_DAYS"))
        std::fprintf(stderr,
                     "balance day %d: %d people (hunger %.0f, health %.0f), %d soldiers, "
                     "food %d, water %d\n",
                     today.day, today.people, today.hunger, today.health, today.soldiers,
                     today.food, today.water);
      if (each_morning) each_morning(today);
      TheGame::Get()->SetGameSpeedMultiplier(kSpeed);
    }
    if (std::getenv("VESSARO_BALANCE_DAYS") && frame % 20 == 0) {
      static std::map<std::string, bool> alive;
      auto report = [&](const std::string& uid, const glm::vec3& at) {
        float nearest = 1e9f; std::string who;
        for (Enemy* enemy : Enemy::GetAll().Snapshot()) { if (enemy->IsDead()) continue; float d = glm::distance(enemy->object().transform().position(), at); if (d < nearest) { nearest = d; who = enemy->object().name(); } }
        std::fprintf(stderr, "death hour %.1f: %s at (%.0f, %.0f), nearest enemy %s at %.0f\n", SaveData::Get()->GetTotalTime(), uid.c_str(), at.x, at.z, who.c_str(), nearest);
      };
      for (Colonist* c : Colonist::GetAll().Snapshot()) { bool& was = alive.try_emplace(c->UID(), true).first->second; if (was && c->IsDead()) report(c->UID(), c->object().transform().position()); was = !c->IsDead(); }
      for (Soldier* c : Soldier::GetAll().Snapshot()) { bool& was = alive.try_emplace(c->UID(), true).first->second; if (was && c->IsDead()) report(c->UID(), c->object().transform().position()); was = !c->IsDead(); }
    }
    if (Count().people == 0) {
      chronicle.lost_on = SaveData::Get()->day;
      break;
    }
  }
  return chronicle;
}

int AskedDays() {
  const char* asked = std::getenv("VESSARO_BALANCE_DAYS");
  return asked && *asked ? std::atoi(asked) : 0;
}

class Measure : public ::testing::TestWithParam<const char*> {};

TEST_P(Measure, IdleColonyDayByDay) {
  const int days = AskedDays();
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
