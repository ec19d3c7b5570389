/*
 * Checks area, containment, bounds and line distance on the ground plane, where only x and z
 * count.
 */
#include "core/generator/generator_tool.h"

#include <gtest/gtest.h>

namespace Vessaro::Generator {
namespace {

TEST(GeneratorTool, PolygonOnTheGround) {
  // An L of three unit squares; heights play no part.
  const std::vector<glm::vec3> shape = {{0, 5, 0}, {2, 0, 0}, {2, 0, 1},
                                        {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};
  EXPECT_FLOAT_EQ(GeneratorTool::AreaSizePolygon(shape), 3);
  EXPECT_TRUE(GeneratorTool::IsPointInPolygon({0.5f, 0, 1.5f}, shape));
  EXPECT_TRUE(GeneratorTool::IsPointInPolygon({1.5f, 9, 0.5f}, shape));
  // This point lies in the notch of the L: within its 2 by 2 bounds, yet outside the shape.
  EXPECT_FALSE(GeneratorTool::IsPointInPolygon({1.5f, 0, 1.5f}, shape));
  EXPECT_FALSE(GeneratorTool::IsPointInPolygon({-1, 0, 1}, shape));
  EXPECT_EQ(GeneratorTool::GetPolygonMin(shape), glm::vec3(0, 0, 0));
  EXPECT_EQ(GeneratorTool::GetPolygonMax(shape), glm::vec3(2, 0, 2));
  // The distance is to the endless line through both points: the end at (2, 0, 0) is about 4.24
  // away, not 3.
  EXPECT_FLOAT_EQ(GeneratorTool::GetEdgeDist({5, 0, 3}, {0, 0, 0}, {2, 0, 0}), 3);
  EXPECT_FLOAT_EQ(GeneratorTool::GetEdgeDist({1, 0, 4}, {0, 0, 0}, {0, 0, 1}), 1);
}

}  // namespace
}  // namespace Vessaro::Generator
