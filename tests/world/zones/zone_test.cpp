/*
 * Checks resource zones from placement to gathering. A zone counts the gatherables within its
 * radius, lets a priority item decide between them, and keeps its size and scene in a save record
 * that Spawn refuses when the scene differs. Nodes get their position and item before the world
 * steps, so the scan already finds them complete.
 */
#include <gtest/gtest.h>

#include "core/save/save_data.h"
#include "world/resources/gatherable.h"
#include "world/workshops/economy_fixture.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro {
namespace {

class Zones : public EconomyTest {
 protected:
  Zone& MakeZone(const std::string& uid, float size) {
    Engine::SceneObject& object = Place(uid);
    object.AddComponent<Workable>();
    Zone* zone = object.AddComponent<Zone>();
    zone->zone_size = size;
    return *zone;
  }
  Gatherable& Node(const std::string& uid, glm::vec3 position, ItemData* item) {
    Engine::SceneObject& object = Place(uid, position);
    object.AddComponent<Workable>();
    Gatherable* node = object.AddComponent<Gatherable>();
    node->item = item;
    return *node;
  }
};

TEST_F(Zones, InsideIsHorizontalAndStrict) {
  Zone& zone = MakeZone("zone", 40);
  // The 50 units of height are ignored. A distance of 39 is within the radius of 40, while exactly
  // 40 counts as outside.
  EXPECT_TRUE(zone.IsInsideZone(glm::vec3(39, 50, 0)));
  EXPECT_FALSE(zone.IsInsideZone(glm::vec3(40, 0, 0)));
  EXPECT_FALSE(zone.IsInsideZone(glm::vec3(0, 0, -41)));
}

TEST_F(Zones, ScanListsNodesAndDropsAPriorityThatIsNoLongerInside) {
  ItemData& wood = Define<ItemData>("wood");
  ItemData& stone = Define<ItemData>("stone");
  Zone& zone = MakeZone("zone", 20);
  Gatherable& tree = Node("tree", glm::vec3(5, 0, 0), &wood);
  Node("rock", glm::vec3(8, 0, 0), &stone);
  Node("far", glm::vec3(30, 0, 0), &stone);
  world_->Step(0);
  // The node at 30 lies beyond the radius of 20, which leaves the tree and the rock.
  EXPECT_EQ(zone.CountGatherablesInZone(), 2);

  zone.SetPriority(&wood);
  Engine::SceneObject& colonist = *world_->scene().CreateObject("colonist");
  // From x = 10 the rock is 2 away and the tree 5, so the tree wins by priority and not by
  // distance.
  EXPECT_EQ(zone.GetNearestGatherable(colonist, glm::vec3(10, 0, 0), 100), &tree);

  tree.object().DestroyImmediate();
  Game().Pause();  // the rescan runs in real time
  Run(1.5f);
  EXPECT_EQ(zone.GetPriority(), nullptr);
  EXPECT_EQ(zone.uid->GetString(Zone::kPriorityKey), "");
}

TEST_F(Zones, PlacingSetsQuotaAndCompletesTheRecordWhichOnlyItsSceneRecreates) {
  bool placing = true;
  EconomyLinks::Get().is_build_mode = [&](const Engine::SceneObject&) { return placing; };
  Zone& zone = MakeZone("zone", 1);
  world_->Step(0.1f);
  EXPECT_FLOAT_EQ(zone.GetSize(), 10);  // clamped to the smallest radius while placing
  placing = false;
  zone.OnPlaced();
  EXPECT_EQ(zone.workable->GetWorkerAmount(), 1);
  SaveZoneData& record = Data().GetZone("zone");
  EXPECT_EQ(record.scene.value_or(""), "Bagdad");
  EXPECT_TRUE(record.spawned);
  EXPECT_FLOAT_EQ(record.size, 10);

  // Works on a copy, so the zone's own record keeps its scene. The fixture has entered Bagdad, so
  // a record from Damascus must not spawn here.
  SaveZoneData elsewhere = record;
  elsewhere.scene = std::string("Damascus");
  EXPECT_EQ(Zone::Spawn("other", elsewhere), nullptr);
}

}  // namespace
}  // namespace Vessaro
