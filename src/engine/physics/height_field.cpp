/*
 * Turns a flat array of ground samples into a surface that can be measured and triangulated. The
 * constructor checks the grid and keeps its lowest and highest sample for the bounds. Height
 * lookups and triangle output cut each cell along the same diagonal, so changing one means
 * changing the other.
 */
#include "engine/physics/height_field.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace Engine {

HeightField::HeightField(int count_x, int count_z, glm::vec2 spacing, std::vector<float> heights)
    : count_x_(count_x), count_z_(count_z), spacing_(spacing), heights_(std::move(heights)) {
  // The size test reads the member because the parameter has already been moved from. Once it
  // passes there is at least one sample, so the iterators dereferenced below are valid.
  if (count_x < 2 || count_z < 2 || spacing.x <= 0.0f || spacing.y <= 0.0f ||
      heights_.size() != static_cast<size_t>(count_x) * static_cast<size_t>(count_z)) {
    throw std::invalid_argument("height field needs at least 2 x 2 samples and a positive spacing");
  }
  auto [lowest, highest] = std::minmax_element(heights_.begin(), heights_.end());
  min_height_ = *lowest;
  max_height_ = *highest;
}

glm::vec2 HeightField::Size() const {
  return {spacing_.x * static_cast<float>(count_x_ - 1),
          spacing_.y * static_cast<float>(count_z_ - 1)};
}

bool HeightField::Covers(float x, float z) const {
  glm::vec2 size = Size();
  return x >= 0.0f && z >= 0.0f && x <= size.x && z <= size.y;
}

// Each cell is split along the diagonal from its (0, 1) corner to its (1, 0) corner, the same split
// the collision shape uses, so a sampled height and a ray straight down agree.
float HeightField::SampleHeight(float x, float z) const {
  float gx = std::clamp(x / spacing_.x, 0.0f, static_cast<float>(count_x_ - 1));
  float gz = std::clamp(z / spacing_.y, 0.0f, static_cast<float>(count_z_ - 1));
  // Stopping at the last cell keeps i + 1 in range on the far edge: with 3 samples spaced 2 apart,
  // x = 4 gives gx = 2, i = 1, u = 1.
  int i = std::min(static_cast<int>(gx), count_x_ - 2);
  int j = std::min(static_cast<int>(gz), count_z_ - 2);
  float u = gx - static_cast<float>(i);
  float v = gz - static_cast<float>(j);
  float h00 = At(i, j);
  float h10 = At(i + 1, j);
  float h01 = At(i, j + 1);
  float h11 = At(i + 1, j + 1);
  if (u + v <= 1.0f) return h00 + u * (h10 - h00) + v * (h01 - h00);
  return h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
}

Aabb HeightField::LocalBounds() const {
  glm::vec2 size = Size();
  return {{0.0f, min_height_, 0.0f}, {size.x, max_height_, size.y}};
}

void HeightField::AppendTriangles(const glm::vec3& origin, std::vector<glm::vec3>& vertices,
                                  std::vector<unsigned>& indices) const {
  // Indices count from the vertices already present, so several grids can share the buffers.
  auto first = static_cast<unsigned>(vertices.size());
  for (int j = 0; j < count_z_; ++j) {
    for (int i = 0; i < count_x_; ++i) {
      vertices.push_back(origin + glm::vec3(static_cast<float>(i) * spacing_.x, At(i, j),
                                            static_cast<float>(j) * spacing_.y));
    }
  }
  auto index = [&](int i, int j) { return first + static_cast<unsigned>(j * count_x_ + i); };
  for (int j = 0; j + 1 < count_z_; ++j) {
    for (int i = 0; i + 1 < count_x_; ++i) {
      // A lone 2 x 2 grid gives 0, 2, 1 and 1, 2, 3; swapping two corners would turn a triangle
      // downwards.
      indices.insert(indices.end(), {index(i, j), index(i, j + 1), index(i + 1, j)});
      indices.insert(indices.end(), {index(i + 1, j), index(i, j + 1), index(i + 1, j + 1)});
    }
  }
}

}  // namespace Engine
