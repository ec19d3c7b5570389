/*
 * Checks how colliders, triggers, rigidbodies and terrain follow the scene, by moving objects,
 * stepping the world and then asking the physics. Most tests share a small fixture with a floor, a
 * walker and a trigger region whose enter and exit events are written to a journal. A moved
 * transform reaches the ray and overlap queries only after World::Step or SyncTransforms, so the
 * order of move, step and query carries the meaning of each test. The terrain tests build their
 * own worlds.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/height_field.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/terrain.h"
#include "engine/render/terrain_grid.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int kFloorLayer = 9;
constexpr int kUnitLayer = 8;

/// Counts the walkers inside a trigger, as a region does.
class Headcount : public Component {
 public:
  int inside = 0;
  // Keeps the order of events, which the running count alone cannot show.
  std::vector<std::string> journal;

 protected:
  // Looks up the collider on its own object and subscribes to it, so the collider must be added
  // before this component.
  void OnCreate() override {
    auto* trigger = GetComponent<Collider>();
    trigger->onTriggerEnter.Subscribe(this, [this](Collider& other) {
      ++inside;
      journal.push_back("enter " + other.object().name());
    });
    trigger->onTriggerExit.Subscribe(this, [this](Collider& other) {
      --inside;
      journal.push_back("exit " + other.object().name());
    });
  }
};

// The floor's top is at y 0. The region covers x and z from -3 to 3 and y from 0 to 4, and the
// walker starts at x 20, well outside it.
struct Village : ::testing::Test {
  World world;
  SceneObject* floor = world.CreateObject("Floor");
  SceneObject* walker = world.CreateObject("Walker");
  SceneObject* region = world.CreateObject("Region");
  Headcount* count = nullptr;

  void SetUp() override {
    floor->SetLayer(kFloorLayer);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
    // The size is written to a collider already on its object, so Refresh follows the write.
    floor->GetComponent<BoxCollider>()->Refresh();

    walker->SetLayer(kUnitLayer);
    walker->transform().SetPosition({20, 1, 0});
    // A capsule 2 high centred at y 1 stands on the floor with its top at y 2.
    auto* body = walker->AddComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 2;
    body->Refresh();

    region->transform().SetPosition({0, 2, 0});
    auto* volume = region->AddComponent<BoxCollider>();
    volume->size = {6, 4, 6};
    volume->SetTrigger(true);
    count = region->AddComponent<Headcount>();
    // Lets the floor's own enter event happen now, so that later steps report only what a test
    // moves.
    world.Step(1 / 60.0f);
    count->journal.clear();  // the floor lies inside the region from the start
    count->inside = 0;
  }

  PhysicsWorld& physics() { return *PhysicsWorld::Get(world); }
};

TEST_F(Village, RaysFollowObjectsFromTheNextFrameOrAfterASync) {
  auto down = [&] { return physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerBit(kUnitLayer)); };
  EXPECT_FALSE(down());
  walker->transform().SetPosition({0, 1, 0});
  // The transform has moved but the collider has not: without a step or a sync the ray still finds
  // nothing here.
  EXPECT_FALSE(down());
  physics().SyncTransforms();
  auto hit = down();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, walker->GetComponent<Collider>());
  EXPECT_NEAR(hit->point.y, 2, 1e-3f);

  walker->transform().SetPosition({5, 1, 0});
  world.Step(1 / 60.0f);
  EXPECT_FALSE(down());

  // With triggers included, the ray coming down from y 10 meets the region's top at y 4 before the
  // floor at y 0, so the region is the expected hit.
  auto floor_hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, TriggerQuery::Collide);
  ASSERT_TRUE(floor_hit);
  EXPECT_EQ(floor_hit->collider, region->GetComponent<Collider>());
}

TEST_F(Village, CollidersFollowEveryMoveOfTheirAncestors) {
  SceneObject* cart = world.CreateObject("Cart");
  SceneObject* crate = world.CreateObject("Crate");
  crate->SetParent(cart);
  crate->SetLayer(kUnitLayer);
  crate->transform().SetLocalPosition({0, 1, 0});
  crate->AddComponent<BoxCollider>()->Refresh();
  // The crate's top, if a ray down over (x, 0) meets it.
  auto top = [&](float x) -> std::optional<float> {
    auto hit = physics().Raycast({x, 10, 0}, {0, -1, 0}, 20, LayerBit(kUnitLayer));
    // The walker is on the same layer, so a hit on it must not pass for the crate.
    if (!hit || hit->collider != crate->GetComponent<Collider>()) return std::nullopt;
    return hit->point.y;
  };
  world.Step(1 / 60.0f);
  ASSERT_TRUE(top(0));
  // The crate's centre is at y 1 and its default box reaches half a unit above it.
  EXPECT_NEAR(*top(0), 1.5f, 1e-3f);

  // Moves of the parent alone, in frames where nothing else reads where the crate is.
  for (float x : {-30.0f, -40.0f, -50.0f}) {
    cart->transform().SetPosition({x, 0, 0});
    world.Step(1 / 60.0f);
    EXPECT_TRUE(top(x)) << x;
  }
  // Two moves in one frame, the crate's own and its parent's.
  crate->transform().SetLocalPosition({0, 2, 0});
  cart->transform().SetPosition({-60, 0, 0});
  world.Step(1 / 60.0f);
  ASSERT_TRUE(top(-60));
  EXPECT_NEAR(*top(-60), 2.5f, 1e-3f);
  // The place left behind must be empty too, or the collider would be found at both.
  EXPECT_FALSE(top(-50));

  // Moved while switched off, and taken into a moving grandparent.
  cart->SetActive(false);
  cart->transform().SetPosition({-70, 0, 0});
  world.Step(1 / 60.0f);
  cart->SetActive(true);
  world.Step(1 / 60.0f);
  EXPECT_TRUE(top(-70));
  SceneObject* wagon = world.CreateObject("Wagon");
  // Passing false keeps the cart's local position, so its world x becomes the wagon's plus -70:
  // first -80 - 70 = -150, then -85 - 70 = -155.
  cart->SetParent(wagon, false);
  wagon->transform().SetPosition({-80, 0, 0});
  world.Step(1 / 60.0f);
  wagon->transform().SetPosition({-85, 0, 0});
  world.Step(1 / 60.0f);
  EXPECT_TRUE(top(-155)) << "the cart keeps its own -70 under the wagon";
  EXPECT_FALSE(top(-70));
}

TEST_F(Village, ObjectLayerAndActivityDecideWhatIsSeen) {
  auto units = [&] { return physics().OverlapSphere({20, 1, 0}, 1, LayerBit(kUnitLayer)).size(); };
  EXPECT_EQ(units(), 1u);
  walker->SetLayer(3);
  world.Step(1 / 60.0f);
  EXPECT_EQ(units(), 0u);
  walker->SetLayer(kUnitLayer);
  walker->SetActive(false);
  world.Step(1 / 60.0f);
  EXPECT_EQ(units(), 0u);
  EXPECT_FALSE(walker->GetComponent<Collider>()->IsInWorld());
  walker->SetActive(true);
  // No step comes before this query: reactivation puts the collider back into the world at once.
  EXPECT_EQ(units(), 1u);
}

TEST_F(Village, TriggerCountsWalkersInAndOut) {
  // Steps of 0.5 are exact in binary floating point, so x lands on exactly 0 and the comparison
  // below is reached once, at the middle of the region.
  for (float x = 20; x >= -20; x -= 0.5f) {
    walker->transform().SetPosition({x, 1, 0});
    world.Step(1 / 60.0f);
    if (x == 0) {
      EXPECT_EQ(count->inside, 1);
    }
  }
  EXPECT_EQ(count->journal, (std::vector<std::string>{"enter Walker", "exit Walker"}));
  EXPECT_EQ(count->inside, 0);
}

TEST_F(Village, WalkerDestroyedInsideLeavesTheCount) {
  walker->transform().SetPosition({1, 1, 1});
  world.Step(1 / 60.0f);
  ASSERT_EQ(count->inside, 1);
  walker->Destroy();
  // The exit is reported by the step after the destruction, and the handler can still read the
  // walker's name.
  world.Step(1 / 60.0f);
  EXPECT_EQ(count->inside, 0);
  EXPECT_EQ(count->journal.back(), "exit Walker");
  world.Step(1 / 60.0f);
  // A further step must not report the same exit again: the journal stays at one enter and one
  // exit.
  EXPECT_EQ(count->journal.size(), 2u);
}

TEST_F(Village, HandlerMayDestroyWhatEntered) {
  auto* volume = region->GetComponent<Collider>();
  // Destroys the visitor while its enter event is still being handed out. Headcount subscribed
  // earlier and has counted it by then; the journal expects each exit before the next visitor's
  // enter.
  volume->onTriggerEnter.Subscribe([](Collider& other) { other.object().DestroyImmediate(); });
  SceneObject* second = world.CreateObject("Second");
  second->AddComponent<SphereCollider>();
  walker->transform().SetPosition({1, 1, 1});
  second->transform().SetPosition({-1, 1, -1});
  world.Step(1 / 60.0f);
  EXPECT_EQ(count->inside, 0);
  EXPECT_EQ(count->journal, (std::vector<std::string>{"enter Walker", "exit Walker", "enter Second",
                                                      "exit Second"}));
  // Of the four colliders, only the floor's and the region's remain.
  EXPECT_EQ(physics().ColliderCount(), 2u);
}

TEST_F(Village, SwitchedOffZoneStillAnswersBoundsAndClosestPoints) {
  auto* zone = region->GetComponent<Collider>();
  zone->SetEnabled(false);
  // No step or sync follows, so the answers below must come from the current transform. The box
  // now covers x 7 to 13, y 0 to 4 and z -3 to 3.
  region->transform().SetPosition({10, 2, 0});
  EXPECT_FALSE(zone->IsInWorld());
  // A point inside the box is its own closest point; one outside is clamped to the surface, here
  // from x 20 to x 13.
  EXPECT_EQ(zone->ClosestPoint({11, 1, 2}), glm::vec3(11, 1, 2));
  EXPECT_EQ(zone->ClosestPoint({20, 1, 0}), glm::vec3(13, 1, 0));
  EXPECT_EQ(zone->bounds().min, glm::vec3(7, 0, -3));
  // Probes the region's old place. The sphere's lowest point is y 1, so it cannot touch the floor
  // and an empty result speaks for the zone alone.
  EXPECT_TRUE(physics().OverlapSphere({0, 2, 0}, 1, kAllLayers, TriggerQuery::Collide).empty());
}

TEST_F(Village, RigidbodyMeasuresTheSpeedOfWhateverMovesIt) {
  auto* body = walker->AddComponent<Rigidbody>();
  walker->transform().SetPosition({21, 1, 0});
  // One unit in half a second gives 2 units per second. The next step has no move in it, so the
  // speed falls to exactly 0.
  world.Step(0.5f);
  EXPECT_NEAR(body->velocity().x, 2, 1e-4f);
  world.Step(0.5f);
  EXPECT_EQ(body->speed(), 0);
}

TEST(PhysicsWorld, TerrainColliderFollowsTheDrawnTerrain) {
  World world;
  SceneObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, 3, 0});
  auto* drawn = ground->AddComponent<Terrain>();
  auto* solid = ground->AddComponent<TerrainCollider>();
  ASSERT_TRUE(solid->IsInWorld());
  PhysicsWorld& physics = *PhysicsWorld::Get(world);
  EXPECT_NEAR(physics.TerrainHeight(10, -20).value_or(-1), 3, 1e-4f);

  // A world generator lays new ground; the collider takes it up on the next frame.
  auto grid = std::make_shared<TerrainGrid>(3, 3, 5.0f, glm::vec3(-5, 1, -5));
  grid->SetHeight(2, 2, 4);
  drawn->SetGrid(grid);
  world.Step(1 / 60.0f);
  EXPECT_NEAR(physics.TerrainHeight(5, 5).value_or(-1), 5, 1e-4f);
  EXPECT_NEAR(physics.TerrainHeight(-5, -5).value_or(-1), 1, 1e-4f);
  EXPECT_FALSE(physics.TerrainHeight(10, -20));
  // Changes the same grid in place, without another SetGrid; the next step must notice this as
  // well, giving 1 + 2 = 3.
  grid->SetHeight(0, 0, 2);
  world.Step(1 / 60.0f);
  EXPECT_NEAR(physics.TerrainHeight(-5, -5).value_or(-1), 3, 1e-4f);
}

TEST(PhysicsWorld, TerrainColliderAnswersHeightsAndRays) {
  World world;
  SceneObject* ground = world.CreateObject("Ground");
  ground->SetLayer(kFloorLayer);
  ground->transform().SetPosition({-10, 2, -10});
  auto* terrain = ground->AddComponent<TerrainCollider>();
  EXPECT_EQ(TerrainCollider::Active(), terrain);
  // With no heights given and no Terrain beside it, the collider is the active one yet not in the
  // physics world.
  EXPECT_FALSE(terrain->IsInWorld());
  std::vector<float> heights(std::size_t{11} * 11);
  for (std::size_t j = 0; j < 11; ++j) {
    // Rows run along z and columns along x, and the ground rises 0.5 per column.
    for (std::size_t i = 0; i < 11; ++i) heights[j * 11 + i] = 0.5f * static_cast<float>(i);
  }
  // Eleven points 2 apart span 20 units, from the object's corner at -10 to 10. World x 4 is
  // column 7, so its height is 2 + 3.5 = 5.5.
  terrain->SetHeights(std::make_shared<HeightField>(11, 11, glm::vec2(2), heights));
  ASSERT_TRUE(terrain->IsInWorld());

  EXPECT_NEAR(terrain->SampleHeight(0, 0), 2 + 2.5f, 1e-4f);
  PhysicsWorld& physics = *PhysicsWorld::Get(world);
  ASSERT_TRUE(physics.TerrainHeight(4, 3));
  EXPECT_NEAR(*physics.TerrainHeight(4, 3), 2 + 3.5f, 1e-4f);
  // x 11 lies past the edge at 10, so there is no height rather than a clamped one.
  EXPECT_FALSE(physics.TerrainHeight(11, 0));
  auto hit = physics.Raycast({4, 50, 3}, {0, -1, 0}, 100, LayerBit(kFloorLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, terrain);
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
  Aabb bounds = terrain->bounds();
  EXPECT_NEAR(bounds.max.x, 10, 1e-4f);
  EXPECT_NEAR(bounds.max.y, 7, 1e-4f);
}

}  // namespace
}  // namespace Engine
