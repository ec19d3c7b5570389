/*
 * Provides stateless helpers for blending, stepping and smoothing; the only state carried between
 * frames is the velocity that SmoothDamp's caller keeps. The scalar and vector forms follow the
 * same steps, with lengths and dot products in place of signs.
 */
#include "engine/math/interpolation.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A reversed range works too: a 10, b 0 and value 2.5 give -7.5 / -10 = 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  // glm::slerp takes the shorter arc and falls back to a linear blend for nearly equal rotations.
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float MoveTowards(float current, float target, float max_delta) {
  const float distance = target - current;
  if (std::abs(distance) <= max_delta) return target;
  return current + (distance > 0.0f ? max_delta : -max_delta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float max_delta) {
  const glm::vec3 to_target = target - current;
  const float distance = glm::length(to_target);
  // The zero test matters for a negative step, which passes the first test even at distance 0 and
  // would then divide by zero.
  if (distance <= max_delta || distance == 0.0f) return target;
  return current + to_target / distance * max_delta;
}

namespace {

// The spring's decay over one frame, exp(-omega * dt), by a polynomial that is exact enough at
// game frame times and cheap.
float SpringDecay(float omega, float frame_time) {
  const float x = omega * frame_time;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Keeps omega finite for a zero or negative smooth time, and keeps an infinite max_speed from
// being multiplied by zero.
constexpr float kShortestSmoothTime = 0.0001f;

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float frame_time,
                 float max_speed) {
  if (frame_time <= 0.0f) return current;
  smooth_time = std::max(kShortestSmoothTime, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float decay = SpringDecay(omega, frame_time);

  // Speed is capped by limiting how far away the target seems. With max_speed 5 and smooth_time
  // 0.2 the gap is at most 1, so from 0 towards 10 the spring pulls towards 1.
  const float max_change = max_speed * smooth_time;
  const float change = std::clamp(current - target, -max_change, max_change);
  const float reachable_target = current - change;

  // This is the exact critically damped solution with decay in place of the exponential. It needs
  // the old velocity, so it comes before the update below.
  const float spring = (velocity + omega * change) * frame_time;
  velocity = (velocity - omega * spring) * decay;
  float output = reachable_target + (change + spring) * decay;

  // The product is positive only when output lies beyond the real target as seen from current: 0
  // towards 1 landing on 1.2 gives 1 * 0.2.
  const bool overshot = (target - current) * (output - target) > 0.0f;
  if (overshot) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smooth_time, float frame_time, float max_speed) {
  if (frame_time <= 0.0f) return current;
  smooth_time = std::max(kShortestSmoothTime, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float decay = SpringDecay(omega, frame_time);

  const float max_change = max_speed * smooth_time;
  glm::vec3 change = current - target;
  const float change_length = glm::length(change);
  // Scaling the whole vector caps its length and keeps its direction, which a clamp per axis would
  // not.
  if (change_length > max_change) change *= max_change / change_length;
  const glm::vec3 reachable_target = current - change;

  const glm::vec3 spring = (velocity + omega * change) * frame_time;
  velocity = (velocity - omega * spring) * decay;
  glm::vec3 output = reachable_target + (change + spring) * decay;

  const bool overshot = glm::dot(target - current, output - target) > 0.0f;
  if (overshot) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  // The relative tolerance rules above a magnitude of about 0.95; below that the fixed floor of
  // roughly 9.5e-7 takes over, so that 0 equals 0 despite the strict comparison.
  return std::abs(b - a) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::epsilon());
}

}  // namespace Engine::Math
