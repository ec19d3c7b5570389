#include <gtest/gtest.h>

#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro::Play {
namespace {

/// A resource node the player sees in the open part of the screen, and where the pointer must go
/// to point at it.
Gatherable* NodeOnScreen(const PlayDriver& play, glm::vec2& at, const ItemData* item = nullptr) {
  for (Gatherable* node : Gatherable::resource_list.All()) {
    if (item && node->GetItem() != item) continue;
    const std::optional<glm::vec2> p = play.PointerOn(node->object().transform().position());
    // Clear of the panels on the left, the right and the bottom, and of the strips at the top.
    if (p && p->x > 250 && p->x < 950 && p->y > 180 && p->y < 580) {
      at = *p;
      return node;
    }
  }
  return nullptr;
}

// From the bar's Harvest button to a zone drawn over a grove, and a colonist who works it.
TEST(HarvestPlay, AZoneDrawnOverAGroveSendsAColonistToHarvestIt) {
  PlayDriver play({.scene = "Damascus"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  glm::vec2 at;
  Gatherable* node = NodeOnScreen(play, at);
  ASSERT_TRUE(node) << "the groves round the town are resource nodes";
  const int full = node->GetValue();
  EXPECT_EQ(node->GetMaxValue(), full);

  ASSERT_TRUE(play.Click("Zone"));
  ASSERT_EQ(Zone::zone_list.Count(), 1u);
  Zone* zone = Zone::zone_list.Snapshot().front();
  EXPECT_TRUE(zone->GetComponent<Buildable>()->IsBuilding());
  ASSERT_TRUE(play.ClickAt(at.x, at.y));
  EXPECT_FALSE(zone->GetComponent<Buildable>()->IsBuilding()) << "the zone is placed on the grove";
  EXPECT_FLOAT_EQ(zone->GetSize(), zone->size_min);
  ASSERT_TRUE(zone->IsInsideZone(node->object().transform().position()));
  EXPECT_EQ(zone->workable->GetWorkerAmount(), 1);

  for (int waited = 0; waited < 60 && node->GetValue() == full; waited += 5) play.Seconds(5);
  EXPECT_GT(zone->CountGatherablesInZone(), 0);
  EXPECT_LT(node->GetValue(), full) << "a colonist came and harvested";
}

// A quarry's ghost jumps onto the rock under the pointer, is valid there, and works that rock.
TEST(HarvestPlay, AQuarrySnapsOntoARockAndWorksIt) {
  PlayDriver play({.scene = "Damascus"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  const ItemData* stone = ItemData::Get("stone");
  Gatherable* vein = nullptr;
  for (Gatherable* node : Gatherable::resource_list.All()) {
    if (node->GetItem() == stone) vein = node;
  }
  ASSERT_TRUE(vein) << "rocks of stone stand round the town";
  TheCamera::Get()->MoveToTarget(vein->object().transform().position());
  play.Seconds(2);
  glm::vec2 at;
  Gatherable* rock = NodeOnScreen(play, at, stone);
  ASSERT_TRUE(rock);
  Inventory::GetGlobal()->AddItem(ItemData::Get("wood"), 50);

  Construction* ghost = Construction::CreateBuildMode(ConstructionData::Get("quarry"));
  ASSERT_TRUE(ghost);
  Buildable* placing = ghost->GetBuildable();
  play.PointTo(at + glm::vec2(12, 0));
  play.Frames(3);
  const glm::vec3 spot = ghost->object().transform().position();
  const glm::vec3 under = rock->object().transform().position();
  EXPECT_NEAR(spot.x, under.x, 1e-3f) << "the ghost sits on the rock";
  EXPECT_NEAR(spot.z, under.z, 1e-3f);
  EXPECT_TRUE(placing->CheckIfCanBuild()) << "a rock under its quarry does not block it";

  ASSERT_TRUE(play.ClickAt(at.x + 12, at.y));
  EXPECT_FALSE(placing->IsBuilding());
  auto* quarry = ghost->GetComponent<GatherBuilding>();
  ASSERT_TRUE(quarry);
  EXPECT_EQ(quarry->GetTarget(), rock);
  EXPECT_EQ(quarry->GetValue(), rock->GetValue());
  EXPECT_FALSE(rock->GetComponent<Selectable>()->selection_active)
      << "the rock is the quarry's now";
}

}  // namespace
}  // namespace Vessaro::Play
