#include "engine/math/angles.h"

#include <algorithm>
#include <cmath>

#include "engine/math/interpolation.h"

namespace Engine::Math {

namespace {

float Repeat360(float angle) {
  float wrapped = std::fmod(angle, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

float DeltaAngle(float from, float to) {
  float delta = Repeat360(to - from);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float MoveTowardsAngle(float current, float target, float max_delta) {
  const float delta = DeltaAngle(current, target);
  if (std::abs(delta) <= max_delta) return current + delta;
  return current + (delta > 0.0f ? max_delta : -max_delta);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

float SignedAngle(const glm::vec2& from, const glm::vec2& to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  const float cross = from.x * to.y - from.y * to.x;
  return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  const float unsigned_angle = Angle(from, to);
  // The turn is positive about the axis when the cross product points along it.
  const float side = glm::dot(axis, glm::cross(from, to));
  return side < 0.0f ? -unsigned_angle : unsigned_angle;
}

glm::quat FromEuler(const glm::vec3& degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  const glm::quat pitch = glm::angleAxis(radians.x, kRight);
  const glm::quat heading = glm::angleAxis(radians.y, kUp);
  const glm::quat roll = glm::angleAxis(radians.z, kForward);
  return heading * pitch * roll;
}

glm::vec3 ToEuler(const glm::quat& rotation) {
  // The matrix of heading * pitch * roll; its entries give the three angles back.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sin_pitch);
  float heading = 0.0f;
  float roll = 0.0f;
  if (std::abs(sin_pitch) < 0.9999f) {
    heading = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, heading and roll turn about the same axis: give it all to the
    // heading.
    heading = std::atan2(-m[0][2], m[0][0]);
  }
  return {Repeat360(glm::degrees(pitch)), Repeat360(glm::degrees(heading)),
          Repeat360(glm::degrees(roll))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 direction = forward / length;
  glm::vec3 reference = up;
  if (glm::length(glm::cross(direction, reference)) < 1e-6f) {
    // Forward is along up: any horizontal reference keeps the rotation defined.
    reference = std::abs(direction.z) < 0.9f ? kForward : kRight;
  }
  return glm::normalize(glm::quatLookAtLH(direction, reference));
}

}  // namespace Engine::Math
