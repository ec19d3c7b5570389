/*
 * Checks how a soldier's needs change over time, how Health and hit points mirror each other, and
 * how a hungry soldier feeds itself. Each test recruits into a started colony and runs a frame
 * before it touches the needs. Writes to a need take effect on hit points, death and eating in the
 * frame that follows, whereas damage reaches Health at once.
 */
#include "units/soldiers/soldier_attribute.h"

#include "core/save/save_data.h"
#include "units/combat/destructible.h"
#include "units/soldiers/soldier_scene.h"

namespace Vessaro {
namespace {

using SoldierNeeds = SoldierTest;

TEST_F(SoldierNeeds, NeedsDriftButHealthDoesNotAndEmptyNeedsDrainHealthAndSlowTheSoldier) {
  Start();
  Soldier* soldier = Recruit("spearman", glm::vec3(0));
  world_->Step(0.1f);
  SoldierAttribute& needs = *soldier->GetAttributes();
  const float s = Game().game_speed_per_sec;
  const float hunger = needs.GetAttributeValue(AttributeType::Hunger);
  world_->Step(1);
  EXPECT_NEAR(needs.GetAttributeValue(AttributeType::Hunger), hunger - 10 * s, 1e-4f);
  EXPECT_EQ(needs.GetAttributeValue(AttributeType::Health), 100)
      << "Health keeps still although its definition drifts";

  needs.SetAttribute(AttributeType::Hunger, 0);
  needs.SetAttribute(AttributeType::Thirst, 0);
  // Both empty needs drain together, 20 Health an hour between them, over one second of play.
  world_->Step(1);
  EXPECT_NEAR(needs.GetAttributeValue(AttributeType::Health), 100 - 20 * s, 1e-3f);
  EXPECT_TRUE(needs.IsDepletingHP());
  EXPECT_FLOAT_EQ(needs.GetSpeedMult(), 0.25f) << "two empty needs multiply their factors";
  EXPECT_EQ(needs.GetStatusText(), "Hungry, Thirsty");
  EXPECT_TRUE(needs.IsAnyDepleted());

  Game().Pause();
  const float frozen = needs.GetAttributeValue(AttributeType::Health);
  // Long enough for the drain to show if the pause let any of it through, as both needs are still
  // empty.
  world_->Step(5);
  EXPECT_EQ(needs.GetAttributeValue(AttributeType::Health), frozen) << "a pause freezes it all";
}

TEST_F(SoldierNeeds, HitPointsAreTheHealthNeedRoundedHalfToEven) {
  Start();
  Soldier* soldier = Recruit("spearman", glm::vec3(0));
  world_->Step(0.1f);
  SoldierAttribute& needs = *soldier->GetAttributes();
  auto* hits = soldier->object().GetComponent<SoldierDestructible>();
  ASSERT_TRUE(hits);
  EXPECT_EQ(hits->armor, 3) << "the kind's armor";
  // Two halves are needed to tell the rule apart: rounding up would make 2.5 into 3, and cutting
  // off would make 3.5 into 3.
  for (auto [health, hp] : {std::pair{2.5f, 2}, {3.5f, 4}}) {
    needs.SetAttribute(AttributeType::Health, health);
    world_->Step(0.01f);
    EXPECT_EQ(hits->hp, hp) << health;
  }
  needs.SetAttribute(AttributeType::Health, 50);
  // No step follows: the hit takes 10 from Health directly, 50 to 40.
  hits->TakeDamage(13);
  EXPECT_EQ(needs.GetAttributeValue(AttributeType::Health), 40) << "13 less 3 armor";
  EXPECT_EQ(hits->GetMaxHP(), 100);

  // Sets Health to 0 but leaves the death itself to the next frame.
  soldier->DestroySodlier();
  world_->Step(0.01f);
  EXPECT_TRUE(soldier->IsDead()) << "Health 0 kills on the next unpaused frame";
  needs.SetAttribute(AttributeType::Health, 80);
  EXPECT_EQ(needs.GetAttributeValue(AttributeType::Health), 0) << "the dead stay at 0";
}

TEST_F(SoldierNeeds, AHungrySoldierEatsTheFoodThatFillsMostFromTheColonyStock) {
  starting_items = {{Good("bread"), 2}, {Good("dates"), 5}};
  Start();
  Soldier* eater = Recruit("spearman", glm::vec3(0));
  Soldier* fasting = Recruit("spearman", glm::vec3(3, 0, 0));
  // Equally hungry and with the same stock in reach, this soldier shows that eating unasked hangs
  // on the flag.
  fasting->GetAttributes()->auto_eat = false;
  world_->Step(0.1f);
  eater->GetAttributes()->SetAttribute(AttributeType::Hunger, 20);
  fasting->GetAttributes()->SetAttribute(AttributeType::Hunger, 20);
  // One frame is one meal: a single loaf lifts Hunger from 20 to 55.
  world_->Step(0.01f);
  EXPECT_EQ(Held("bread"), 1) << "bread fills 35, dates 10";
  EXPECT_EQ(Held("dates"), 5);
  EXPECT_NEAR(eater->GetAttributes()->GetAttributeValue(AttributeType::Hunger), 55, 0.01f);
  world_->Step(0.01f);
  EXPECT_EQ(Held("bread"), 1) << "no longer low, it stops eating";
  EXPECT_NEAR(fasting->GetAttributes()->GetAttributeValue(AttributeType::Hunger), 20, 0.01f);

  // auto_eat stops only the soldier's own meals; a direct call still takes the last loaf.
  fasting->UseItem(&Stock(), GroupData::GetGroupData("food"), AttributeType::Hunger);
  EXPECT_EQ(Held("bread"), 0) << "fed by hand all the same";
}

}  // namespace
}  // namespace Vessaro
