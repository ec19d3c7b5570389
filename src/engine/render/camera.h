#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

#include "engine/render/mesh_data.h"

namespace Engine {

/// A half-line in world space.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};

  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// The six planes of a view volume, facing inwards.
struct Frustum {
  std::array<glm::vec4, 6> planes;

  static Frustum FromMatrix(const glm::mat4& view_projection);
  bool Intersects(const BoundingBox& box) const;
  bool Intersects(const glm::vec3& centre, float radius) const;
  /// Whether anything the box passes through on its way along `sweep` is inside: the shadow a
  /// box throws along the sunlight may fall into view while the box itself stands outside.
  bool IntersectsSwept(const BoundingBox& box, const glm::vec3& sweep) const;
};

/// A perspective view of the world. Screen points are pixels from the top left of the viewport.
struct CameraView {
  glm::vec3 position{0, 10, -10};
  glm::quat rotation{1, 0, 0, 0};
  float vertical_fov_degrees = 50;
  float near_plane = 0.3f;
  float far_plane = 1000;
  glm::vec2 viewport{1280, 720};

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  float Aspect() const { return viewport.y > 0 ? viewport.x / viewport.y : 1; }
  glm::mat4 View() const;
  glm::mat4 Projection() const;
  glm::mat4 ViewProjection() const { return Projection() * View(); }

  Ray ScreenPointToRay(const glm::vec2& screen) const;
  /// x and y in pixels from the top left; z is the distance in front of the camera (negative
  /// behind it).
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
};

}  // namespace Engine
