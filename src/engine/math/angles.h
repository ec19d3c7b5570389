#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Angles and rotations in the world's frame: left-handed, x right, y up, z forward. Angles are in
/// degrees; a positive turn about an axis is clockwise as seen from the axis' tip, so a positive
/// heading turns forward (+z) towards right (+x).
namespace Engine::Math {

inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};

/// The shortest signed difference from `from` to `to`, in -180..180.
float DeltaAngle(float from, float to);
/// Steps an angle towards `target` by at most `max_delta` along the shorter way round.
float MoveTowardsAngle(float current, float target, float max_delta);

/// The unsigned angle between two directions, 0..180; 0 when either is (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
/// The angle from `from` to `to` in the plane, counter-clockwise positive (x right, y up), in
/// -180..180; 0 when the product of their lengths is below 1e-15.
float SignedAngle(const glm::vec2& from, const glm::vec2& to);
/// The angle from `from` to `to` about `axis`, positive as a turn about the axis.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

/// A rotation from angles about x, y and z (pitch, heading, roll), applied roll first, then
/// pitch, then heading.
glm::quat FromEuler(const glm::vec3& degrees);
/// The angles that `FromEuler` turns into `rotation`, each in 0..360.
glm::vec3 ToEuler(const glm::quat& rotation);
/// The rotation that points +z along `forward` with +y as near `up` as it can be. A zero or
/// vertical forward keeps what can be kept instead of giving NaN.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

}  // namespace Engine::Math
