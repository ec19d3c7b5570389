/*
 * Takes a house's building site through placing, progress, cancelling, demolition and a save,
 * checking which stage part shows and how much wood and stone the global stock holds. Both tests
 * start in the Bagdad scene, get past the opening, and then drive the site directly through
 * OnPlaced and AddProgress. Stock is compared with counts taken earlier in the same test, so the
 * scene's starting amounts do not matter.
 */
#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

// A child that does not exist counts as hidden. Only the part's own active flag is read, not its
// parents'.
bool Shown(const Construction& building, const char* child) {
  const Engine::SceneObject* part = building.object().FindChild(child);
  return part && part->activeSelf();
}

// A house of 9 hours in three stages: it rises at 3 and 6 hours, completes only past 9, and
// cancelling or pulling it down gives back all or half of its 5 wood and 3 stone.
TEST(SitePlay, AHouseRisesInStagesAndGivesBackAllWhenCancelledAndHalfWhenPulledDown) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* wood = ItemData::Get("wood");
  const ItemData* stone = ItemData::Get("stone");
  const int wood_before = stock->CountItem(wood);
  const int stone_before = stock->CountItem(stone);
  ConstructionData* house = ConstructionData::Get("house");

  Construction* site = Construction::Create(house, glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(site);
  site->OnPlaced();
  EXPECT_EQ(stock->CountItem(wood), wood_before - 5);
  EXPECT_TRUE(Shown(*site, "Stage1"));
  // Reaching 3 hours exactly is enough for the second stage, unlike completion, which needs more
  // than 9.
  site->AddProgress(3.0f);
  EXPECT_TRUE(Shown(*site, "Stage2"));
  EXPECT_FALSE(Shown(*site, "Stage1"));
  site->AddProgress(3.0f);
  EXPECT_TRUE(Shown(*site, "Stage3"));
  // Cancelled at 6 of 9 hours, yet the whole cost returns: progress does not reduce the refund.
  site->CancelConstruct();
  play.Frames(2);
  EXPECT_EQ(stock->CountItem(wood), wood_before);
  EXPECT_EQ(stock->CountItem(stone), stone_before);

  Construction* built = Construction::Create(house, glm::vec3(-10, 3.4f, 12));
  built->OnPlaced();
  built->AddProgress(9.0f);
  EXPECT_FALSE(built->IsCompleted()) << "exactly 9 hours is not yet past";
  built->AddProgress(0.1f);
  ASSERT_TRUE(built->IsCompleted());
  EXPECT_TRUE(Shown(*built, "Built"));
  built->GetSelectable()->Kill(0, true);
  play.Seconds(4);
  // Half is rounded down: 2 of 5 wood and 1 of 3 stone come back, leaving the stock 3 wood and 2
  // stone short.
  EXPECT_EQ(stock->CountItem(wood), wood_before - 5 + 2);
  EXPECT_EQ(stock->CountItem(stone), stone_before - 3 + 1);
}

// A site saved halfway reloads at the stage it had reached, with its progress and unpaid for
// nothing more.
TEST(SitePlay, AHalfBuiltSiteKeepsItsStageOverASaveAndALoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* site =
      Construction::Create(ConstructionData::Get("house"), glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(site);
  site->OnPlaced();
  // 4 hours lies between the steps at 3 and 6, so a tiny rounding of the saved progress cannot
  // change the stage.
  site->AddProgress(4.0f);
  ASSERT_TRUE(Shown(*site, "Stage2"));
  // Copied out because the site is looked up anew by this id after the load; the old pointer is
  // not used again.
  const std::string uid = site->UID();
  // Counted after placing, so the 5 wood are already paid.
  const int wood = Inventory::GetGlobal()->CountItem(ItemData::Get("wood"));
  // Stops the clock so that progress and stock stay put around the save.
  TheGame::Get()->SetGameSpeedMultiplier(0);
  ASSERT_TRUE(TheGame::Get()->Save("site"));
  ASSERT_TRUE(TheGame::Load("site"));
  play.Frames(3);

  Construction* again = nullptr;
  for (Construction* building : Construction::GetAll().Snapshot()) {
    if (building->UID() == uid) again = building;
  }
  ASSERT_NE(again, nullptr) << "the site is gone";
  EXPECT_FALSE(again->IsCompleted());
  EXPECT_NEAR(again->GetProgress(), 4.0f, 0.01f);
  EXPECT_TRUE(Shown(*again, "Stage2"));
  EXPECT_FALSE(Shown(*again, "Stage1"));
  EXPECT_FALSE(Shown(*again, "Built"));
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(ItemData::Get("wood")), wood);
  again->CancelConstruct();
  play.Frames(2);
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(ItemData::Get("wood")), wood + 5)
      << "the cost paid before the save comes back";
}

}  // namespace
}  // namespace Vessaro::Play
