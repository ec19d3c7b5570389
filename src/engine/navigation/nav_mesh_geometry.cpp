/*
 * Gathers the triangles of a mesh build into one `NavMeshGeometry`, whose vertices, indices and
 * areas grow together. Triangle meshes, boxes and height fields are appended to what is already
 * there, so they can be mixed in any order. The first two shift their indices past the vertices
 * already held, and one area is written for each triangle.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/height_field.h"

namespace Engine {

namespace {

// Keeps `areas` at one entry a triangle; an adder that left this out would shift the areas of the
// triangles added after it.
void AddArea(NavMeshGeometry& geometry, size_t triangles, std::uint8_t area) {
  geometry.areas.insert(geometry.areas.end(), triangles, area);
}

}  // namespace

void NavMeshGeometry::AddTriangles(const std::vector<glm::vec3>& source_vertices,
                                   const std::vector<std::uint32_t>& source_indices,
                                   const glm::mat4& transform, std::uint8_t area) {
  // Taken before the vertices go in: with 8 held already, source index 2 becomes 10.
  auto first = static_cast<std::uint32_t>(vertices.size());
  for (const glm::vec3& vertex : source_vertices)
    vertices.emplace_back(transform * glm::vec4(vertex, 1.0f));
  // A mirroring transform turns every triangle over; wind them back so that tops still face up.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // Leftover indices are dropped here and in the area count alike: 7 indices give two triangles
  // and two areas.
  for (size_t i = 0; i + 2 < source_indices.size(); i += 3) {
    indices.push_back(first + source_indices[i]);
    indices.push_back(first + source_indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(first + source_indices[mirrored ? i + 1 : i + 2]);
  }
  AddArea(*this, source_indices.size() / 3, area);
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& half_extents,
                             const glm::quat& rotation, std::uint8_t area) {
  auto first = static_cast<std::uint32_t>(vertices.size());
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                   (corner & 4) ? 1.0f : -1.0f);
    vertices.push_back(center + rotation * (sign * half_extents));
  }
  // Corners by bit: 1 = +x, 2 = +y, 4 = +z. Each face is wound to face outwards.
  static constexpr std::uint32_t kFaces[12][3] = {
      {2, 6, 3}, {3, 6, 7},  // top
      {0, 1, 4}, {1, 5, 4},  // bottom
      {1, 3, 5}, {3, 7, 5},  // +x
      {0, 4, 2}, {2, 4, 6},  // -x
      {4, 5, 6}, {5, 7, 6},  // +z
      {0, 2, 1}, {1, 2, 3},  // -z
  };
  for (const auto& face : kFaces) {
    for (std::uint32_t corner : face) indices.push_back(first + corner);
  }
  AddArea(*this, 12, area);
}

void NavMeshGeometry::AddHeightField(const HeightField& heights, const glm::vec3& corner,
                                     std::uint8_t area) {
  // The height field decides how many triangles it adds, so they are counted by how far the index
  // list grew.
  size_t before = indices.size();
  heights.AppendTriangles(corner, vertices, indices);
  AddArea(*this, (indices.size() - before) / 3, area);
}

}  // namespace Engine
