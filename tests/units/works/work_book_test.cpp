#include <gtest/gtest.h>

#include "units/works/work_book.h"
#include "world/interaction/interactable.h"
#include "world/workshops/economy_fixture.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

using WorkBook = EconomyTest;

// A workshop's quota is for the people who work in it: while it is still a site, builders are
// sent to it whatever the quota says; once it stands, the quota decides.
TEST_F(WorkBook, AWorkshopSiteTakesBuildersAndTheBuiltWorkshopOnlyItsQuota) {
  Engine::SceneObject& farm = Place("farm");
  const Interactable& spot = *farm.AddComponent<Interactable>();
  Workable& quota = *farm.AddComponent<Workable>();
  bool built = false;
  EconomyLinks::Get().is_built = [&](const Engine::SceneObject&) { return built; };
  world_->Step(0);
  ASSERT_EQ(quota.GetWorkerAmount(), 0);

  EXPECT_TRUE(QuotaTakesWorker(spot)) << "a site with a quota of 0 still takes builders";
  EXPECT_FALSE(QuotaOverAssigned(spot));
  built = true;
  EXPECT_FALSE(QuotaTakesWorker(spot)) << "built, with a quota of 0";
  quota.SetWorkerAmount(1);
  EXPECT_TRUE(QuotaTakesWorker(spot));
}

}  // namespace
}  // namespace Vessaro
