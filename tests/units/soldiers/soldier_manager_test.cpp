/*
 * Checks the soldier manager's daily upkeep, the army's march out and return, the handing out of
 * work, and the soldier cap and bases that buildings give. Upkeep is driven by the day in the save
 * data: a test sets the day, runs a frame, then reads the stock and the posted messages. The work
 * tests either call the manager directly or let frames run until it acts by itself. Two tests also
 * save, load and rebuild the world to see that nothing is paid or counted twice.
 */
#include "units/soldiers/soldier_manager.h"

#include "core/definitions/unit_data.h"
#include "core/save/save_data.h"
#include "units/combat/destructible.h"
#include "units/soldiers/soldier_scene.h"
#include "units/works/work_basic.h"
#include "world/interaction/interactable.h"

namespace Vessaro {
namespace {

using SoldierUpkeep = SoldierTest;
using SoldierWork = SoldierTest;
using ArmyMarch = SoldierTest;

// Usable only after Start and with with_manager left on, since the manager is a component of the
// scene.
SoldierManager& Manager() { return *SoldierManager::Get(); }

TEST_F(SoldierUpkeep, PaysEachDayOnceInCoinFoodAndGrainAndNeverTwiceForAReload) {
  starting_items = {
      {Good("coin"), 100}, {Good("bread"), 150}, {Good("dates"), 100}, {Good("barley"), 20}};
  Start();
  Recruit("spearman", glm::vec3(0));
  Recruit("spearman", glm::vec3(2, 0, 0));
  Recruit("horseman", glm::vec3(4, 0, 0));
  world_->Step(0.1f);
  Manager().RefeshSoldierNumber();
  // The first entry is the total under the item "soldier"; one entry for each kind follows, here
  // two spearmen and then the horseman.
  const auto& count = Manager().GetDifferentSoldierNum();
  ASSERT_EQ(count.size(), 3u);
  EXPECT_EQ(count[0].item, Good("soldier"));
  EXPECT_EQ(count[0].quantity, 3);
  EXPECT_EQ(count[1].quantity, 2);
  // Each kind's total is divided and the rest dropped before the sum: 50 / 10 = 5 and 60 / 8 =
  // 7.5, taken as 7.
  EXPECT_EQ(Manager().AllSoldierCost(), 12) << "50 / 10 + 60 / 8";
  EXPECT_EQ(Held("coin"), 100) << "day 1 is paid by nobody";

  Data().day = 2;
  world_->Step(0.1f);
  EXPECT_EQ(Held("coin"), 88);
  // 250 food less 200 leaves 50. The 150 bread goes first, then 50 dates.
  EXPECT_EQ(Held("bread") + Held("dates"), 50) << "2 x 60 + 80 food";
  EXPECT_EQ(Held("dates"), 50) << "the lower priority goes first";
  EXPECT_EQ(Held("barley"), 10);
  EXPECT_TRUE(messages.empty());

  ASSERT_TRUE(Game().Save("upkeep"));
  ASSERT_TRUE(SaveData::Load("upkeep"));
  MakeWorld();
  Start();
  Run(1);
  EXPECT_EQ(Soldier::CountPopulation(), 3);
  EXPECT_EQ(Held("coin"), 88) << "the same day is not paid again after a load";

  // The second payment needs 200 food again and finds 50, so the spearmen's 120 already empties
  // the stock and the horseman's 80 meets nothing. Coin falls by another 12, and the last 10
  // barley is just enough.
  Data().day = 3;
  world_->Step(0.1f);
  EXPECT_EQ(Held("coin"), 76);
  EXPECT_EQ(Held("barley"), 0);
  EXPECT_EQ(Held("bread") + Held("dates"), 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"士兵消耗食物不够", "士兵消耗食物不够"}))
      << "food runs short for each entry, the grain just suffices";
}

// The upkeep here is 25 / 10 + 60 / 8, so 2 + 7 = 9 coins against 5 held. What there is gets taken
// and a message posted, and the food, 60 + 80 = 140, is still paid in full. No barley is in stock,
// hence the second message.
TEST_F(SoldierUpkeep, ShortCoinEmptiesThePurseAndCheapSoldiersCostNothingAtAll) {
  starting_items = {{Good("coin"), 5}, {Good("bread"), 500}};
  Start();
  Recruit("spearman", glm::vec3(0));
  Recruit("horseman", glm::vec3(2, 0, 0));
  Data().day = 2;
  world_->Step(0.1f);
  EXPECT_EQ(Held("coin"), 0);
  EXPECT_EQ(Held("bread"), 360) << "food is paid all the same";
  EXPECT_EQ(messages, (std::vector<std::string>{"士兵消耗金币不够", "士兵消耗小麦不够"}));

  // Walks a copy of the list, because destroying a soldier takes it out of the live one.
  for (Soldier* soldier : Soldier::GetAll().Snapshot()) soldier->object().DestroyImmediate();
  Recruit("recruit", glm::vec3(0));   // 7 / 10 drops to 0
  Recruit("watchman", glm::vec3(0));  // in no paying group
  Data().day = 3;
  world_->Step(0.1f);
  EXPECT_EQ(Manager().AllSoldierCost(), 0);
  EXPECT_EQ(Held("bread"), 360) << "no coin upkeep waives the food too";
}

TEST_F(ArmyMarch, MarchedOutSoldiersLeaveTheSaveAndTheirDeathsCostTheReturnNothing) {
  Start();
  Recruit("spearman", glm::vec3(0));
  Recruit("spearman", glm::vec3(3, 0, 0));
  world_->Step(0.1f);
  ASSERT_EQ(InArmy("spearman"), 2);
  // Kept so that the ids can be checked after the march-out. The pointers are used only before the
  // next frame runs.
  const std::vector<Soldier*> gone = Soldier::GetAll().Snapshot();

  // The army's march-out: the units go with it and the stock is emptied.
  Manager().DestroyAllSoldier();
  // Emptied before the return, because CreateAllSoldier counts the soldiers it makes into this
  // stock; the two left over would otherwise bring it to 4.
  Army().SData().items.clear();
  for (Soldier* soldier : gone) {
    EXPECT_FALSE(Data().HasSoldier(soldier->UID()));
    EXPECT_FALSE(Data().HasCharacter(soldier->UID()));
  }
  Manager().CreateAllSoldier(Good("spearman"), 2);
  EXPECT_EQ(InArmy("spearman"), 2);
  // Gives the deaths of those who marched time to play out, and with it the chance to take units
  // from the stock wrongly.
  Run(3);
  EXPECT_EQ(Soldier::CountPopulation(), 2) << "those who marched died in the colony";
  EXPECT_EQ(InArmy("spearman"), 2) << "and took no unit from the returned";
  for (Soldier* soldier : Soldier::GetAll().All()) {
    // Accepts any distance from 0 to 1.
    EXPECT_NEAR(glm::length(soldier->object().transform().position()), 0.5f, 0.5f)
        << "returned soldiers stand around the origin without barracks";
  }

  ASSERT_TRUE(Game().Save("army"));
  ASSERT_TRUE(SaveData::Load("army"));
  MakeWorld();
  Start();
  Run(2);
  EXPECT_EQ(Soldier::CountPopulation(), 2);
  EXPECT_EQ(InArmy("spearman"), 2);
}

/// A work kind made by the test, doable anywhere.
class TestWork : public SoldierWorkBasic {
 public:
  // The name serves as the id under which a soldier's record switches the work on or off.
  TestWork(const char* name, int rank) {
    id = name;
    priority = rank;
  }
};

// A soldier busy with priority 5 is not offered for another work of 5, only for the 6. Even then
// the work must be switched on in the soldier's record and the target nearer than its range: the
// post is 10 away, so a range of 10 leaves it out.
TEST_F(SoldierWork, AWorkerIsTakenOnlyForAWorkOfHigherPriority) {
  Start();
  Soldier* soldier = Recruit("spearman", glm::vec3(0));
  Engine::SceneObject* post = world_->scene().CreateObject("post");
  post->transform().SetPosition(glm::vec3(10, 0, 0));
  Interactable* target = post->AddComponent<Interactable>();
  world_->Step(0.1f);
  TestWork five("five", 5), other_five("other_five", 5), six("six", 6);
  Manager().StartWork(soldier, &five, target);
  ASSERT_TRUE(Manager().IsAssigned(soldier));
  EXPECT_EQ(Manager().CountWorkingOn(target), 1);
  EXPECT_EQ(Manager().FindBestSoldier(&other_five, target), nullptr);
  EXPECT_EQ(Manager().FindBestSoldier(&six, target), soldier);
  soldier->SData().SetActionEnabled("six", false);
  EXPECT_EQ(Manager().FindBestSoldier(&six, target), nullptr) << "a work switched off";
  six.range = 10;
  soldier->SData().SetActionEnabled("six", true);
  EXPECT_EQ(Manager().FindBestSoldier(&six, target), nullptr) << "only strictly inside its range";

  soldier->object().DestroyImmediate();
  // The place is free at once, without a frame in between.
  EXPECT_EQ(Manager().CountWorkingOn(target), 0) << "a destroyed worker holds no place";
}

TEST_F(SoldierWork, IdleSoldiersAttackAnEnemyNearTheColonyUnprompted) {
  Start();
  Soldier* soldier = Recruit("spearman", glm::vec3(0));
  Engine::SceneObject* raider = content_->Instantiate("units/raider", world_->scene(),
                                                      glm::vec3(0, 0, 30), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(raider);
  // The team is set by hand, so that the raider counts as an enemy and draws the soldier.
  raider->GetComponent<Destructible>()->target_team = AttackTeam::Enemy;
  Run(1.5f, 0.25f);
  ASSERT_TRUE(soldier->IsWorking());
  EXPECT_EQ(soldier->GetWork(), SoldierWorkBasic::Get("soldier_fight"));
  EXPECT_EQ(soldier->GetWorkTarget(), raider->GetComponent<Interactable>());
  EXPECT_TRUE(soldier->GetCharacter()->IsAttackMode());
  EXPECT_EQ(Soldier::CountWorkingOn(soldier->GetWorkTarget()), 1);

  // Works without an action or a target: the call alone ends the work.
  soldier->OrderInterupt(nullptr, nullptr);
  EXPECT_FALSE(soldier->IsWorking()) << "a player's order ends the automatic work";
}

TEST_F(SoldierWork, ASavedWorkResumesOnItsBestTargetAndAnEmptyTargetIsNone) {
  Start();
  Soldier* soldier = Recruit("spearman", glm::vec3(0));
  Engine::SceneObject* post = world_->scene().CreateObject("post");  // no id of its own
  post->AddComponent<Interactable>();
  world_->Step(0.1f);
  SaveSoldierData record;
  record.scene = "Bagdad";
  record.work = "no_such_work";
  // An id that matches no work is passed over and the soldier stays free.
  soldier->ResumeActions(record);
  EXPECT_FALSE(soldier->IsWorking());
  record.work = std::string();
  record.action = "attack";
  // The post has no id either, so an empty target must not be matched with it.
  record.target = std::string();
  soldier->ResumeActions(record);
  EXPECT_EQ(soldier->GetActionTarget(), nullptr);

  record.action = std::string();
  // The soldier stands at the origin, so this point is 0.4 away and not worth a walk, while the
  // later one at 3 is.
  record.tpos = Vector3Data(glm::vec3(0.4f, 0, 0));
  soldier->ResumeActions(record);
  EXPECT_TRUE(soldier->IsIdle()) << "0.5 units or less from the saved walk target stays put";
  record.tpos = Vector3Data(glm::vec3(3, 0, 0));
  soldier->ResumeActions(record);
  EXPECT_TRUE(soldier->GetCharacter()->IsMoving());
}

TEST_F(SoldierWork, BarrackHousesRaiseTheCapAndTheBarracksAreTheBases) {
  Start();
  // With no barracks standing, the origin is the one base.
  EXPECT_EQ(Manager().GetBasePositions(), std::vector<glm::vec3>{glm::vec3(0)});
  auto house = [&](const glm::vec3& at, int population) {
    Engine::SceneObject* building = world_->scene().CreateObject("barracks");
    building->transform().SetPosition(at);
    building->AddComponent<BarrackHouse>()->soldier_population = population;
    building->AddComponent<Barrack>();
    return building;
  };
  house(glm::vec3(5, 0, 0), 2);
  Engine::SceneObject* second = house(glm::vec3(0, 0, 9), 3);
  // The cap is the sum over the standing houses, 2 + 3, and drops back to 2 as soon as the second
  // is destroyed.
  EXPECT_EQ(BarrackHouse::CountMaxSoldierPopulation(), 5);
  EXPECT_EQ(Manager().GetBasePositions().size(), 2u);
  EXPECT_EQ(Barrack::GetNearest(glm::vec3(0), 5), nullptr) << "exactly 5 away is outside";
  EXPECT_EQ(Barrack::GetMain(), Barrack::GetAll().At(0));
  second->DestroyImmediate();
  EXPECT_EQ(BarrackHouse::CountMaxSoldierPopulation(), 2);
}

TEST_F(SoldierUpkeep, AKindWithoutItsSoldierItemCountsInTheTotalOnly) {
  Start();
  Soldier* odd = Recruit("spearman", glm::vec3(0));
  Recruit("spearman", glm::vec3(2, 0, 0));
  world_->Step(0.1f);
  SoldierData nameless;
  nameless.id = "nameless";
  SoldierData* kind = odd->data;
  odd->data = &nameless;
  Manager().RefeshSoldierNumber();
  // A copy, so it stays as counted when the kind is put back.
  const std::vector<ItemSet> count = Manager().GetDifferentSoldierNum();
  // Restored before anything else runs, because the stand-alone kind is a local of this test.
  odd->data = kind;
  ASSERT_EQ(count.size(), 2u);
  EXPECT_EQ(count[0].quantity, 2);
  EXPECT_EQ(count[1].item, Good("spearman"));
  EXPECT_EQ(count[1].quantity, 1);
}

}  // namespace
}  // namespace Vessaro
