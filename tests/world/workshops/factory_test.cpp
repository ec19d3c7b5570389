/*
 * Tests workshops through a bakery, a cake shop, a range and a school: how progress grows with
 * game time, when the cost is paid, and which values survive in the save. Build attaches the
 * components and sets their fields, and a step of the world then lets the workshop settle on its
 * product before it is checked. Building again under the same id stands for loading the save.
 */
#include <gtest/gtest.h>

#include "core/definitions/unit_data.h"
#include "economy_fixture.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

class Workshop : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    wheat = &Define<ItemData>("wheat");
    bread = &Define<ItemUseData>("bread", {{wheat, 1}}, 2);
  }

  Factory& Build(const std::string& uid, int batch) {
    Engine::SceneObject& object = Place(uid);
    object.AddComponent<Workable>();
    Factory* factory = object.AddComponent<Factory>();
    factory->item_quantity = batch;
    factory->default_item = bread;
    factory->items = {bread};
    return *factory;
  }

  ItemData* wheat = nullptr;
  ItemUseData* bread = nullptr;
};

TEST_F(Workshop, BatchOfAConsumableTakesItsTimeTimesBatchPaysAtTheEndAndYieldsTwice) {
  Stock().SetItem("wheat", 5);
  Factory& bakery = Build("bakery", 3);
  bakery.auto_work_speed = 1;
  world_->Step(0);
  ASSERT_EQ(bakery.GetSelected(), bread);
  // Bread takes 2 hours, times a batch of 3.
  EXPECT_FLOAT_EQ(bakery.GetProgressMax(), 6);

  Run(149);  // just short of 6 game hours: nothing is paid yet
  EXPECT_EQ(Stock().GetQuantity("wheat"), 5);
  EXPECT_EQ(Stock().GetQuantity("bread"), 0);
  // Progress grows by 0.04 hours per unit of Run, so 149 gives 5.96 and 151 gives 6.04. These two
  // units cross the 6 hour mark: 3 wheat are paid, 3 * 2 = 6 bread come out, and about 0.04 is
  // left over for the next batch.
  Run(2);
  EXPECT_EQ(Stock().GetQuantity("wheat"), 2);
  EXPECT_EQ(Stock().GetQuantity("bread"), 6);
  EXPECT_LT(bakery.GetProgress(), 0.1f);
}

TEST_F(Workshop, WithoutTheCostOrWhilePausedNothingMoves) {
  Factory& bakery = Build("bakery", 1);
  bakery.auto_work_speed = 1;
  world_->Step(0);
  Run(10);
  // Progress from workers is held back by the missing wheat just as automatic work is.
  bakery.AddWorkerProgress(1);
  EXPECT_FLOAT_EQ(bakery.GetProgress(), 0);

  Stock().SetItem("wheat", 1);
  Game().PauseScript();
  Run(10);
  EXPECT_FLOAT_EQ(bakery.GetProgress(), 0);
  Game().UnpauseScript();
  Run(10);
  EXPECT_NEAR(bakery.GetProgress(), 0.4f, 1e-3);
}

TEST_F(Workshop, ProductChosenWhilePausedIsKeptAndNoneStaysNone) {
  Factory& bakery = Build("bakery", 1);
  world_->Step(0);
  Game().Pause();
  bakery.UnselectItem();
  world_->Step(0.5f);

  // The same workshop rebuilt from the save keeps "nothing", not its default product.
  Factory& again = Build("bakery", 1);
  world_->Step(0);
  EXPECT_EQ(again.GetSelected(), nullptr);

  // A product whose definition has gone from the content leaves the default in place.
  Factory& cake_shop = Build("cakes", 1);
  world_->Step(0);
  cake_shop.SelectItem(&Define<ItemData>("cake"));
  // Define appends, so pop_back removes exactly the cake from both lists. The object itself lives
  // on in owned_, which keeps the pointer held by cake_shop valid while the world goes on
  // stepping.
  ItemData::ilist.pop_back();
  CraftData::clist.pop_back();
  Factory& reopened = Build("cakes", 1);
  world_->Step(0);
  EXPECT_EQ(reopened.GetSelected(), bread);
}

TEST_F(Workshop, SavedIdResolvesToTheWorkshopsOwnProductFirst) {
  // A soldier kind and its item share an id; the list of all definitions finds the kind first.
  auto& kind = Define<SoldierData>("archer");
  auto& item = Define<ItemData>("archer");
  // Guards the premise: if this lookup found the item instead, the test would pass without proving
  // that the workshop's own list comes first.
  ASSERT_EQ(CraftData::Get("archer"), &kind);
  Factory& range = Build("range", 1);
  range.items = {&item};
  world_->Step(0);
  range.SelectItem(&item);

  Factory& again = Build("range", 1);
  again.items = {&item};
  world_->Step(0);
  EXPECT_EQ(again.GetSelected(), &item);
}

TEST_F(Workshop, ColonistProductStopsAtTheHousingCapAndMakesOnePerBatch) {
  auto& colonist = Define<ColonistData>("settler", {}, 1);
  bool capped = true;
  int created = 0;
  EconomyLinks::Get().is_population_capped = [&] { return capped; };
  EconomyLinks::Get().create = [&](VessaroData&, const glm::vec3&, const glm::quat&) {
    ++created;
    return nullptr;
  };
  Factory& school = Build("school", 2);
  school.auto_work_speed = 1;
  school.default_item = &colonist;
  world_->Step(0);
  Run(10);
  EXPECT_FLOAT_EQ(school.GetProgress(), 0);
  capped = false;
  // A batch of 2 at 1 hour needs 2 hours, and 51 * 0.04 = 2.04 completes it. One colonist comes
  // out, not two.
  Run(51);
  EXPECT_EQ(created, 1);
}

TEST_F(Workshop, QuotaIsClampedSavedAndOnlyAssignableOnceBuilt) {
  Engine::SceneObject& site = Place("site");
  Workable& quota = *site.AddComponent<Workable>();
  bool built = false;
  // Captures by reference, so changing built later changes the answer without replacing the hook.
  EconomyLinks::Get().is_built = [&](const Engine::SceneObject&) { return built; };
  world_->Step(0);
  EXPECT_EQ(quota.GetWorkerAmount(), 0);
  quota.SetWorkerAmount(9);
  // The quota is held between 0 and 5 here, so 9 becomes 5 and, further down, -2 becomes 0.
  EXPECT_EQ(quota.GetWorkerAmount(), 5);
  EXPECT_FALSE(quota.CanBeAssigned());
  built = true;
  EXPECT_TRUE(quota.CanBeAssigned());
  quota.SetWorkerAmount(-2);
  EXPECT_EQ(quota.GetWorkerAmount(), 0);
  quota.SetWorkerAmount(3);

  Workable& reloaded = *Place("site").AddComponent<Workable>();
  world_->Step(0);
  EXPECT_EQ(reloaded.GetWorkerAmount(), 3);
}

}  // namespace
}  // namespace Vessaro
