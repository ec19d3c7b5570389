#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

/// An axis-aligned box; an empty one has min above max.
struct BoundingBox {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool Empty() const { return min.x > max.x; }
  void Add(const glm::vec3& point);
  void Add(const BoundingBox& box);
  glm::vec3 Centre() const { return (min + max) * 0.5f; }
  glm::vec3 Extent() const { return (max - min) * 0.5f; }
  /// The box around this one after a transform.
  BoundingBox Transformed(const glm::mat4& transform) const;
};

/// The one vertex layout of every mesh: skinned meshes fill joints and weights.
struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::u8vec4 colour{255, 255, 255, 255};
  glm::u8vec4 joints{0};
  glm::u8vec4 weights{255, 0, 0, 0};
};

/// Triangles in memory, before they go to the GPU.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  bool skinned = false;

  BoundingBox Bounds() const;
  /// Whether every vertex follows its first bone alone (rigid pieces, the farthest versions).
  bool OneBone() const;
  /// Smooth normals from the triangles, for generated shapes.
  void ComputeNormals();
};

}  // namespace Engine
