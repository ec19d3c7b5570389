/*
 * Checks the collision world directly, through the ids it hands out: rays, overlaps, bounds,
 * closest points, terrain heights and trigger events. Most tests share a small yard of floor, tree
 * trunk and trigger region and derive their expected numbers from its box sizes. Colliders are
 * added with a description and a pose; later moves and changes of layer, trigger flag or enabled
 * state must show in the next query. Trigger events are different: they appear when UpdateTriggers
 * compares overlaps with those it knew before, or at once when a collider is disabled or removed
 * with an event list passed along. Order matters there, as a test has to take in the starting
 * overlaps before it looks for new ones.
 */
#include "engine/physics/collision_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <random>

#include "engine/physics/height_field.h"

namespace Engine {
namespace {

constexpr int kFloorLayer = 9;
constexpr int kTreeLayer = 0;
constexpr int kRegionLayer = 2;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Takes half extents, so a box of {50, 0.5, 50} measures 100 x 1 x 100.
ColliderDesc Box(glm::vec3 half_extents, int layer = 0, bool trigger = false) {
  ColliderDesc desc;
  desc.shape = BoxShape{half_extents};
  desc.layer = layer;
  desc.is_trigger = trigger;
  return desc;
}

ShapePose At(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
             glm::vec3 scale = glm::vec3(1)) {
  return {position, rotation, scale};
}

glm::quat TurnY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A floor slab whose top is y = 0, a tree trunk standing on it and a trigger region around the
// trunk.
struct Yard : ::testing::Test {
  // Must come before the ids, whose initialisers add to it. Their order is the creation order that
  // overlap results and trigger pairs follow.
  CollisionWorld world;
  ColliderId floor = world.Add(Box({50, 0.5f, 50}, kFloorLayer), At({0, -0.5f, 0}));
  // Half height 2 around y = 2: the trunk reaches from the floor to y = 4.
  ColliderId tree = world.Add(Box({0.5f, 2, 0.5f}, kTreeLayer), At({0, 2, 0}));
  // Reaches from y = -0.1 to 5.9, so it dips into the floor and overlaps it as well as the trunk.
  // Its top is the first thing a ray from above meets when triggers count.
  ColliderId region = world.Add(Box({3, 3, 3}, kRegionLayer, true), At({0, 2.9f, 0}));
};

TEST_F(Yard, DownwardRayHonoursMaskAndTriggerFlag) {
  struct Case {
    const char* name;
    LayerMask mask;
    TriggerQuery triggers;
    ColliderId Yard::*expected;  // null: no hit
    float height;
  };
  const Case cases[] = {
      {"all layers, triggers ignored", kAllLayers, TriggerQuery::Ignore, &Yard::tree, 4},
      {"all layers, triggers hit", kAllLayers, TriggerQuery::Collide, &Yard::region, 5.9f},
      {"floor only", LayerBit(kFloorLayer), TriggerQuery::Ignore, &Yard::floor, 0},
      {"region only, triggers ignored", LayerBit(kRegionLayer), TriggerQuery::Ignore, nullptr, 0},
      {"layer 31 alone is an ordinary layer", LayerBit(31), TriggerQuery::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction is 3 long on purpose. Distances must still come out in world units: the
    // trunk's top at y = 4 is 6 away from y = 10, not 2.
    auto hit = world.Raycast({0, 10, 0}, {0, -3, 0}, 20, c.mask, c.triggers);
    if (c.expected == nullptr) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, this->*c.expected);
    ExpectNear(hit->point, {0, c.height, 0});
    ExpectNear(hit->normal, {0, 1, 0});
    EXPECT_NEAR(hit->distance, 10 - c.height, 1e-3f);
  }
}

TEST_F(Yard, RayStopsAtItsLengthAndSkipsAShapeItStartsIn) {
  // The trunk's top is 6 away, just past the ray's end. The region is nearer, at 4.1, and stays
  // out because triggers are ignored.
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 5.9f, kAllLayers, TriggerQuery::Ignore));
  // A direction this short counts as none, so the ray hits nothing instead of being stretched to
  // full length.
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1e-6f, 0}, 20));

  // Starts halfway up the trunk, which is then passed over in favour of the floor below it.
  auto from_inside = world.Raycast({0, 2, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(from_inside);
  EXPECT_EQ(from_inside->collider, floor);
}

TEST_F(Yard, RaycastAllGivesOneHitPerColliderNearestFirst) {
  auto hits = world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, TriggerQuery::Collide);
  ASSERT_EQ(hits.size(), 3u);
  // Distances are 4.1, 6 and 10, the reverse of the order of creation, so sorting by id would fail
  // here.
  EXPECT_EQ(hits[0].collider, region);
  EXPECT_EQ(hits[1].collider, tree);
  EXPECT_EQ(hits[2].collider, floor);
  EXPECT_NEAR(hits[1].distance, 6, 1e-3f);
  ExpectNear(hits[2].point, {0, 0, 0});

  // Without the last argument triggers are ignored, which leaves trunk and floor.
  EXPECT_EQ(world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20).size(), 2u);
}

// A walker's ground ray is long and looks at the floor layer alone: it must land where the floor
// is, on flat ground, on a slope and on a step, whatever of other layers stands around or above,
// and follow floors that move, change layer or are switched off.
TEST_F(Yard, GroundRayLandsOnTheFloorLayerAloneWhereverItStands) {
  const ColliderId slope =
      world.Add(Box({4, 0.5f, 4}, kFloorLayer),
                At({20, 1, 0}, glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1))));
  // Half height 0.25 around y = 0.25 puts the step's top at 0.5.
  const ColliderId step = world.Add(Box({2, 0.25f, 2}, kFloorLayer), At({-20, 0.25f, 0}));
  world.Add(Box({5, 0.2f, 5}, kTreeLayer), At({-20, 3, 0}));  // a roof over the step
  // A crowd on another layer, standing over all of it.
  ColliderDesc walker;
  walker.shape = CapsuleShape{0.3f, 1.8f};
  walker.layer = kRegionLayer;
  std::vector<ColliderId> crowd;
  // Forty capsules from x = -30 to 28.5 in three rows along z, so they stand over flat ground,
  // step and slope alike.
  for (int i = 0; i < 40; ++i)
    crowd.push_back(world.Add(walker, At({-30.0f + 1.5f * i, 0.9f, 0.5f * (i % 3)})));

  // The slope's top face: through the slab's centre raised by its half height along its normal.
  const glm::vec3 up = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0);
  // Solves up · (p - centre) = 0.5 for y, with the centre at (20, 1, 0). At x = 21.5, with up
  // about (-0.342, 0.940), this gives 1 + (0.5 + 0.513) / 0.940 = 2.08.
  auto slope_height = [&](float x) { return 1 + (0.5f - up.x * (x - 20)) / up.y; };
  struct Case {
    const char* name;
    glm::vec3 at;
    ColliderId expected;
    float height;
  };
  const Case cases[] = {
      {"flat ground in the crowd", {-10.2f, 0.9f, 0.4f}, floor, 0},
      {"flat ground in the open", {35, 0, -30}, floor, 0},
      {"below the ground", {35, -3, -30}, floor, 0},
      {"on the slope", {21.5f, 2, 1}, slope, slope_height(21.5f)},
      {"on the slope's lower side", {18, 0.5f, -2}, slope, slope_height(18)},
      {"on the step, under the roof", {-19, 0.5f, 1}, step, 0.5f},
      {"beside the step, under the roof", {-23, 0, 1}, floor, 0},
  };
  auto ground_ray = [&](const glm::vec3& at) {
    // Starts 999 above the given point and ends 999 below it, so a point under the floor, such as
    // y = -3, still has the ray start above the ground.
    return world.Raycast(at + glm::vec3(0, 999, 0), {0, -1, 0}, 1998, LayerBit(kFloorLayer));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = ground_ray(c.at);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c.expected);
    // A ray two thousand long finds a small box's face to within a few thousandths.
    ExpectNear(hit->point, {c.at.x, c.height, c.at.z}, 1e-2f);
    // The same floor and point as the nearest floor hit of a ray that sees every layer.
    bool found = false;
    // Hits come nearest first, so the first one on the floor layer is the reference for the masked
    // ray, and the loop stops there.
    for (const RayHit& other : world.RaycastAll(c.at + glm::vec3(0, 999, 0), {0, -1, 0}, 1998)) {
      if (other.layer != kFloorLayer) continue;
      EXPECT_EQ(other.collider, hit->collider);
      ExpectNear(other.point, hit->point, 1e-4f);
      found = true;
      break;
    }
    EXPECT_TRUE(found);
  }

  // The step moved far away is found where it stands now and no longer where it stood.
  world.SetPose(step, At({-60, 0.25f, 0}));
  // The floor under the old place answers now, so no stale entry of the step is left behind.
  EXPECT_EQ(ground_ray({-19, 0.5f, 1})->collider, floor);
  ExpectNear(ground_ray({-59, 5, 1})->point, {-59, 0.5f, 1}, 1e-2f);  // past the floor's edge
  // Put on another layer or switched off, it is passed over; back again, it is met.
  world.SetLayer(step, kTreeLayer);
  // At x = -60 there is no floor, which ends at -50. A miss therefore means that the step itself
  // was passed over.
  EXPECT_FALSE(ground_ray({-60, 0.5f, 0}));
  EXPECT_EQ(world.Raycast({-60, 5, 0}, {0, -1, 0}, 10, LayerBit(kTreeLayer))->collider, step);
  // The layer is restored first, so that the next miss can come from the disabling alone.
  world.SetLayer(step, kFloorLayer);
  world.SetEnabled(step, false);
  EXPECT_FALSE(ground_ray({-60, 0.5f, 0}));
  world.SetEnabled(step, true);
  EXPECT_EQ(ground_ray({-60, 0.5f, 0})->collider, step);
  // A walker moved onto the open ground is met by a ray of its own layer there.
  world.SetPose(crowd[0], At({35, 0.9f, -30}));
  EXPECT_EQ(world.Raycast({35, 5, -30}, {0, -1, 0}, 10, LayerBit(kRegionLayer))->collider,
            crowd[0]);
  // Nobody is left at the old place: the next walker stands 1.5 further along x and is 0.3 in
  // radius.
  EXPECT_FALSE(world.Raycast({-30, 5, 0}, {0, -1, 0}, 10, LayerBit(kRegionLayer)));
}

TEST_F(Yard, OverlapsFilterByMaskAndTriggersInCreationOrder) {
  using Ids = std::vector<ColliderId>;
  // The sphere's lowest point just touches the floor's top at y = 0, and that is enough to list
  // it.
  EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers), (Ids{floor, tree}));
  EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers, TriggerQuery::Collide),
            (Ids{floor, tree, region}));
  // The complement of a mask leaves out one layer and keeps the rest.
  EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, ~LayerBit(kFloorLayer)), (Ids{tree}));
  // Touching counts; a hair away does not.
  EXPECT_EQ(world.OverlapSphere({1.5f, 1, 0}, 1, LayerBit(kTreeLayer)), (Ids{tree}));
  // The trunk's side is at x = 0.5. This sphere ends at 0.52, the one before it exactly at 0.5.
  EXPECT_EQ(world.OverlapSphere({1.52f, 1, 0}, 1, LayerBit(kTreeLayer)), Ids{});

  // A box 0.2 from the trunk's side clears it unturned and reaches it turned by 45 degrees.
  glm::vec3 centre(1.5f, 1, 0);
  // Unturned, the box begins at 1.5 - 0.8 = 0.7. Turned, its corner points at the trunk and
  // reaches 1.5 - 1.13 = 0.37, inside the side at 0.5.
  glm::vec3 half(0.8f, 0.5f, 0.8f);
  EXPECT_EQ(world.OverlapBox(centre, half, glm::quat(1, 0, 0, 0), LayerBit(kTreeLayer)), Ids{});
  EXPECT_EQ(world.OverlapBox(centre, half, TurnY(45), LayerBit(kTreeLayer)), (Ids{tree}));

  // A ball of radius 0.5 grown threefold reaches 1.5 from its centre.
  ColliderDesc ball;
  ball.shape = SphereShape{0.5f};
  ball.layer = 5;
  ColliderId grown = world.Add(ball, At({10, 1, 0}, TurnY(0), glm::vec3(3)));
  // The grown ball ends at x = 11.5. A box of half size 0.6 begins at 11.4 when centred on 12 and
  // at 11.6 when centred on 12.2.
  EXPECT_EQ(world.OverlapBox({12, 1, 0}, glm::vec3(0.6f), TurnY(0), LayerBit(5)), (Ids{grown}));
  EXPECT_EQ(world.OverlapBox({12.2f, 1, 0}, glm::vec3(0.6f), TurnY(0), LayerBit(5)), Ids{});
}

TEST(CollisionWorld, BoundsFollowShapeTurnAndScale) {
  CollisionWorld world;
  auto mesh = std::make_shared<CollisionMesh>(
      std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {0, 1, 3}}, std::vector<std::uint32_t>{0, 1, 2});
  struct Case {
    const char* name;
    ColliderShape shape;
    glm::vec3 center;
    ShapePose pose;
    Aabb expected;
  };
  const float diagonal = std::sqrt(2.0f);
  // The sphere shows two rules at once: its radius takes the largest scale, 3, while its offset of
  // 1 along y is scaled by that axis alone and becomes 2, giving y from -1 to 5. The capsule's 3
  // is its full height with the caps, so lying down it reaches 1.5 to either side.
  const Case cases[] = {
      {"box turned 45 degrees",
       BoxShape{{1, 2, 1}},
       {0, 0, 0},
       At({5, 0, 0}, TurnY(45)),
       {{5 - diagonal, -2, -diagonal}, {5 + diagonal, 2, diagonal}}},
      {"sphere takes its largest scale",
       SphereShape{1},
       {0, 1, 0},
       At({0, 0, 0}, TurnY(0), {1, 2, 3}),
       {{-3, -1, -3}, {3, 5, 3}}},
      {"capsule lying along x",
       CapsuleShape{0.5f, 3},
       {0, 0, 0},
       At({0, 0, 0}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1))),
       {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}}},
      {"mesh scaled",
       MeshShape{mesh},
       {0, 0, 0},
       At({1, 1, 1}, TurnY(0), {2, 2, 2}),
       {{1, 1, 1}, {5, 3, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColliderDesc desc;
    desc.shape = c.shape;
    desc.center = c.center;
    // Bounds are asked for by id right after adding, so colliders left in the world by earlier
    // cases do not disturb the result.
    Aabb bounds = world.Bounds(world.Add(desc, c.pose));
    ExpectNear(bounds.min, c.expected.min);
    ExpectNear(bounds.max, c.expected.max);
  }
}

TEST(CollisionWorld, ClosestPointOnEachShape) {
  CollisionWorld world;
  ColliderDesc box = Box({1, 1, 1});
  ColliderId turned_box = world.Add(box, At({0, 0, 0}, TurnY(45)));
  ColliderDesc sphere;
  sphere.shape = SphereShape{2};
  ColliderId ball = world.Add(sphere, At({10, 0, 0}));
  ColliderDesc capsule;
  capsule.shape = CapsuleShape{0.5f, 3};
  ColliderId pill = world.Add(capsule, At({20, 0, 0}));
  // Two triangles sharing an edge make a flat square of side 2, a sheet without an inside.
  auto plane = std::make_shared<CollisionMesh>(
      std::vector<glm::vec3>{{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}},
      std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
  ColliderDesc mesh;
  mesh.shape = MeshShape{plane};
  ColliderId sheet = world.Add(mesh, At({30, 0, 0}));

  const float diagonal = std::sqrt(2.0f);
  // Turned by 45 degrees, the box points an edge along x, at a distance of √2 from its centre.
  ExpectNear(world.ClosestPoint(turned_box, {5, 0, 0}), {diagonal, 0, 0});
  // A point inside a solid shape is its own closest point; the ball below follows the same rule.
  ExpectNear(world.ClosestPoint(turned_box, {0.2f, 0.3f, 0}), {0.2f, 0.3f, 0});
  ExpectNear(world.ClosestPoint(ball, {10, 5, 0}), {10, 2, 0});
  ExpectNear(world.ClosestPoint(ball, {11, 0, 0}), {11, 0, 0});
  // Straight above, the cap ends at half the full height, 1.5. From the side at y = 0.5 the
  // straight part answers, at its radius of 0.5.
  ExpectNear(world.ClosestPoint(pill, {20, 5, 0}), {20, 1.5f, 0});
  ExpectNear(world.ClosestPoint(pill, {23, 0.5f, 0}), {20.5f, 0.5f, 0});
  ExpectNear(world.ClosestPoint(sheet, {30.5f, 2, 0.5f}), {30.5f, 0, 0.5f});
  // Beyond the rim the answer is clamped to the sheet's border at x = 31.
  ExpectNear(world.ClosestPoint(sheet, {35, -1, 0}), {31, 0, 0});
}

// Gathers events across calls: UpdateTriggers appends to the list, so a test clears it wherever it
// starts counting afresh.
struct TriggerLog {
  std::vector<TriggerEvent> events;
  void Clear() { events.clear(); }
  size_t Count(TriggerEvent::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.kind == kind; }));
  }
};

TEST_F(Yard, TriggerReportsEnterAndExitOncePerPair) {
  TriggerLog log;
  world.UpdateTriggers(log.events);  // the region already holds the floor and the trunk
  ASSERT_EQ(log.events.size(), 2u);
  // The pair is ordered by collider, not by role: the floor comes before the region, although the
  // region is the trigger. Further down the region comes before the unit.
  EXPECT_EQ(log.events[0].first, floor);
  EXPECT_EQ(log.events[0].second, region);
  EXPECT_EQ(log.events[1].first, tree);

  ColliderDesc walker;
  walker.shape = CapsuleShape{0.4f, 1.8f};
  walker.layer = 8;
  int owner_tag = 0;
  walker.owner = &owner_tag;
  ColliderId unit = world.Add(walker, At({10, 1, 0}));
  log.Clear();
  world.UpdateTriggers(log.events);
  EXPECT_TRUE(log.events.empty());

  // Radius 0.4 around x = 2.5 lies within the region, which ends at 3. The second move stays
  // inside as well, so both updates together must give a single Enter.
  world.SetPose(unit, At({2.5f, 1, 0}));
  world.UpdateTriggers(log.events);
  world.SetPose(unit, At({2.0f, 1, 0}));
  world.UpdateTriggers(log.events);
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].kind, TriggerEvent::Kind::Enter);
  EXPECT_EQ(log.events[0].first, region);
  EXPECT_EQ(log.events[0].second, unit);
  // The owner pointer comes back with the event, so a listener can find its object without looking
  // up the id.
  EXPECT_EQ(log.events[0].second_owner, &owner_tag);

  log.Clear();
  world.SetPose(unit, At({10, 1, 0}));
  world.UpdateTriggers(log.events);
  // Nothing moved since the last update, so the Exit must not be reported again.
  world.UpdateTriggers(log.events);
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].kind, TriggerEvent::Kind::Exit);
}

TEST_F(Yard, ABodyMadeATriggerLaterOrInAFreedSlotReportsLikeOneMadeSo) {
  TriggerLog log;
  world.UpdateTriggers(log.events);
  // Added and removed between two updates, this trigger is not seen by either. What matters is the
  // slot it leaves, which must not pass its trigger role on to the next collider.
  ColliderId far = world.Add(Box({1, 1, 1}, kRegionLayer, true), At({20, 0.5f, 0}));
  world.Remove(far);
  // The freed slot goes to a plain body, and the trunk becomes a trigger.
  ColliderId rock = world.Add(Box({1, 1, 1}, kTreeLayer), At({20, 0.5f, 0}));
  // Trunk and region were already reported as a pair, so the one new event is trunk with floor.
  world.SetTrigger(tree, true);
  log.Clear();
  world.UpdateTriggers(log.events);
  ASSERT_EQ(log.events.size(), 1u) << "the rock touches only the floor, which is no trigger";
  EXPECT_EQ(log.events[0].kind, TriggerEvent::Kind::Enter);
  EXPECT_EQ(log.events[0].first, floor);
  EXPECT_EQ(log.events[0].second, tree);

  world.SetTrigger(rock, true);
  // The trunk stops being a trigger, which ends its pair with the floor. Its pair with the region
  // goes on, since the region is still a trigger.
  world.SetTrigger(tree, false);
  log.Clear();
  world.UpdateTriggers(log.events);
  ASSERT_EQ(log.events.size(), 2u);
  // The ended pair is reported before the new one.
  EXPECT_EQ(log.events[0].kind, TriggerEvent::Kind::Exit);
  EXPECT_EQ(log.events[0].second, tree);
  EXPECT_EQ(log.events[1].kind, TriggerEvent::Kind::Enter);
  EXPECT_EQ(log.events[1].first, floor);
  EXPECT_EQ(log.events[1].second, rock);
}

TEST_F(Yard, DisablingOrRemovingEndsOverlapsAtOnce) {
  TriggerLog log;
  world.UpdateTriggers(log.events);
  ColliderDesc walker;
  walker.shape = SphereShape{0.5f};
  // Both spheres lie inside the region, one on either side of the trunk, so each adds one Enter.
  ColliderId unit = world.Add(walker, At({1, 1, 1}));
  ColliderId other = world.Add(walker, At({-1, 1, -1}));
  log.Clear();
  world.UpdateTriggers(log.events);
  ASSERT_EQ(log.Count(TriggerEvent::Kind::Enter), 2u);

  log.Clear();
  // With the list passed along, the Exit is written during the call itself and does not wait for
  // the next update. Removing works the same way.
  world.SetEnabled(unit, false, &log.events);
  world.Remove(other, &log.events);
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.Count(TriggerEvent::Kind::Exit), 2u);
  EXPECT_EQ(log.events[0].second, unit);
  EXPECT_EQ(log.events[1].second, other);

  log.Clear();
  world.UpdateTriggers(log.events);
  // Exits already delivered must not be repeated by the regular update.
  EXPECT_TRUE(log.events.empty());
  // The ray runs down through the disabled sphere and passes the trunk, whose side is at 0.5, so a
  // hit could come only from the sphere.
  EXPECT_FALSE(world.Raycast({1, 5, 1}, {0, -1, 0}, 10, LayerBit(0)));

  world.SetEnabled(unit, true);
  // Enabled again, the unit counts as a newcomer, and its Enter comes with the update.
  world.UpdateTriggers(log.events);
  EXPECT_EQ(log.Count(TriggerEvent::Kind::Enter), 1u);
}

TEST_F(Yard, RemovedIdStaysDeadWhenItsSlotIsReused) {
  world.Remove(tree);
  ColliderId bush = world.Add(Box({1, 1, 1}), At({0, 1, 0}));
  // The slot is reused, so the index alone does not tell the two ids apart; the old one must still
  // be recognised as dead.
  EXPECT_EQ(bush.index, tree.index);
  EXPECT_FALSE(world.Contains(tree));
  EXPECT_TRUE(world.Contains(bush));
  EXPECT_EQ(world.Layer(tree), 0);
  // If the old id reached the new collider, the bush would be moved away here and the ray below
  // would miss it.
  world.SetPose(tree, At({100, 0, 0}));  // harmless
  auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, bush);
}

TEST(CollisionWorld, TerrainHeightAgreesWithADownwardRay) {
  // A fixed seed repeats the same heights and sample points in each run, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> bumps(-3.0f, 5.0f);
  std::vector<float> heights(std::size_t{17} * 9);
  for (float& h : heights) h = bumps(random);
  // 17 x 9 samples spaced 2 and 3 span 32 x 24. Placed at (-10, 5), the field covers x from -10 to
  // 22 and z from 5 to 29, the ranges sampled below.
  auto field = std::make_shared<HeightField>(17, 9, glm::vec2(2.0f, 3.0f), heights);
  CollisionWorld world;
  ColliderDesc desc;
  desc.shape = TerrainShape{field};
  desc.layer = kFloorLayer;
  ColliderId ground = world.Add(desc, At({-10, 1, 5}));

  std::uniform_real_distribution<float> across(-10.0f, 22.0f);
  std::uniform_real_distribution<float> along(5.0f, 29.0f);
  for (int i = 0; i < 200; ++i) {
    float x = across(random);
    float z = along(random);
    std::optional<float> height = world.TerrainHeight(x, z);
    ASSERT_TRUE(height);
    auto hit = world.Raycast({x, 50, z}, {0, -1, 0}, 100, LayerBit(kFloorLayer));
    ASSERT_TRUE(hit) << x << ", " << z;
    // Between samples the two agree only if they use the same surface inside a grid cell, for
    // instance the same diagonal. Random bumps make a difference show.
    EXPECT_NEAR(hit->point.y, *height, 2e-3f) << x << ", " << z;
  }
  // Half a unit outside the field there is no height, rather than that of the nearest edge.
  EXPECT_FALSE(world.TerrainHeight(-10.5f, 10));
  EXPECT_FALSE(world.TerrainHeight(0, 29.5f));
  Aabb bounds = world.Bounds(ground);
  // The pose lifts the field by 1, and bounds follow the real lowest and highest samples.
  ExpectNear(bounds.min, {-10, 1 + field->MinHeight(), 5});
  ExpectNear(bounds.max, {22, 1 + field->MaxHeight(), 29});
}

TEST(CollisionWorld, ScaledMeshIsHitWhereItStands) {
  auto ramp = std::make_shared<CollisionMesh>(
      std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 1}},
      std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
  CollisionWorld world;
  ColliderDesc desc;
  desc.shape = MeshShape{ramp};
  // The ramp rises as y = z over a unit square. Scaled, world z = 2 is 0.5 along it, and 0.5 times
  // the height scale of 2 gives y = 1.
  ColliderId id = world.Add(desc, At({0, 0, 0}, TurnY(0), {4, 2, 4}));
  auto hit = world.Raycast({2, 10, 2}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, id);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);

  // The position stays and the height scale alone doubles, so the hit must rise to 2. SetPose has
  // to carry a new scale through to the mesh.
  world.SetPose(id, At({0, 0, 0}, TurnY(0), {4, 4, 4}));
  hit = world.Raycast({2, 10, 2}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST(CollisionWorld, RejectsMalformedShapes) {
  CollisionWorld world;
  ColliderDesc empty_mesh;
  empty_mesh.shape = MeshShape{};
  // A mesh shape that holds no mesh is refused when it is added.
  EXPECT_THROW(world.Add(empty_mesh, {}), std::invalid_argument);
  // Index 1 points past the single vertex.
  EXPECT_THROW(CollisionMesh({{0, 0, 0}}, {0, 0, 1}), std::invalid_argument);
  // Four heights do match 1 x 4, so it is the single row of samples that is refused: it encloses
  // no cell.
  EXPECT_THROW(HeightField(1, 4, {1, 1}, std::vector<float>(4)), std::invalid_argument);
  // The refused collider must leave no trace in the world.
  EXPECT_EQ(world.Count(), 0u);
}

}  // namespace
}  // namespace Engine
