/*
 * Runs techs through a TechManager, by research over game time or by completing them directly, and
 * checks the progress, rewards and bonuses that follow. The fixture replaces the happiness hook
 * with one that records the amounts, so rewards can be read back in order. Research lengths are in
 * game hours, and Run(25) advances one hour.
 */
#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "world/research/tech_manager.h"
#include "world/workshops/economy_fixture.h"

namespace Vessaro {
namespace {

class Research : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    manager = world_->scene().CreateObject("Research")->AddComponent<TechManager>();
    EconomyLinks::Get().add_happiness_to_colonists = [this](float value) {
      happiness.push_back(value);
    };
    basic.id = "tech_basic";
    advanced.id = "tech_advanced";
  }

  // A null group leaves the tech without any, which the reward test uses for a tech that belongs
  // to neither tree.
  TechData& Tech(const std::string& id, float hours, GroupData* group) {
    TechData& tech = Define<TechData>(id, {}, hours);
    if (group) tech.groups = {group};
    return tech;
  }

  TechManager* manager = nullptr;
  std::vector<float> happiness;
  GroupData basic;
  GroupData advanced;
};

TEST_F(Research, ResearchesRunSideBySideAndStopWhilePaused) {
  TechData& short_one = Tech("tech_milling", 2, &basic);
  TechData& long_one = Tech("tech_baking", 4, &basic);
  manager->StartTechResearch(&short_one);
  manager->StartTechResearch(&long_one);
  Run(40);
  // Run(40) is 1.6 hours, and 1.6 of 4 is 0.4. The shorter tech gained the same 1.6 hours
  // meanwhile, so the two do not queue.
  EXPECT_NEAR(manager->GetTechProgressPercent(&long_one), 0.4f, 1e-3);

  Game().PauseScript();  // a shop screen is open
  Run(40);
  EXPECT_NEAR(manager->GetTechProgress(&short_one), 1.6f, 1e-3);
  Game().UnpauseScript();

  // The paused stretch counted for nothing: 40 and 11 make 51 units or 2.04 hours, just past the 2
  // needed. The 50 that follow bring the longer tech to 4.04 of 4.
  Run(11);
  EXPECT_TRUE(manager->IsTechCompleted(&short_one));
  EXPECT_FALSE(manager->IsTechResearch(&short_one));
  EXPECT_FALSE(manager->IsTechCompleted(&long_one));
  Run(50);
  EXPECT_TRUE(manager->IsTechCompleted(&long_one));

  // Starting again changes nothing; neither does cancelling a completed one.
  manager->StartTechResearch(&long_one);
  manager->CancelTechResearch(&long_one);
  EXPECT_TRUE(manager->IsTechCompleted(&long_one));
  EXPECT_FALSE(manager->IsTechResearch(&long_one));
}

TEST_F(Research, RewardsByTreeFolkLiteratureAndStatisticGoldOnce) {
  std::vector<TechData*> done;
  manager->OnTechComplete.Subscribe([&](TechData* tech) { done.push_back(tech); });
  TechData& basic_tech = Tech("tech_irrigation", 1, &basic);
  TechData& folk = Tech(TechManager::kFolkLiterature, 1, &advanced);
  TechData& statistics = Tech(TechManager::kMathematicalStatistic, 1, &advanced);
  TechData& untagged = Tech("tech_stray", 1, nullptr);

  manager->CompleteTech(&basic_tech);
  manager->CompleteTech(&folk);
  manager->StartTechResearch(&statistics);
  Run(26);                             // finished by research...
  manager->CompleteTech(&statistics);  // ...and once more by a video
  manager->CompleteTech(&untagged);

  // A basic tech gives 6 and an advanced one 9, as does one without a group; folk literature gives
  // 20 on top of its 9. The statistic tech was completed twice but appears once here, in the gold
  // and in the events.
  EXPECT_EQ(happiness, (std::vector<float>{6, 29, 9, 9}));
  EXPECT_EQ(Stock().GetQuantity("gold"), 900);
  EXPECT_EQ(done.size(), 4u);
  EXPECT_TRUE(ColonyQueries::Get().tech_completed(folk));
}

TEST_F(Research, BonusSumsCompletedTechsOfTheKindAndRoundsHalfToEven) {
  GroupData food;
  food.id = "food";
  ItemData& bread = Define<ItemData>("bread");
  bread.groups = {&food};
  ItemData& stone = Define<ItemData>("stone");
  TechData& any = Tech("tech_a", 1, &basic);
  any.effect = BonusType::FactorySpeed;
  any.value = 1.25f;
  TechData& for_food = Tech("tech_b", 1, &basic);
  for_food.effect = BonusType::FactorySpeed;
  for_food.value = 1.25f;
  for_food.tech_target = {&food};
  TechData& other_kind = Tech("tech_c", 1, &basic);
  other_kind.effect = BonusType::BuildSpeed;
  other_kind.value = 5;
  for (TechData* tech : {&any, &for_food, &other_kind}) manager->CompleteTech(tech);

  // Without a target both FactorySpeed techs count: 1.25 + 1.25 = 2.5, which rounds to the even 2.
  // The BuildSpeed tech stays out of the sum.
  EXPECT_FLOAT_EQ(manager->GetTechBonus(BonusType::FactorySpeed), 2.5f);
  EXPECT_EQ(manager->GetTechBonusInt(BonusType::FactorySpeed), 2);
  EXPECT_FLOAT_EQ(manager->GetTechBonus(BonusType::FactorySpeed, nullptr, nullptr, &bread), 2.5f);
  // Stone is not in the food group, so the tech aimed at food drops out and 1.25 remains.
  EXPECT_FLOAT_EQ(manager->GetTechBonus(BonusType::FactorySpeed, nullptr, nullptr, &stone), 1.25f);
  // The sum is taken from the tech's present value at each call, not fixed on completion: 1.25 +
  // 2.25 = 3.5, which rounds to the even 4.
  for_food.value = 2.25f;
  EXPECT_EQ(manager->GetTechBonusInt(BonusType::FactorySpeed), 4);
}

}  // namespace
}  // namespace Vessaro
