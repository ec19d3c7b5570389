/*
 * Follows a building from site to finished house, and through cancelling, upgrading, saving and
 * searching. Create gives a finished building; StartConstruct turns it into a site and tries to
 * pay its cost from the colony stock, and progress counts once that is paid. Removed buildings
 * leave the list of all constructions at the end of a frame, so the tests step the world before
 * counting them.
 */
#include "world/buildings/construction.h"

#include "core/save/save_data.h"
#include "units/works/colonist_manager.h"
#include "world/housing/house.h"
#include "world/objects/world_scene.h"
#include "world/placement/buildable.h"
#include "world/selection/selectable.h"

namespace Vessaro {
namespace {

using Building = WorldTest;

// Reads the child's own active flag, whatever its parents' state. The child must exist, as the
// result of the search is dereferenced.
bool Shown(Construction& building, const char* child) {
  return building.object().FindChild(child)->activeSelf();
}

TEST_F(Building, RisesThroughItsStagesAndCompletesOnlyPastItsDuration) {
  Start();
  // Exactly the price of one hut, so a successful payment leaves nothing in the stock.
  Stock().AddItem(Good("wood"), 5);
  Stock().AddItem(Good("stone"), 3);
  Construction* hut = Construction::Create(Kind("hut"), glm::vec3(0));
  hut->StartConstruct();
  EXPECT_EQ(Held("wood"), 0);
  EXPECT_TRUE(hut->HasPaidCost());
  EXPECT_TRUE(hut->IsConstructing());

  struct Step {
    float add;
    const char* shown;
  };
  // The running total goes 2.9, 3, 6, 9 with a duration of 9 and three stages of 3 each. A total
  // on a border already shows the next stage, as 3 shows Stage1, but 9 stays on Stage2 because
  // there is no fourth stage and the hut is not done yet.
  for (const Step& step :
       {Step{2.9f, "Stage0"}, Step{0.1f, "Stage1"}, Step{3.0f, "Stage2"}, Step{3.0f, "Stage2"}}) {
    hut->AddProgress(step.add);
    EXPECT_TRUE(Shown(*hut, step.shown)) << hut->GetProgress();
    EXPECT_FALSE(Shown(*hut, "Built"));
  }
  EXPECT_FALSE(hut->IsCompleted()) << "exactly the duration is not yet done";
  // A house adds to the population limit only once completed: 0 here, 4 after the last bit of
  // progress.
  EXPECT_EQ(House::CountMaxPopulation(), 0);

  int completed = 0;
  Construction::onAnyConstructionComplete.Subscribe(hut, [&](Construction&) { ++completed; });
  // Takes the total just past 9. Completion, the change of model and the event all happen inside
  // this call, with no step of the world in between.
  hut->AddProgress(0.01f);
  EXPECT_TRUE(hut->IsCompleted());
  EXPECT_TRUE(Shown(*hut, "Built"));
  EXPECT_FALSE(Shown(*hut, "Stage2"));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(House::CountMaxPopulation(), 4);
  EXPECT_EQ(Construction::CountConstructions(Kind("hut")), 1);
}

TEST_F(Building, UnaffordableSiteWaitsUnpaidAndTakesNoWork) {
  Start();
  Construction* hut = Construction::Create(Kind("hut"), glm::vec3(0));
  hut->StartConstruct();
  EXPECT_FALSE(hut->HasPaidCost());
  // Work on an unpaid site is dropped, not saved up: the progress is still 0 afterwards.
  hut->AddProgress(5);
  EXPECT_FLOAT_EQ(hut->GetProgress(), 0);
  Stock().AddItem(Good("wood"), 5);
  Stock().AddItem(Good("stone"), 3);
  // Tries the payment again now that the stock covers it.
  hut->PayBuildCost();
  EXPECT_TRUE(hut->HasPaidCost());
  EXPECT_EQ(Held("stone"), 0);
}

TEST_F(Building, CancellingRefundsOnlyWhatWasPaidAndOnlyOnce) {
  Start();
  // Enough for one hut, so the order of the two StartConstruct calls decides which one is paid.
  Stock().AddItem(Good("wood"), 5);
  Stock().AddItem(Good("stone"), 3);
  Construction* paid = Construction::Create(Kind("hut"), glm::vec3(0));
  paid->StartConstruct();
  Construction* unpaid = Construction::Create(Kind("hut"), glm::vec3(10, 0, 0));
  unpaid->StartConstruct();
  const std::string id = paid->UID();

  paid->CancelConstruct();
  EXPECT_EQ(Held("wood"), 5);
  EXPECT_EQ(Held("stone"), 3);
  // While it waits for the end of the frame, a cancelled site is gone for every rule.
  EXPECT_FALSE(paid->IsCompleted());
  EXPECT_FALSE(paid->IsConstructing());
  EXPECT_FALSE(Data().HasBuilding(id));
  // A second cancel in the same frame finds the site already removed; refunding again would bring
  // the wood to 10.
  paid->CancelConstruct();
  EXPECT_EQ(Held("wood"), 5);
  EXPECT_FALSE(Data().HasBuilding(id));
  EXPECT_TRUE(Data().IsObjectRemoved(id));

  // Nothing was paid for this one, so the wood stays at 5.
  unpaid->CancelConstruct();
  EXPECT_EQ(Held("wood"), 5);
  world_->Step(0.1f);
  EXPECT_EQ(Construction::GetAll().Count(), 0u);
}

TEST_F(Building, UpgradePaysAtOnceAndCancellingItBringsTheOldBuildingBack) {
  Start();
  Construction* hut = Construction::Create(Kind("hut"), glm::vec3(3, 0, 4));
  const std::string old_id = hut->UID();
  // The stock is empty here and the hall costs 2 wood, so the hut has to stay as it is.
  hut->Upgrade(Kind("hall"));
  EXPECT_FALSE(hut->IsRemoved()) << "an unaffordable upgrade does nothing";

  Stock().AddItem(Good("wood"), 2);
  hut->Upgrade(Kind("hall"));
  EXPECT_TRUE(Data().IsObjectRemoved(old_id));
  EXPECT_EQ(Held("wood"), 0);
  hut->Upgrade(Kind("hall"));  // the old one is gone: nothing more happens
  world_->Step(0.1f);

  // One building, not two: the hut has left the list and the hall stands in its place as a site
  // that remembers the hut in upgraded_from.
  ASSERT_EQ(Construction::GetAll().Count(), 1u);
  Construction* hall = Construction::GetAll().At(0);
  EXPECT_EQ(hall->data, Kind("hall"));
  EXPECT_TRUE(hall->IsConstructing());
  EXPECT_EQ(hall->SData()->upgraded_from, "hut");

  // Refunds the 2 wood and puts the hut back finished at its old position, so giving up an upgrade
  // costs neither goods nor the earlier building.
  hall->CancelConstruct();
  EXPECT_EQ(Held("wood"), 2);
  world_->Step(0.1f);
  ASSERT_EQ(Construction::GetAll().Count(), 1u);
  Construction* back = Construction::GetAll().At(0);
  EXPECT_EQ(back->data, Kind("hut"));
  EXPECT_TRUE(back->IsCompleted());
  EXPECT_EQ(back->object().transform().position(), glm::vec3(3, 0, 4));
}

TEST_F(Building, RemovingASelectedBuildingClosesItsPanels) {
  int hidden = 0;
  Start();
  // Replaces the wired hook with a counter, so that a panel closed twice would show as 2.
  WorldLinks::Get().hide_upgrade_panels = [&] { ++hidden; };
  Construction* hut = Construction::Create(Kind("hut"), glm::vec3(0));
  hut->GetSelectable()->Select();
  hut->GetSelectable()->Kill(0, true);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Selectable::GetSelectionCount(), 0);
}

TEST_F(Building, ReloadKeepsStagesProgressAndPayment) {
  Start();
  // Pays for the hut with 5 wood and 3 stone and for the shed with the last wood. The stock is 0
  // when saved and must be 0 after loading, which shows that the sites are not charged again.
  Stock().AddItem(Good("wood"), 6);
  Stock().AddItem(Good("stone"), 3);
  Construction* hut = Construction::Create(Kind("hut"), glm::vec3(1, 0, 2));
  hut->StartConstruct();
  // 4 lies between 3 and 6, so the reloaded hut has to show Stage1.
  hut->AddProgress(4);
  Construction* shed = Construction::Create(Kind("shed"), glm::vec3(8, 0, 0));
  shed->StartConstruct();
  // Never started, so it is a finished building and must come back as one.
  Construction::Create(Kind("shed"), glm::vec3(-8, 0, 0));
  const std::string hut_id = hut->UID();
  ASSERT_TRUE(Game().Save("reload"));

  // The new world replaces the old one. Pointers from before are not used past this point, which
  // is why the hut's id was copied.
  MakeWorld();
  Start();
  ASSERT_EQ(Construction::GetAll().Count(), 3u);
  // The indexes 0, 1 and 2 rely on the buildings returning in the order they were created.
  Construction* again = Construction::GetAll().At(0);
  EXPECT_EQ(again->UID(), hut_id);
  EXPECT_EQ(again->data, Kind("hut"));
  EXPECT_FLOAT_EQ(again->GetProgress(), 4);
  EXPECT_TRUE(again->HasPaidCost());
  EXPECT_TRUE(Shown(*again, "Stage1"));
  EXPECT_FALSE(Shown(*again, "Built"));
  // A site without stages shows the building it showed when placed.
  Construction* shed_again = Construction::GetAll().At(1);
  EXPECT_FALSE(shed_again->IsCompleted());
  EXPECT_TRUE(Shown(*shed_again, "Built"));
  EXPECT_TRUE(Construction::GetAll().At(2)->IsCompleted());
  EXPECT_EQ(Held("wood"), 0);
}

TEST_F(Building, CountsCompletedBuildingsAndTheirEquivalents) {
  Start();
  Construction::Create(Kind("shed"), glm::vec3(0));
  Construction* site = Construction::Create(Kind("hut"), glm::vec3(5, 0, 0));
  // The stock is empty, so this site stays unpaid; the search below still finds it, but the count
  // of completed huts leaves it out.
  site->StartConstruct();
  EXPECT_EQ(Construction::CountConstructions(Kind("hut")), 1) << "the shed counts as a hut";
  EXPECT_EQ(Construction::CountConstructions(Kind("shed")), 1);
  EXPECT_EQ(Construction::CountConstructions(Kind("hall")), 0);
  // The range is exclusive: a site exactly 5 away is missed at range 5 and found at 5.01.
  EXPECT_EQ(Construction::GetNearestUnassigned(glm::vec3(0), 5), nullptr);
  EXPECT_EQ(Construction::GetNearestUnassigned(glm::vec3(0), 5.01f), site);
  EXPECT_TRUE(Kind("hut")->HasRequirements());
}

TEST_F(Building, TheWorkPassFindsTheSameSiteAsTheWalkOverAll) {
  Start();
  Construction::Create(Kind("shed"), glm::vec3(0));  // finished: never a site
  Construction* east = Construction::Create(Kind("hut"), glm::vec3(5, 0, 0));
  Construction* north = Construction::Create(Kind("hut"), glm::vec3(0, 0, 5));
  Construction* far = Construction::Create(Kind("hut"), glm::vec3(60, 0, 0));
  for (Construction* site : {east, north, far}) site->StartConstruct();
  struct Case {
    glm::vec3 from;
    float range;
    Construction* site;
  };
  // The third case tells the two near sites apart: from (1, 0, 6) north is about 1.4 away and east
  // about 7.2.
  const Case cases[] = {
      {glm::vec3(0), 5, nullptr},
      {glm::vec3(0), 5.01f, east},  // of two at the same distance, the earlier listed
      {glm::vec3(1, 0, 6), 100, north},
      {glm::vec3(70, 0, 0), 100, far},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Construction::GetNearestUnassigned(c.from, c.range), c.site);
    // Lives until the end of the iteration, so the search after it runs inside a pass and the one
    // before it runs outside. Both must give the same site.
    const ColonistManager::SearchPass pass;
    EXPECT_EQ(Construction::GetNearestUnassigned(c.from, c.range), c.site) << "during a pass";
  }
}

}  // namespace
}  // namespace Vessaro
