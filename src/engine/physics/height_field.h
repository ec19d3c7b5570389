#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/physics/collision_types.h"

namespace Engine {

/// A regular grid of ground heights; sample (i, j) stands at (i * spacing.x, height, j * spacing.y)
/// in the grid's own space, whose corner a terrain collider puts at its position.
class HeightField {
 public:
  /// `heights` holds `count_x` * `count_z` samples, row by row along x; both counts are at least 2.
  HeightField(int count_x, int count_z, glm::vec2 spacing, std::vector<float> heights);

  int CountX() const { return count_x_; }
  int CountZ() const { return count_z_; }
  glm::vec2 Spacing() const { return spacing_; }
  glm::vec2 Size() const;
  float MinHeight() const { return min_height_; }
  float MaxHeight() const { return max_height_; }
  const std::vector<float>& Heights() const { return heights_; }
  float At(int i, int j) const { return heights_[static_cast<size_t>(j) * count_x_ + i]; }

  bool Covers(float x, float z) const;
  /// The height of the ground surface at (x, z), between the same triangles that collide; points
  /// off the grid take the height of its nearest edge.
  float SampleHeight(float x, float z) const;
  Aabb LocalBounds() const;

  /// Appends the grid's triangles offset by `origin`, each wound so that (b - a) x (c - a) points
  /// up.
  void AppendTriangles(const glm::vec3& origin, std::vector<glm::vec3>& vertices,
                       std::vector<unsigned>& indices) const;

 private:
  int count_x_;
  int count_z_;
  glm::vec2 spacing_;
  std::vector<float> heights_;
  float min_height_ = 0.0f;
  float max_height_ = 0.0f;
};

}  // namespace Engine
