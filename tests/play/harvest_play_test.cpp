#include <gtest/gtest.h>

#include <string>

#include "colony_steps.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/ids/unique_id.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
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

// Each kind of node sets its harvester to a clip of its own, whose blow strikes the sound of the
// work: an axe for timber, a pick for stone, a sickle for stalks, hands up in a tree, a jar in the
// water. Men, women and children share the clips.
TEST(HarvestPlay, EveryKindOfNodeIsWorkedWithItsOwnClip) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  struct Work {
    const char* node;
    const char* clip;
  };
  const Work works[] = {
      {"resources/cypress", "chop"},           {"resources/stump", "chop"},
      {"resources/rock_large", "mine"},        {"resources/ore_iron", "mine"},
      {"resources/wheat_field", "reap"},       {"resources/reeds", "reap"},
      {"resources/date_palm", "pick"},         {"resources/olive_tree", "pick"},
      {"resources/spring", "draw_water"},      {"resources/bush", "gather"},
      {"resources/gazelle_carcass", "gather"},
  };
  const char* kinds[] = {"man", "woman", "boy", "girl"};
  int index = 0;
  for (const Work& work : works) {
    SCOPED_TRACE(work.node);
    const char* kind = kinds[index % 4];
    const float x = -24.0f + 5.0f * static_cast<float>(index++);
    Colonist* colonist = Colonist::Create(ColonistData::Get(kind), Ground(x, -14));
    Engine::SceneObject* node = Place(work.node, Ground(x, -19));
    ASSERT_TRUE(colonist && node);
    node->GetComponent<UniqueID>()->uid = UniqueID::GenerateRuntimeUID();
    play.Frames(2);
    Engine::Animator* body = colonist->object().GetComponentInChildren<Engine::Animator>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->ClipLength(work.clip), 0.0f) << "the " << kind << " has the clip";
    int blows = 0;
    body->onEvent.Subscribe(node, [&blows, body, &work](const std::string& id) {
      if (id == "hit" && body->IsInState(work.clip)) ++blows;
    });
    colonist->Interact(node->GetComponent<Interactable>());
    play.DrawEvery(30);
    for (int frame = 0; frame < 60 * 8 && blows < 2; ++frame) play.Frames(1);
    play.DrawEvery(1);
    EXPECT_TRUE(body->IsInState(work.clip)) << "the " << kind << " plays " << body->CurrentState();
    EXPECT_GE(blows, 2) << "the work's blows fall, each with its sound";
    CloseShot(play, colonist->object(), "work", work.clip + std::string("_") + kind);
    colonist->GetCharacter()->Stop();
    node->Destroy();
  }
}

}  // namespace
}  // namespace Vessaro::Play
