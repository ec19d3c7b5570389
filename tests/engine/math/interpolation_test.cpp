/*
 * Checks the helpers that bring a value to a target: clamped Lerp and Slerp, fixed steps with
 * MoveTowards and eased motion with SmoothDamp, plus the comparison Approximately. SmoothDamp
 * keeps its state in the velocity passed by reference, so a caller must hand back the same
 * variable on every frame and keep one for each value it moves.
 */
#include "engine/math/interpolation.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace Engine::Math;

TEST(Interpolation, LerpAndSlerpClampTheirParameter) {
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
  // An empty range would mean 0 divided by 0; the answer is 0.
  EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);

  const glm::quat identity(1, 0, 0, 0);
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::quat half_way = Slerp(identity, quarter, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(half_way)), 45.0f, 1e-3f);
  // A dot product of 1 means the same rotation, so the parameter 7 was clamped to 1.
  EXPECT_NEAR(glm::dot(Slerp(identity, quarter, 7.0f), quarter), 1.0f, 1e-6f);
  // The same rotation written with the opposite sign must not send the blend the long way round.
  const glm::quat short_way = Slerp(identity, -quarter, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(short_way)), 45.0f, 1e-3f);
}

TEST(Interpolation, MoveTowardsLandsWithoutOvershoot) {
  struct Case {
    float current, target, step, expected;
  };
  // A step beyond the target stops on it, and a negative step moves away: from 0 towards 10 by -2
  // gives -2.
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveTowards(c.current, c.target, c.step), c.expected);

  // The distance is 5, so a step of 2.5 covers half of (3, 4, 0).
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), glm::vec3(1.5f, 2.0f, 0));
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 5.0f), glm::vec3(3, 4, 0));
  // With no distance left there is no direction to normalize, and the value must come back
  // unchanged.
  EXPECT_EQ(MoveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(Interpolation, SmoothDampArrivesInAboutItsTimeAndNeverOvershoots) {
  float value = 0;
  float velocity = 0;
  float previous = 0;
  for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames per second
    value = SmoothDamp(value, 10.0f, velocity, 0.25f, 1.0f / 60);
    ASSERT_LE(value, 10.0f);
    // Together with the limit above, this shows a path that neither passes the target nor turns
    // back.
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 0.1f);

  // The path is nearly the same whatever the frame rate.
  float coarse = 0, coarse_velocity = 0;
  // 15 steps of 4/60 second cover the same second as the 60 steps above.
  for (int frame = 0; frame < 15; ++frame)
    coarse = SmoothDamp(coarse, 10.0f, coarse_velocity, 0.25f, 1.0f / 60 * 4);
  EXPECT_NEAR(coarse, value, 0.2f);
}

TEST(Interpolation, SmoothDampLimitsSpeedAndIgnoresAStoppedClock) {
  float velocity = 0;
  float value = 0;
  for (int frame = 0; frame < 30; ++frame)
    value = SmoothDamp(value, 100.0f, velocity, 0.1f, 1.0f / 30, 6.0f);
  // 30 steps of 1/30 second make one second, so a speed limit of 6 allows at most 6 of the 100
  // units.
  EXPECT_LE(value, 6.0f + 1e-3f);
  EXPECT_LE(velocity, 6.0f + 1e-3f);

  float still = 3;
  // A time step of zero leaves the value where it is, without dividing by the step.
  EXPECT_EQ(SmoothDamp(still, 9.0f, velocity, 0.1f, 0.0f), still);

  glm::vec3 v(0);
  glm::vec3 position(0);
  for (int frame = 0; frame < 120; ++frame)
    position = SmoothDamp(position, glm::vec3(3, 0, 4), v, 0.2f, 1.0f / 60);
  EXPECT_NEAR(glm::length(position - glm::vec3(3, 0, 4)), 0.0f, 1e-3f);
  // The target (3, 0, 4) is 5 from the origin, so a greater length would mean an overshoot.
  EXPECT_LE(glm::length(position), 5.0f);
}

TEST(Interpolation, Approximately) {
  EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
  // The tolerance grows with the values: 0.5 is little beside 1e6, while 0.0001 beside 1 is too
  // much. Near zero a small fixed tolerance takes over.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(Approximately(0.0f, 1e-5f));
}

}  // namespace
