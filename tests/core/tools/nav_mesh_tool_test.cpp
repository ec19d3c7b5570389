/*
 * Builds a small navigation mesh from box colliders and asks NavMeshTool for paths over it, both
 * through CalculatePath and by handing a queued request to DoCalculatePath. Each answer arrives in
 * a callback as a NavMeshToolPath. The waiting list is static and so shared between the tests,
 * which is why each test ends by checking that it is empty.
 */
#include "core/tools/nav_mesh_tool.h"

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

constexpr int kFloorLayer = 9;
// A mask with one bit per area: 1 is area 0, and the 2 passed further down is area 1.
constexpr std::int32_t kWalkable = 1;

/// A 30 x 30 field and, across a gap, an island that no path reaches.
class Paths : public testing::Test {
 protected:
  void SetUp() override {
    // Boxes are placed by their centre, so a height of 1 at y = -0.5 puts the top at y = 0. The
    // field spans x from -15 to 15 and the island from 25 to 35, which leaves a gap of 10.
    Floor("Field", {0, -0.5f, 0}, {30, 1, 30});
    Floor("Island", {30, -0.5f, 0}, {10, 1, 10});
    auto* surface = world_.CreateObject("Navigation")->AddComponent<Engine::NavMeshSurface>();
    surface->floor_layers = 1u << kFloorLayer;
    surface->tile_size = 32;
    // The floors and the surface settings must be in place before this step, after which the mesh
    // has to be built.
    world_.Step(0);
    ASSERT_TRUE(surface->IsBuilt());
  }

  void Floor(const char* name, glm::vec3 at, glm::vec3 size) {
    Engine::SceneObject* floor = world_.CreateObject(name);
    floor->SetLayer(kFloorLayer);
    floor->transform().SetPosition(at);
    auto* box = floor->AddComponent<Engine::BoxCollider>();
    box->size = size;
    box->Refresh();
  }

  /// The request as the callback saw it; the callback has run when CalculatePath returns.
  NavMeshToolPath Ask(glm::vec3 from, glm::vec3 to, float max_dist) {
    NavMeshToolPath seen;
    bool called = false;
    NavMeshTool::CalculatePath(from, to, kWalkable, max_dist, [&](NavMeshToolPath& request) {
      called = true;
      seen = request;
    });
    EXPECT_TRUE(called);
    return seen;
  }

  Engine::World world_;
};

TEST_F(Paths, CompletePartialAndMissingPaths) {
  NavMeshToolPath walk = Ask({-10, 0, -10}, {10, 0, 10}, 2);
  EXPECT_TRUE(walk.completed);
  EXPECT_TRUE(walk.success);
  ASSERT_GE(walk.path.size(), 2u);
  EXPECT_NEAR(glm::distance(walk.GetDestination(), glm::vec3(10, 0, 10)), 0, 0.5f);

  // The island is on the mesh but out of reach: the path stops at the field's edge.
  NavMeshToolPath partial = Ask({0, 0, 0}, {30, 0, 0}, 2);
  EXPECT_TRUE(partial.success);
  ASSERT_FALSE(partial.path.empty());
  EXPECT_EQ(partial.GetDestination(), partial.path.back());
  // The field ends at x = 15, so 16 allows a little slack and is still far from the island at 25.
  EXPECT_LT(partial.GetDestination().x, 16);

  NavMeshToolPath nowhere = Ask({0, 0, 0}, {0, 0, 80}, 2);
  EXPECT_TRUE(nowhere.completed);
  EXPECT_FALSE(nowhere.success);
  EXPECT_TRUE(nowhere.path.empty());
  // With no path points to take the end from, the destination is the point that was asked for.
  EXPECT_EQ(nowhere.GetDestination(), glm::vec3(0, 0, 80));

  // Area 1 has no ground.
  NavMeshToolPath other_area;
  NavMeshTool::CalculatePath({0, 0, 0}, {5, 0, 5}, 2, 2,
                             [&](NavMeshToolPath& request) { other_area = request; });
  EXPECT_FALSE(other_area.success);
  EXPECT_EQ(NavMeshTool::thread_list.Count(), 0u);
}

TEST_F(Paths, AWorkerServesTheOldestWaitingRequest) {
  auto waiting = std::make_shared<NavMeshToolPath>();
  waiting->from = {-5, 0, 0};
  waiting->to = {5, 0, 0};
  waiting->layerMask = kWalkable;
  waiting->max_dist = 2;
  // The request is queued by hand, since DoCalculatePath takes its work from the list; it must be
  // gone from there afterwards.
  NavMeshTool::thread_list.Push(waiting);
  bool called = false;
  NavMeshTool::DoCalculatePath(waiting, [&](NavMeshToolPath& request) {
    called = true;
    EXPECT_TRUE(request.completed);
    EXPECT_TRUE(request.success);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(NavMeshTool::thread_list.Count(), 0u);
}

}  // namespace
}  // namespace Vessaro
