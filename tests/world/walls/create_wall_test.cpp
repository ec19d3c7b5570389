/*
 * Drives the wall tool against a live test world. Points are snapped to whole units, segments are
 * then created by hand from pole to pole until the wood runs out, and last a ghost is cancelled to
 * see the tool switch itself off. Results are read from the global construction list and the
 * stock, both of which the tool changes as it works.
 */
#include "world/walls/create_wall.h"

#include "world/objects/world_scene.h"
#include "world/placement/buildable.h"

namespace Vessaro {
namespace {

using WallTool = WorldTest;

// Halves go towards positive infinity, as floor(x + 0.5) does: -2.5 becomes -2, where std::round
// would give -3.
TEST_F(WallTool, SnapsPointsToWholeUnitsWithHalvesUp) {
  EXPECT_EQ(CreateWall::snapPosition({2.5f, 0.4f, -2.5f}), glm::vec3(3, 0, -2));
  EXPECT_EQ(CreateWall::snapPosition({-0.6f, 1.5f, 7.49f}), glm::vec3(-1, 2, 7));
}

TEST_F(WallTool, EachSegmentCostsOnceFacesThePreviousPoleAndStockEndsTheDrag) {
  Start();
  Stock().AddItem(Good("wood"), 2);
  auto* tool = world_->scene().CreateObject("Wall")->AddComponent<CreateWall>();
  tool->data = Kind("wall");
  tool->creating = true;
  tool->global = &Stock();

  tool->createFenceSegment({7, 0, 0});
  tool->createFenceSegment({14, 0, 0});
  EXPECT_EQ(Held("wood"), 0);
  ASSERT_EQ(Construction::GetAll().Count(), 2u);
  Construction* first = Construction::GetAll().At(0);
  // The segment stands midway between its poles: (0 + 7) / 2 = 3.5.
  EXPECT_EQ(first->object().transform().position(), glm::vec3(3.5f, 0, 0));
  EXPECT_TRUE(first->HasPaidCost());
  EXPECT_TRUE(first->IsConstructing());
  const glm::vec3 forward = first->object().transform().forward();
  EXPECT_NEAR(forward.x, -1, 1e-4f);
  EXPECT_EQ(tool->lastPole, glm::vec3(14, 0, 0));

  tool->createFenceSegment({21, 0, 0});
  EXPECT_EQ(Construction::GetAll().Count(), 2u) << "out of stock, no third segment";
  EXPECT_FALSE(tool->creating);
  EXPECT_FALSE(tool->object().activeSelf());
}

TEST_F(WallTool, CancellingTheWallGhostDisarmsTheTool) {
  Start();
  Stock().AddItem(Good("wood"), 5);
  auto* tool = world_->scene().CreateObject("Wall")->AddComponent<CreateWall>();
  tool->Arm(Kind("wall"));
  tool->Arm(Kind("wall"));  // armed twice still listens once
  world_->Step(0.1f);
  ASSERT_TRUE(tool->object().activeSelf());
  // The ghost is the newest construction, so it sits last in the list.
  Construction* ghost = Construction::GetAll().At(Construction::GetAll().Count() - 1);
  ghost->GetBuildable()->CancelBuild();
  world_->Step(0.1f);
  EXPECT_FALSE(tool->object().activeSelf());
  EXPECT_EQ(TheControls::Get()->onClick.Count(), 0u);
}

}  // namespace
}  // namespace Vessaro
