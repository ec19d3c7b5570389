/*
 * Steps colonists through short stretches of colony time and checks how their needs drift, wear
 * down health, kill and send them to sleep, and how experience turns into a bonus. Each test
 * enters the colony, builds colonists from need definitions of its own and runs a step of zero
 * length before it reads any value. After that it writes needs, experience or orders by hand;
 * drift, warnings and deaths are then looked for after a further step, not at the moment of the
 * write. The tests with sleep actions also fill the shared action list and empty it at the end.
 */
#include "units/needs/colonist_attribute.h"

#include <utility>
#include <vector>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "units/actions/actions.h"
#include "units/colonists/colonist_scene.h"

namespace Vessaro {
namespace {

using Needs = ColonistTest;

// The expected rate is the larger of rate and threshold: -12 against -10 is held at -10, while -5
// against -10 and 3 against -100 pass unchanged. The threshold therefore limits only how fast a
// need falls.
TEST_F(Needs, DriftByTheHourButNeverFasterThanTheThreshold) {
  Enter("Bagdad");
  struct Case {
    float rate, threshold, expected;
  };
  int n = 0;
  for (const Case& c : {Case{-5, -10, -5}, Case{-12, -10, -10}, Case{3, -100, 3}}) {
    AttributeData* hunger = Need(AttributeType::Hunger, c.rate, 50);
    hunger->value_per_hour_threshold = c.threshold;
    Colonist* colonist = MakeColonist("drift" + std::to_string(n++), glm::vec3(0),
                                      {Need(AttributeType::Health, 0), hunger});
    world_->Step(0);
    ColonistAttribute* needs = colonist->GetAttributes();
    ASSERT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Hunger), 50);
    // Ten steps of 0.1 add up to one second, so the need should move by its hourly rate times the
    // game hours in one second.
    for (int i = 0; i < 10; ++i) world_->Step(0.1f);
    const float hours = Game().game_speed_per_sec;  // in one second
    EXPECT_NEAR(needs->GetAttributeValue(AttributeType::Hunger), 50 + c.expected * hours, 1e-4f)
        << "rate " << c.rate;
    // Removed at once, so that the next case runs with its own colonist alone.
    colonist->object().DestroyImmediate();
  }
}

TEST_F(Needs, PauseFreezesThemAndValuesStayInRange) {
  Enter("Bagdad");
  AttributeData* energy = Need(AttributeType::Energy, -100000, 20);
  // The threshold is lowered along with the rate; otherwise it would cap the fall, and Energy
  // might not reach the bottom of its range within the second.
  energy->value_per_hour_threshold = -100000;
  Colonist* colonist = MakeColonist("a", glm::vec3(0), {Need(AttributeType::Health, 50), energy});
  world_->Step(0);
  ColonistAttribute* needs = colonist->GetAttributes();
  Game().paused = true;
  for (int i = 0; i < 10; ++i) world_->Step(0.1f);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Energy), 20);
  Game().paused = false;
  for (int i = 0; i < 10; ++i) world_->Step(0.1f);
  // The fall goes far past zero and the value stops there, just as Health, rising by 50 an hour,
  // is held at 100.
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Energy), 0);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Health), 100);
  EXPECT_TRUE(needs->IsDepleted(AttributeType::Energy));
  // An absent need is neither read nor written.
  needs->AddAttribute(AttributeType::Thirst, 10);
  EXPECT_FALSE(needs->HasAttribute(AttributeType::Thirst));
}

// The warning is tied to crossing the 12.5 line downwards, not to being under it. Going from 13 to
// 12.4 warns once and the second frame below stays silent; 12.5 does not arm it again, but 13
// does, so the later 12 gives warning number two.
TEST_F(Needs, DyingWarningOnceAtHalfTheLowThresholdAndDeathBelowOneHundredth) {
  Enter("Bagdad");
  AttributeData* health = Need(AttributeType::Health, 0, 13);
  Colonist* colonist = MakeColonist("a", glm::vec3(0), {health});
  ColonistAttribute* needs = colonist->GetAttributes();
  int warnings = 0;
  needs->OnColonistDying.Subscribe([&](ColonistData*) { ++warnings; });
  world_->Step(0);
  needs->SetAttribute(AttributeType::Health, 12.4f);
  world_->Step(0.01f);
  world_->Step(0.01f);
  EXPECT_EQ(warnings, 1);
  needs->SetAttribute(AttributeType::Health, 12.5f);
  world_->Step(0.01f);
  EXPECT_EQ(warnings, 1) << "12.5 is at the boundary, not above it";
  needs->SetAttribute(AttributeType::Health, 13);
  world_->Step(0.01f);
  needs->SetAttribute(AttributeType::Health, 12);
  world_->Step(0.01f);
  EXPECT_EQ(warnings, 2);

  // Death needs Health strictly below 0.01: exactly 0.01 survives the frame and 0.0099 does not.
  needs->SetAttribute(AttributeType::Health, 0.01f);
  world_->Step(0.01f);
  EXPECT_FALSE(colonist->IsDead());
  needs->SetAttribute(AttributeType::Health, 0.0099f);
  world_->Step(0.01f);
  EXPECT_TRUE(colonist->IsDead());
}

// Health starts at 5, already under the warning line, yet no warning comes, because the colonist
// has not crossed the line while being watched.
TEST_F(Needs, FirstFrameNeverWarnsAndADepletedNeedCostsHealth) {
  Enter("Bagdad");
  AttributeData* hunger = Need(AttributeType::Hunger, 0, 0);
  // A loss per game hour, charged while Hunger is at 0. Hunger starts there with no drift, so the
  // loss runs from the start.
  hunger->deplete_hp_loss = -100;
  Colonist* colonist = MakeColonist("a", glm::vec3(0), {Need(AttributeType::Health, 0, 5), hunger});
  int warnings = 0;
  colonist->GetAttributes()->OnColonistDying.Subscribe([&](ColonistData*) { ++warnings; });
  world_->Step(0);
  world_->Step(0.1f);
  EXPECT_EQ(warnings, 0);
  EXPECT_TRUE(colonist->GetAttributes()->IsDepletingHP());
  // The zero step costs nothing, so only the 0.1 second frame counts.
  const float lost = 100 * Game().game_speed_per_sec * 0.1f;
  EXPECT_NEAR(colonist->GetAttributes()->GetAttributeValue(AttributeType::Health), 5 - lost, 1e-4f);
}

// Eaten automatically, a loaf adds its hunger and health values to Hunger alone: 20 + 30 + 10 =
// 60, with Health left at 50. Eaten by order, each value goes to its own need: Hunger 60 + 30 = 90
// and Health 50 + 10 = 60.
TEST_F(Needs, MealsCountHealthTowardsHungerOnlyWhenEatenAutomatically) {
  Enter("Bagdad");
  ItemUseData bread;
  bread.id = "bread";
  bread.health = 10;
  bread.hunger = 30;
  Colonist* colonist = MakeColonist(
      "a", glm::vec3(0), {Need(AttributeType::Health, 0, 50), Need(AttributeType::Hunger, 0, 20)});
  world_->Step(0);
  Inventory* bag = colonist->GetInventory();
  bag->AddItem(&bread, 2);
  ColonistAttribute* needs = colonist->GetAttributes();
  colonist->UseItem(bag, &bread, true);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Hunger), 60);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Health), 50);
  colonist->UseItem(bag, &bread, false);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Hunger), 90);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Health), 60);
  // Both ways of eating take one loaf from the bag, so the third call finds none and must change
  // nothing.
  EXPECT_EQ(bag->CountItem(&bread), 0);
  colonist->UseItem(bag, &bread, false);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Hunger), 90) << "nothing left to eat";
}

/// Two gathering tracks of 100 experience a level up to the fifth, "gathering" worth 0.1 a level
/// and "foraging" 1, on a colonist of a kind that starts at the given levels.
struct GatherTracks {
  LevelData gathering, foraging;
  ColonistData kind;

  explicit GatherTracks(std::vector<ColonistLevelData> starting_levels) {
    gathering.id = "gathering";
    foraging.id = "foraging";
    for (LevelData* level : {&gathering, &foraging}) {
      // Level n begins at (n - 1) * 100 experience, so a start at level 3 means 200.
      level->xp_per_level = 100;
      level->level_max = 5;
      // Both tracks give the same bonus type with very different values, which lets a test tell
      // from the result which track was used.
      level->bonus = BonusType::GatherSpeed;
    }
    gathering.bonus_value = 0.1f;
    foraging.bonus_value = 1;
    kind.starting_levels = std::move(starting_levels);
  }
};

// A gain goes to both tracks of the type, but the bonus comes from the first in the list. 200 +
// 850 = 1050 experience would be level 11 and is held at 5, giving (5 - 1) * 0.1 = 0.4; foraging
// would have given 4.
TEST_F(Needs, SkillsStartAtTheKindsLevelAndOnlyTheFirstTrackGivesTheBonus) {
  Enter("Bagdad");
  GatherTracks tracks({{"gathering", 3}});
  Colonist* colonist = MakeColonist("a", glm::vec3(0), {Need(AttributeType::Health, 0)});
  // The kind and the tracks are put in place before the first step, and the starting experience is
  // read after it.
  colonist->data = &tracks.kind;
  colonist->GetAttributes()->levels = {&tracks.gathering, &tracks.foraging};
  world_->Step(0);
  ColonistAttribute* skills = colonist->GetAttributes();
  EXPECT_EQ(skills->GetXP("gathering"), 200);
  EXPECT_EQ(skills->GetXP("foraging"), 0);
  skills->AddXP(BonusType::GatherSpeed, 850, nullptr, nullptr);
  EXPECT_EQ(skills->GetXP("gathering"), 1050);
  EXPECT_EQ(skills->GetXP("foraging"), 850);
  EXPECT_EQ(tracks.gathering.GetLevel(skills->GetXP("gathering")), 5);
  EXPECT_FLOAT_EQ(skills->GetLevelBonus(BonusType::GatherSpeed, nullptr, nullptr), 0.4f);
  EXPECT_FLOAT_EQ(skills->GetLevelBonus(BonusType::FactorySpeed, nullptr, nullptr), 0);
}

TEST_F(Needs, TheLevelBonusFollowsTheRecordHoweverItChanges) {
  Enter("Bagdad");
  GatherTracks tracks({{"gathering", 3}, {"foraging", 2}});
  LevelData& gathering = tracks.gathering;
  LevelData& foraging = tracks.foraging;
  Colonist* colonist = MakeColonist("a", glm::vec3(0), {Need(AttributeType::Health, 0)});
  colonist->data = &tracks.kind;
  ColonistAttribute* skills = colonist->GetAttributes();
  skills->levels = {&gathering, &foraging};
  world_->Step(0);
  auto bonus = [&] { return skills->GetLevelBonus(BonusType::GatherSpeed, nullptr, nullptr); };
  // Two levels above the first at 0.1 each; foraging stands at level 2 and adds nothing.
  EXPECT_FLOAT_EQ(bonus(), 0.2f);
  skills->AddXP(BonusType::GatherSpeed, 99.5f, nullptr, nullptr);
  EXPECT_FLOAT_EQ(bonus(), 0.2f) << "299.5 is still the third level";
  skills->AddXP(BonusType::GatherSpeed, 0.5f, nullptr, nullptr);
  EXPECT_FLOAT_EQ(bonus(), 0.3f);
  EXPECT_EQ(skills->GetXP("foraging"), 200);

  // Held by reference, so the edits below change the colonist's own record without going through
  // AddXP. The bonus must follow them at once, with no step in between.
  SaveColonistData& record = colonist->SData();
  record.xps.Set("gathering", 0);
  // Foraging has 200 experience by now, but a first track at level 1 is not passed over in its
  // favour.
  EXPECT_FLOAT_EQ(bonus(), 0);
  record.xps.Erase("gathering");
  EXPECT_FLOAT_EQ(bonus(), 0) << "a track the record lacks counts as none";
  skills->AddXP(BonusType::GatherSpeed, 50, nullptr, nullptr);
  EXPECT_EQ(skills->GetXP("foraging"), 250) << "only tracks the record has gain";
  EXPECT_FALSE(record.xps.Contains("gathering"));
  record.xps.Set("gathering", 450);
  EXPECT_FLOAT_EQ(bonus(), 0.4f);

  // The same number of tracks in another order, and a record written over as a whole.
  skills->levels = {&foraging, &gathering};
  // Foraging now comes first with 250 experience, which is level 3 and so 2 * 1.
  EXPECT_FLOAT_EQ(bonus(), 2);
  SaveColonistData replaced;
  replaced.xps.Set("foraging", 100);
  record = replaced;
  // 100 experience is exactly the start of level 2, one level above the first.
  EXPECT_FLOAT_EQ(bonus(), 1);
}

TEST_F(Needs, AnUnhappyColonistRestsInTheSecondSleepOnceAndQueuesNothing) {
  Enter("Bagdad");
  // Only the first sleep asset counts as sleeping; the rest for happiness is the second. Unhappy
  // alone, a colonist rests; tired as well, it sleeps, and the rest waits while it does.
  ActionSleep sleep;
  ActionSleep rest;
  // The list is shared and holds plain pointers to these local actions, so it has to be cleared
  // before they go out of scope.
  ActionBasic::list = {&sleep, &rest};
  for (const bool tired : {false, true}) {
    Colonist* colonist =
        MakeColonist(tired ? "tired" : "unhappy", glm::vec3(0),
                     {Need(AttributeType::Health, 0, tired ? 10 : 100),
                      Need(AttributeType::Hunger, 0), Need(AttributeType::Happiness, 0, 10)});
    ColonistAttribute* needs = colonist->GetAttributes();
    needs->autoSleep = &sleep;
    needs->autoHappySleep = &rest;
    world_->Step(0);
    // Several frames follow the choice, enough for a wrong repeat order to show up in the queue.
    for (int i = 0; i < 10; ++i) world_->Step(0.1f);
    Character* character = colonist->GetCharacter();
    EXPECT_EQ(character->GetCurrentAction(), tired ? &sleep : &rest) << "tired " << tired;
    EXPECT_EQ(character->IsSleeping(), tired);
    EXPECT_EQ(character->CountQueuedOrders(), 0)
        << "the running sleep or rest is never interrupted by itself or the other";
    colonist->object().DestroyImmediate();
  }
  ActionBasic::list.clear();
}

// Health brought below the line kills a sleeper as surely as one awake, whatever the frame rate
// and whichever of the character and its needs updates first: the frame's sleep gain does not
// lift it back over. A sleeper above the line keeps healing.
TEST_F(Needs, ASleeperWhoseHealthRunsOutDiesAtAnyFrameRate) {
  Enter("Bagdad");
  ActionSleep sleep;
  ActionBasic::list = {&sleep};
  struct Case {
    float fps, health;
    bool dies;
  };
  int n = 0;
  for (const bool character_first : {true, false}) {
    // At 30 and 60 frames a second the gain of one frame, 0.02 or 0.01, would lift 0.001 back over
    // the 0.01 line, so these cases fail if healing is counted before the death check. At 144 it
    // is about 0.004 and would not. 0.05 is above the line from the start and must live.
    for (const Case& c : {Case{30, 0.001f, true}, Case{60, 0.001f, true}, Case{144, 0.001f, true},
                          Case{30, 0.05f, false}, Case{144, 0.05f, false}}) {
      Colonist* colonist = MakeColonist(
          "sleeper" + std::to_string(n++), glm::vec3(0),
          {Need(AttributeType::Health, 0, 20), Need(AttributeType::Hunger, 0)}, character_first);
      world_->Step(0);
      // A gain of 0.02 a frame at 30 frames a second, twice the line.
      sleep.health_increase = 0.6f / Game().game_speed_per_sec;
      Character* character = colonist->GetCharacter();
      character->Order(&sleep, nullptr, false);
      ASSERT_TRUE(character->IsSleeping());
      // Set only once the sleep is running, so that the next frame meets both the low value and
      // the gain.
      colonist->GetAttributes()->SetAttribute(AttributeType::Health, c.health);
      world_->Step(1 / c.fps);
      world_->Step(1 / c.fps);
      EXPECT_EQ(colonist->IsDead(), c.dies)
          << c.fps << " frames a second at Health " << c.health
          << (character_first ? ", character first" : ", needs first");
      colonist->object().DestroyImmediate();
    }
  }
  ActionBasic::list.clear();
}

}  // namespace
}  // namespace Vessaro
