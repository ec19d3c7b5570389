/*
 * Fixes the conventions of the angle helpers: degrees, the short way round for differences,
 * counter-clockwise as positive in the plane, and a left-handed world with z forward. Rotations
 * are checked by what they do to the axis vectors, through ExpectNear, since rounding rules out
 * exact equality.
 */
#include "engine/math/angles.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Math;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Angles, DifferencesGoTheShortWayRound) {
  struct Case {
    float from, to, delta;
  };
  // From 10 to 350 the plain difference of 340 becomes -20. An exact half turn stays 180 rather
  // than -180, and -720 counts as 0, so 90 is 90 away.
  const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {-720, 90, 90}, {45, 45, 0}};
  for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f);
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The target lies 20 ahead, so a step of 50 stops there. The result continues from 350 to 370
  // and is not wrapped back to 10.
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 50), 370, 1e-4f);
}

TEST(Angles, SignedAngleInThePlaneIsCounterClockwise) {
  EXPECT_NEAR(SignedAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(glm::vec2(1, 0), glm::vec2(0, -3)), -90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(glm::vec2(1, 0), glm::vec2(0.5f, 0.866025f)), 60.0f, 1e-3f);
  // A zero or tiny vector has no usable direction, and the answer is 0.
  EXPECT_EQ(SignedAngle(glm::vec2(0, 0), glm::vec2(1, 0)), 0.0f);
  EXPECT_EQ(SignedAngle(glm::vec2(1e-8f, 0), glm::vec2(1e-8f, 1e-8f)), 0.0f);
}

TEST(Angles, WorldFrameIsLeftHandedWithZForward) {
  // A positive heading turns forward towards right.
  ExpectNear(FromEuler({0, 90, 0}) * kForward, kRight);
  // A positive pitch tips forward downwards.
  ExpectNear(FromEuler({90, 0, 0}) * kForward, -kUp);
  EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(kForward, -kForward), 180.0f, 1e-4f);

  ExpectNear(LookRotation(kRight) * kForward, kRight);
  ExpectNear(LookRotation(kRight) * kUp, kUp);
  // Looking straight down is parallel to up, which leaves the roll undetermined, but forward must
  // still be right.
  ExpectNear(LookRotation(glm::vec3(0, -5, 0)) * kForward, -kUp);
  // glm::quat takes w first, so this is the identity rotation.
  const glm::quat none = LookRotation(glm::vec3(0));
  EXPECT_EQ(none, glm::quat(1, 0, 0, 0));
}

TEST(Angles, EulerRoundTrip) {
  // Angles such as 350 and 315 must come back as they are, not as -10 and -45.
  const glm::vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {0, 0, 0}, {45, 315, 0}};
  for (const glm::vec3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    ExpectNear(ToEuler(FromEuler(degrees)), degrees);
  }
  // Straight down: heading and roll merge, and the rotation itself survives.
  const glm::quat down = FromEuler({90, 30, 0});
  ExpectNear(FromEuler(ToEuler(down)) * kForward, down * kForward);
  ExpectNear(FromEuler(ToEuler(down)) * kRight, down * kRight);
}

}  // namespace
