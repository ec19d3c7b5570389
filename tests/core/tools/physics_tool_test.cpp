#include "core/tools/physics_tool.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

constexpr int kFloorLayer = 9;
constexpr Engine::LayerMask kFloor = 1u << kFloorLayer;

/// A floor whose top is at y = 1 (so that it is not the plane y = 0), a tree standing on it, a
/// unit beside it and a trigger volume over open ground.
class Ground : public testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneObject* floor = world_.CreateObject("Floor");
    floor->SetLayer(kFloorLayer);
    floor->transform().SetPosition({0, 0.5f, 0});
    Box(*floor, {20, 1, 20});

    tree_ = world_.CreateObject("Tree");
    tree_->transform().SetPosition({5, 3, 0});
    Box(*tree_, {1, 4, 1});

    unit_ = world_.CreateObject("Unit");
    unit_->transform().SetPosition({0, 2, 0});
    Box(*world_.CreateObject("Body", unit_), {1, 2, 1});

    Engine::SceneObject* region = world_.CreateObject("Region");
    region->transform().SetPosition({-5, 3, 0});
    Box(*region, {2, 2, 2})->SetTrigger(true);
    world_.Step(0);
  }

  static Engine::BoxCollider* Box(Engine::SceneObject& object, glm::vec3 size) {
    auto* box = object.AddComponent<Engine::BoxCollider>();
    box->size = size;
    box->Refresh();
    return box;
  }

  Engine::World world_;
  Engine::SceneObject* tree_ = nullptr;
  Engine::SceneObject* unit_ = nullptr;
};

TEST_F(Ground, FloorPositionFallsBackToTheGroundPlane) {
  struct Case {
    glm::vec3 from, dir, expected;
  };
  const Case cases[] = {
      {{2, 10, 2}, {0, -20, 0}, {2, 1, 2}},     // the floor
      {{40, 10, 0}, {0, -5, 0}, {40, 0, 0}},    // no floor there, nor within reach: the plane
      {{40, 10, 0}, {10, -10, 0}, {50, 0, 0}},  // slanting down onto the plane
      {{40, 10, 0}, {0, 5, 0}, {0, 0, 0}},      // upward never meets it
      {{40, 10, 0}, {5, 0, 0}, {0, 0, 0}},      // parallel never meets it
      {{2, 10, 2}, {0, -5, 0}, {2, 0, 2}},      // the floor lies beyond the reach
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.dir.x << " " << c.dir.y);
    const glm::vec3 found = PhysicsTool::RaycastFloorPos(c.from, c.dir, kFloor);
    EXPECT_NEAR(glm::distance(found, c.expected), 0, 1e-3f);
  }

  glm::vec3 fpos;
  EXPECT_TRUE(PhysicsTool::RaycastFloorPos({2, 10, 2}, {0, -20, 0}, kFloor, fpos));
  EXPECT_NEAR(fpos.y, 1, 1e-3f);
  EXPECT_FALSE(PhysicsTool::RaycastFloorPos({40, 10, 0}, {0, -20, 0}, kFloor, fpos));
  EXPECT_EQ(fpos, glm::vec3(40, 10, 0));
}

TEST_F(Ground, GroundPositionAndObstacles) {
  glm::vec3 ground{1.0f};
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({2, 0, 2}, kFloor, ground, 5));
  EXPECT_NEAR(ground.y, 1, 1e-3f);
  EXPECT_FALSE(PhysicsTool::FindGroundPosition({40, 0, 0}, kFloor, ground, 5));
  EXPECT_EQ(ground, glm::vec3(0.0f));
  // Over the tree the floor mask still finds the floor; all layers find the tree's top.
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({5, 0, 0}, kFloor, ground, 10));
  EXPECT_NEAR(ground.y, 1, 1e-3f);
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({5, 0, 0}, ground, 10));
  EXPECT_NEAR(ground.y, 5, 1e-3f);

  struct Case {
    glm::vec3 at;
    bool ignore_trigger, open;
  };
  const Case cases[] = {
      {{2, 0, 2}, true, true},     // open floor
      {{5, 0, 0}, true, false},    // the tree is met first
      {{-5, 0, 0}, true, true},    // the region is not seen
      {{-5, 0, 0}, false, false},  // unless triggers count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << " " << c.ignore_trigger);
    EXPECT_EQ(PhysicsTool::FindGroundPositionObstacle(c.at, kFloor, ground, c.ignore_trigger, 10),
              c.open);
  }
}

TEST_F(Ground, AUnitDoesNotStandOnItself) {
  Engine::SceneObject* other = world_.CreateObject("Other");
  EXPECT_FALSE(PhysicsTool::DetectGround(*unit_, {0, 4, 0}, 10, Engine::kAllLayers));
  EXPECT_TRUE(PhysicsTool::DetectGround(*other, {0, 4, 0}, 10, Engine::kAllLayers));
  EXPECT_TRUE(PhysicsTool::DetectGround(*unit_, {0, 4, 0}, 10, kFloor));
  EXPECT_FALSE(PhysicsTool::DetectGround(*other, {0, 4, 0}, 1, kFloor));

  EXPECT_EQ(PhysicsTool::DetectGroundLayers({5, 8, 0}, 20), (std::vector<int>{0, kFloorLayer}));

  Engine::RaycastHit hit;
  EXPECT_TRUE(PhysicsTool::RaycastCollision({0, 1.5f, -5}, {0, 0, 10}, hit));
  EXPECT_EQ(&hit.collider->object(), unit_->FindChild("Body"));
  EXPECT_FALSE(PhysicsTool::RaycastCollisionLayer({0, 1.5f, -5}, {0, 0, 10}, kFloor, hit));
  EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 1.5f, -5}, {0, 0, 1e-6f}, hit));
}

TEST(PhysicsToolLayers, MasksAndLayers) {
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(9), 512u);
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(41), 512u);
  EXPECT_TRUE(PhysicsTool::IsLayerInLayerMask(9, 512));
  EXPECT_FALSE(PhysicsTool::IsLayerInLayerMask(8, 512));
  // The test reads the mask as a signed number: layer 31 never counts as inside.
  EXPECT_FALSE(PhysicsTool::IsLayerInLayerMask(31, Engine::kAllLayers));
  EXPECT_TRUE(PhysicsTool::IsAnyLayerInLayerMask({31, 2, 9}, 512));
  EXPECT_FALSE(PhysicsTool::IsAnyLayerInLayerMask({31, 2}, Engine::kAllLayers & ~4u));
  EXPECT_EQ(PhysicsTool::LayerMaskToLayers(0x80000201u), (std::vector<int>{31, 9, 0}));
  EXPECT_TRUE(PhysicsTool::LayerMaskToLayers(0).empty());
  EXPECT_EQ(PhysicsTool::FlipNormalUp({0, -1, 0.5f}), glm::vec3(0, 1, -0.5f));
  EXPECT_EQ(PhysicsTool::FlipNormalUp({1, 0, 0}), glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace Vessaro
