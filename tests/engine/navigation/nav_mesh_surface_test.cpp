/*
 * Drives a navigation surface, its obstacles and its agents through World steps, the way a running
 * scene would. The surface collects colliders by layer and builds its mesh on the first step, so
 * the tests set masks and early obstacles before that step and query paths or nearest points after
 * it. Later changes to terrain or obstacles must reach the mesh through further steps, without a
 * call to Build. The agent tests measure positions over many frames of simulated time, so their
 * limits follow from speed, frame count and the layout of the floor.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <gtest/gtest.h>

#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/height_field.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int kFloorLayer = 9;
constexpr int kBlockLayer = 0;
constexpr float kFrame = 1 / 30.0f;

// Sums the straight pieces between corners. Counting from 1 makes an empty or one-corner path come
// out as 0 without size() - 1 wrapping round.
float Length(const std::vector<glm::vec3>& corners) {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// A 40 x 40 floor with a block across the middle, and a surface that walks on the floor layer.
struct Square : ::testing::Test {
  // Must stay the first member: the initialisers below create their objects in it, and members are
  // initialised in the order of declaration.
  World world;
  SceneObject* ground = world.CreateObject("Ground");
  SceneObject* block = world.CreateObject("Block");
  SceneObject* keeper = world.CreateObject("Navigation");
  NavMeshSurface* surface = nullptr;

  void SetUp() override {
    ground->SetLayer(kFloorLayer);
    // The floor is 1 thick, so lowering its centre by half of that puts its top at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    auto* floor = ground->AddComponent<BoxCollider>();
    floor->size = {40, 1, 40};
    floor->Refresh();
    block->SetLayer(kBlockLayer);
    // Stands on the floor and covers x from -1 to 1 and z from -8 to 8, which leaves 12 of open
    // floor beyond either end.
    block->transform().SetPosition({0, 1, 0});
    auto* wall = block->AddComponent<BoxCollider>();
    wall->size = {2, 2, 16};
    wall->Refresh();
    surface = keeper->AddComponent<NavMeshSurface>();
    // Obstacle layers are left alone here, so a test that wants the block in the way names its
    // layer before the first step or builds again.
    surface->floor_layers = LayerBit(kFloorLayer);
    surface->tile_size = 32;
  }

  float Walk(glm::vec3 from, glm::vec3 to) {
    // The status is checked with EXPECT because ASSERT returns without a value and so does not
    // compile in a function that returns a float.
    NavPath path = surface->FindPath(from, to, 2);
    EXPECT_EQ(path.status, PathStatus::Complete);
    return Length(path.corners);
  }
};

TEST_F(Square, BuildsOnItsFirstFrameFromTheLayersItIsGiven) {
  EXPECT_FALSE(surface->IsBuilt());
  int built = 0;
  surface->onBuilt.Subscribe([&] { ++built; });
  world.Step(kFrame);
  ASSERT_TRUE(surface->IsBuilt());
  EXPECT_EQ(built, 1);
  EXPECT_NEAR(Walk({-10, 0, 0}, {10, 0, 0}), 20, 0.5f);  // the block is neither floor nor obstacle

  surface->obstacle_layers = LayerBit(kBlockLayer);
  // The new mask is picked up by an explicit Build. Going round the block's corners takes at least
  // 12.04 + 2 + 12.04 = 26.08, hence the limit of 25.
  ASSERT_TRUE(surface->Build());
  EXPECT_GT(Walk({-10, 0, 0}, {10, 0, 0}), 25);
  // The floor ends at z = 20, so this goal is 10 away from it, well past the search distance of 2.
  EXPECT_EQ(surface->FindPath({-10, 0, 0}, {10, 0, 30}, 2).status, PathStatus::None);
}

TEST(NavMeshSurface, RebuildsWhenTheFloorTerrainGetsNewGround) {
  World world;
  SceneObject* ground = world.CreateObject("Ground");
  ground->SetLayer(kFloorLayer);
  ground->transform().SetPosition({-20, 0, -20});
  auto* terrain = ground->AddComponent<TerrainCollider>();
  auto flat = [](float height) {
    // Nine samples 5 apart span 40, so the ground object at -20, -20 centres the terrain on the
    // origin.
    return std::make_shared<HeightField>(9, 9, glm::vec2(5), std::vector<float>(81, height));
  };
  terrain->SetHeights(flat(0));
  auto* surface = world.CreateObject("Navigation")->AddComponent<NavMeshSurface>();
  surface->floor_layers = LayerBit(kFloorLayer);
  world.Step(kFrame);
  ASSERT_TRUE(surface->NearestPoint({0, 0, 0}, 0.5f));

  // Lifting the ground by 6 must both remove the old walkable surface and supply the new one after
  // a single step, hence the two opposite checks.
  terrain->SetHeights(flat(6));
  world.Step(kFrame);
  EXPECT_FALSE(surface->NearestPoint({0, 0, 0}, 0.5f));
  EXPECT_TRUE(surface->NearestPoint({0, 6, 0}, 0.5f));
}

TEST_F(Square, ObstaclesCarveWhenTheyComeMoveAndGo) {
  SceneObject* early = world.CreateObject("EarlyHouse");
  early->transform().SetPosition({-10, 1, 10});
  // Added before the surface has a mesh, so the first build has to find it. The house below
  // arrives when the mesh already stands.
  early->AddComponent<NavMeshObstacle>()->size = {4, 2, 4};
  world.Step(kFrame);
  EXPECT_FALSE(surface->NearestPoint({-10, 0, 10}, 0.3f));

  SceneObject* house = world.CreateObject("House");
  house->transform().SetPosition({10, 1, -10});
  auto* obstacle = house->AddComponent<NavMeshObstacle>();
  obstacle->size = {4, 2, 4};
  obstacle->Refresh();
  // Carving takes effect with Refresh, before another step runs.
  EXPECT_TRUE(obstacle->IsCarving());
  EXPECT_FALSE(surface->NearestPoint({10, 0, -10}, 0.3f));

  // Carried across the square, it re-carves once, where it comes to rest.
  std::uint64_t builds = surface->mesh().TileBuildCount();
  for (float z = -10; z <= 10; z += 1) {
    house->transform().SetPosition({10, 1, z});
    world.Step(kFrame);
  }
  // Moving in each frame, the house causes no rebuild, and the hole stays at its starting place
  // until it rests.
  EXPECT_EQ(surface->mesh().TileBuildCount(), builds);
  EXPECT_FALSE(surface->NearestPoint({10, 0, -10}, 0.3f));
  // The house now stands still for 0.6 seconds, enough for the hole to move with it.
  world.Step(0.3f);
  world.Step(0.3f);
  EXPECT_TRUE(surface->NearestPoint({10, 0, -10}, 0.3f));
  EXPECT_FALSE(surface->NearestPoint({10, 0, 10}, 0.3f));
  // Eight leaves room for four tiles at the old place and four at the new one.
  EXPECT_LE(surface->mesh().TileBuildCount() - builds, 8u);

  house->Destroy();
  world.Step(kFrame);
  EXPECT_TRUE(surface->NearestPoint({10, 0, 10}, 0.3f));
  // The one that is left belongs to the early house.
  EXPECT_EQ(surface->mesh().ObstacleCount(), 1u);
}

TEST_F(Square, AgentWalksAroundTheBlockAndArrivesOnce) {
  surface->obstacle_layers = LayerBit(kBlockLayer);
  world.Step(kFrame);
  SceneObject* walker = world.CreateObject("Walker");
  walker->transform().SetPosition({-10, 0, 0});
  auto* agent = walker->AddComponent<NavAgent>();
  agent->speed = 5;
  int arrivals = 0;
  agent->onArrived.Subscribe([&] { ++arrivals; });
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_EQ(agent->status(), PathStatus::Complete);
  float planned = agent->RemainingDistance();
  EXPECT_GT(planned, 25);

  // Five seconds at speed 5 cover at most 25, less than the planned length, so the agent must
  // still be under way afterwards.
  for (int frame = 0; frame < 30 * 5; ++frame) {
    world.Step(kFrame);
    glm::vec3 at = walker->transform().position();
    // The block's half extents of 1 and 8 with 0.2 added: the walker's centre must keep some
    // clearance in each frame, not just at the corners.
    EXPECT_FALSE(std::abs(at.x) < 1.2f && std::abs(at.z) < 8.2f) << at.x << ", " << at.z;
  }
  EXPECT_FALSE(agent->HasArrived());
  for (int frame = 0; frame < 30 * 5; ++frame) world.Step(kFrame);
  EXPECT_TRUE(agent->HasArrived());
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(glm::distance(walker->transform().position(), glm::vec3(10, 0, 0)), 0.3f);
  // More than 0.5 means facing within 60 degrees of the direction of travel, +x.
  EXPECT_GT(glm::dot(walker->transform().forward(), glm::vec3(1, 0, 0)), 0.5f);

  // A goal far off the floor is refused, and the path from the earlier walk must not survive the
  // refusal.
  EXPECT_FALSE(agent->SetDestination({100, 0, 0}));
  EXPECT_FALSE(agent->HasPath());
}

TEST_F(Square, AgentWithoutAutoMoveIsMovedByItsOwner) {
  world.Step(kFrame);
  SceneObject* walker = world.CreateObject("Walker");
  walker->transform().SetPosition({-10, 0, 5});
  auto* agent = walker->AddComponent<NavAgent>();
  agent->auto_move = false;
  ASSERT_TRUE(agent->SetDestination({-10, 0, 15}));
  // A whole second passes in the world without moving the walker; the path is there, but following
  // it is left to Advance.
  world.Step(1);
  EXPECT_NEAR(walker->transform().position().z, 5, 0.3f);
  // The argument is a distance: from z = 5 the walker comes to 9, which leaves 6 of the 10 to the
  // goal.
  agent->Advance(4);
  EXPECT_NEAR(walker->transform().position().z, 9, 0.3f);
  EXPECT_NEAR(agent->RemainingDistance(), 6, 0.3f);
  EXPECT_NEAR(glm::length(agent->DesiredVelocity()), agent->speed, 1e-3f);
}

TEST_F(Square, AvoidingAgentsPassEachOther) {
  world.Step(kFrame);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 2; ++i) {
    SceneObject* walker = world.CreateObject("Fighter");
    // They start 8 apart on one line and swap places, so without avoidance they would meet head
    // on. At z = 12 the line runs clear of the block, which ends at z = 8.
    walker->transform().SetPosition({i == 0 ? -12.0f : -4.0f, 0, 12});
    auto* agent = walker->AddComponent<NavAgent>();
    agent->avoidance = true;
    agents.push_back(agent);
  }
  ASSERT_TRUE(agents[0]->SetDestination({-4, 0, 12}));
  ASSERT_TRUE(agents[1]->SetDestination({-12, 0, 12}));
  float closest = INFINITY;
  for (int frame = 0; frame < 30 * 8; ++frame) {
    world.Step(kFrame);
    // The smallest gap is kept over the whole run, since the final positions alone would not show
    // a collision on the way.
    closest = std::min(closest, glm::distance(agents[0]->object().transform().position(),
                                              agents[1]->object().transform().position()));
  }
  EXPECT_TRUE(agents[0]->HasArrived());
  EXPECT_TRUE(agents[1]->HasArrived());
  EXPECT_GT(closest, 0.7f);
}

}  // namespace
}  // namespace Engine
