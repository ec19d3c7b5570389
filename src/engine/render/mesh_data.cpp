#include "engine/render/mesh_data.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

void BoundingBox::Add(const glm::vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void BoundingBox::Add(const BoundingBox& box) {
  if (box.Empty()) return;
  Add(box.min);
  Add(box.max);
}

BoundingBox BoundingBox::Transformed(const glm::mat4& transform) const {
  if (Empty()) return *this;
  // Arvo's method: the new extent is the absolute matrix applied to the old one.
  glm::vec3 centre = glm::vec3(transform * glm::vec4(Centre(), 1));
  glm::vec3 extent = Extent();
  glm::vec3 reach{0};
  for (int column = 0; column < 3; ++column) {
    reach += glm::abs(glm::vec3(transform[column])) * extent[column];
  }
  BoundingBox out;
  out.min = centre - reach;
  out.max = centre + reach;
  return out;
}

BoundingBox MeshData::Bounds() const {
  BoundingBox box;
  for (const Vertex& vertex : vertices) box.Add(vertex.position);
  return box;
}

bool MeshData::OneBone() const {
  return std::all_of(vertices.begin(), vertices.end(),
                     [](const Vertex& vertex) { return vertex.weights[1] == 0; });
}

void MeshData::ComputeNormals() {
  for (Vertex& vertex : vertices) vertex.normal = glm::vec3(0);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    // A front face runs counter-clockwise on the screen; in left-handed coordinates that makes
    // (c - a) x (b - a) point out of it.
    glm::vec3 face = glm::cross(c.position - a.position, b.position - a.position);
    a.normal += face;
    b.normal += face;
    c.normal += face;
  }
  for (Vertex& vertex : vertices) {
    float length = glm::length(vertex.normal);
    vertex.normal = length > 0 ? vertex.normal / length : glm::vec3(0, 1, 0);
  }
}

}  // namespace Engine
