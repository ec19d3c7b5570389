/*
 * Checks how a Region counts the objects of its trigger group, tests points against its bounds and
 * is looked up by id, and how a Spawner keeps its timer. Group membership comes from a hook in
 * EconomyLinks that the test supplies, so no real group data is needed.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/save/save_data.h"
#include "world/regions/region.h"
#include "world/regions/spawner.h"
#include "world/workshops/economy_fixture.h"

namespace Vessaro {
namespace {

using Regions = EconomyTest;

TEST_F(Regions, CountsTheTriggerGroupAndTellsWhenTheLastOneLeaves) {
  GroupData colonists;
  Region& region = *world_->scene().CreateObject("Oasis")->AddComponent<Region>();
  region.trigger_group = &colonists;
  Engine::SceneObject& a = *world_->scene().CreateObject("a");
  Engine::SceneObject& b = *world_->scene().CreateObject("b");
  Engine::SceneObject& wolf = *world_->scene().CreateObject("wolf");
  // Everything but the wolf belongs to the group, so the wolf's entry is neither counted nor told.
  EconomyLinks::Get().has_group = [&](const Engine::SceneObject& object, const GroupData* group) {
    return group == &colonists && &object != &wolf;
  };
  int entered = 0, left = 0;
  region.onEnterRegion.Subscribe([&](Engine::SceneObject*) { ++entered; });
  region.onExitRegion.Subscribe([&](Engine::SceneObject*) { ++left; });

  region.OnEnter(&a);
  region.OnEnter(&b);
  region.OnEnter(&wolf);
  region.OnEnter(nullptr);
  EXPECT_EQ(entered, 2);
  EXPECT_EQ(region.nb_in_region, 2);
  region.OnExit(&a);
  // Leaving is told once the count is back at zero: b is still inside when a goes.
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(region.IsActivated());
  region.OnExit(&b);
  EXPECT_EQ(left, 1);
}

TEST_F(Regions, PointTestsAreStrictAndGroundlessPicksKeepTheirHeight) {
  Region& region = *world_->scene().CreateObject("Field")->AddComponent<Region>();
  // A centre and half sizes: the box runs from -2 to 2 in x and z and from -1 to 1 in y. A point
  // on a face, such as x = 2, is outside.
  region.bounds = {glm::vec3(0), glm::vec3(2, 1, 2)};
  EXPECT_TRUE(region.IsInsideXZ(glm::vec3(1, 500, -1)));
  EXPECT_FALSE(region.IsInside(glm::vec3(1, 500, -1)));
  EXPECT_FALSE(region.IsInside(glm::vec3(2, 0, 0)));
  EXPECT_TRUE(region.IsInsideXY(glm::vec3(1, 0.5f, 90)));
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 point = region.PickRandomPosition(true);
    EXPECT_GE(point.y, -1);
    EXPECT_LE(point.y, 1);
  }
}

TEST_F(Regions, GetDrawsAmongSharedIdsAndNoneForAnUnknownOne) {
  std::vector<Region*> made;
  for (const char* name : {"w1", "w2", "w3"}) {
    made.push_back(world_->scene().CreateObject(name)->AddComponent<Region>());
    made.back()->region_id = "well";
  }
  std::map<Region*, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[Region::Get("well")];
  // Three regions share 300 draws, so about 100 fall to each with a standard deviation near 8. The
  // limit of 60 lies almost five deviations lower, which keeps chance failures very rare.
  for (Region* region : made) EXPECT_GT(seen[region], 60);
  EXPECT_EQ(Region::Get("nowhere"), nullptr);
  EXPECT_EQ(Region::GetAll("well").size(), 3u);
}

TEST_F(Regions, SpawnerTimerRunsInGameHoursAndIsSavedUnderItsId) {
  Spawner& spawner = *Place("den").AddComponent<Spawner>();
  world_->Step(0);
  EXPECT_EQ(spawner.GetTimerUID(), "den_timer");
  Run(50);
  // 25 units of Run make one game hour, so 50 give 2.
  EXPECT_NEAR(Data().GetCustomFloat("den_timer"), 2, 1e-3);
  // A second spawner under the same id picks up the saved 2 hours when it starts, instead of
  // beginning at zero.
  Spawner& again = *Place("den").AddComponent<Spawner>();
  world_->Step(0);
  EXPECT_NEAR(again.spawn_timer, 2, 1e-3);
}

}  // namespace
}  // namespace Vessaro
