#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "engine/physics/collision_types.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro::UnitGround {

/// A downward ray of `length` from `center`; true when it meets a collider that is not `root`
/// or one of its descendants (a unit does not stand on itself).
bool DetectGround(const Engine::SceneObject& root, const glm::vec3& center, float length,
                  Engine::LayerMask mask);
/// The ground below or above `pos` within `max_y`, if any.
std::optional<glm::vec3> FindGroundPosition(const glm::vec3& pos, Engine::LayerMask mask,
                                            float max_y);
/// True when a ray along `dir` (its length is the reach) meets a collider of the mask.
bool RaycastLayer(const glm::vec3& pos, const glm::vec3& dir, Engine::LayerMask mask);

/// A path over the navigation mesh, start and end snapped within `snap_radius`; `success` is false
/// without a mesh, a snap point or any path, and a partial path counts as success.
struct PathAnswer {
  bool success = false;
  std::vector<glm::vec3> corners;
};
PathAnswer CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t area_mask,
                         float snap_radius);

}  // namespace Vessaro::UnitGround
