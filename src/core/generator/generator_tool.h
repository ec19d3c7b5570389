#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vessaro::Generator {

/// Helpers for zones drawn as polygons on the ground (the XZ plane), the corners given in order.
class GeneratorTool {
 public:
  /// Distance from `pos` to the infinite line through `a` and `b`.
  static float GetEdgeDist(const glm::vec3& pos, const glm::vec3& a, const glm::vec3& b);
  /// Even-odd test of the point against the polygon.
  static bool IsPointInPolygon(const glm::vec3& point, const std::vector<glm::vec3>& polygon);
  static float AreaSizePolygon(const std::vector<glm::vec3>& polygon);
  /// (smallest x, 0, smallest z) and (largest x, 0, largest z) of the corners.
  static glm::vec3 GetPolygonMin(const std::vector<glm::vec3>& polygon);
  static glm::vec3 GetPolygonMax(const std::vector<glm::vec3>& polygon);
  /// Editor markers have no meaning in the game.
  static void SetIcon(Engine::SceneObject* obj, int index);
};

}  // namespace Vessaro::Generator
