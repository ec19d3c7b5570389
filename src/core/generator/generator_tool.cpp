/*
 * Plane geometry on x and z for polygon zones; heights are ignored, and the functions keep no
 * state.
 */
#include "core/generator/generator_tool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vessaro::Generator {

// The cross product of a unit heading and the offset from `a` is as long as the perpendicular
// distance. For a (0,0,0), b (10,0,0) and pos (3,5,4) it is 4. Equal corners give 0.
float GeneratorTool::GetEdgeDist(const glm::vec3& pos, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 flat_a{a.x, 0, a.z};
  const glm::vec3 along = glm::vec3(b.x, 0, b.z) - flat_a;
  const float length = glm::length(along);
  // Two equal corners give no heading and so no distance.
  const glm::vec3 heading = length > 0 ? along / length : glm::vec3(0.0f);
  return glm::length(glm::cross(heading, glm::vec3(pos.x, 0, pos.z) - flat_a));
}

bool GeneratorTool::IsPointInPolygon(const glm::vec3& point,
                                     const std::vector<glm::vec3>& polygon) {
  bool inside = false;
  // For an empty polygon `j` wraps to a huge value, but the loop never runs and the answer is
  // false.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec3& vi = polygon[i];
    const glm::vec3& vj = polygon[j];
    // Skipping edges that don't cross the point's z also drops those of constant z, which would
    // divide by zero below.
    if ((vi.z > point.z) == (vj.z > point.z)) continue;
    if (point.x - vi.x < (point.z - vi.z) * (vj.x - vi.x) / (vj.z - vi.z)) inside = !inside;
  }
  return inside;
}

// Shoelace sum: a 4 by 3 rectangle adds up to 24 and gives 12. The absolute value makes the
// corners' direction irrelevant.
float GeneratorTool::AreaSizePolygon(const std::vector<glm::vec3>& polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec3& here = polygon[i];
    const glm::vec3& next = polygon[(i + 1) % polygon.size()];
    twice += here.x * next.z - next.x * here.z;
  }
  return std::abs(twice) / 2;
}

glm::vec3 GeneratorTool::GetPolygonMin(const std::vector<glm::vec3>& polygon) {
  glm::vec3 least{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
  for (const glm::vec3& corner : polygon) {
    least.x = std::min(least.x, corner.x);
    least.z = std::min(least.z, corner.z);
  }
  return least;
}

glm::vec3 GeneratorTool::GetPolygonMax(const std::vector<glm::vec3>& polygon) {
  // Starts from the negated maximum because the float `min()` is a small positive number, which
  // would beat negative corners.
  glm::vec3 most{-std::numeric_limits<float>::max(), 0, -std::numeric_limits<float>::max()};
  for (const glm::vec3& corner : polygon) {
    most.x = std::max(most.x, corner.x);
    most.z = std::max(most.z, corner.z);
  }
  return most;
}

void GeneratorTool::SetIcon(Engine::SceneObject*, int) {}

}  // namespace Vessaro::Generator
