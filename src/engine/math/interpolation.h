#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

/// Blending, smoothing and stepping of values from frame to frame. All in 32-bit floats.
namespace Engine::Math {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp01(float value);
/// From `a` to `b` by `t` clamped to 0..1.
float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Spherical blend along the shorter arc, `t` clamped to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

/// Steps `current` towards `target` by at most `max_delta`, landing on it when closer. A negative
/// step moves away.
float MoveTowards(float current, float target, float max_delta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float max_delta);

/// Eases towards `target` like a critically damped spring that takes about `smooth_time` seconds
/// to arrive, never overshooting it. `velocity` carries the motion between calls; `max_speed`
/// caps it. A zero frame time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float frame_time,
                 float max_speed = kInfinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smooth_time, float frame_time, float max_speed = kInfinity);

/// Equal up to the rounding of 32-bit arithmetic: within a millionth of the larger magnitude, and
/// within a few float epsilons near zero.
bool Approximately(float a, float b);

}  // namespace Engine::Math
