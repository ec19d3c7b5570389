#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/physics/collision_types.h"
#include "engine/physics/physics_world.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

/// Ground and floor rays and layer-mask arithmetic for the game, over the current world's
/// physics. Every ray ignores trigger volumes unless told otherwise; a direction whose length is
/// the reach is normalised first.
class PhysicsTool {
 public:
  /// True when a ray down from `center` over `hdist` meets a collider that is neither `root` nor
  /// below it: a unit does not stand on itself.
  static bool DetectGround(const Engine::SceneObject& root, const glm::vec3& center, float hdist,
                           Engine::LayerMask ground_layer);
  /// The layers of every collider straight below `center` within `hdist`, nearest first.
  static std::vector<int> DetectGroundLayers(const glm::vec3& center, float hdist);
  /// Where the ray meets the floor; without a hit, where it meets the plane y = 0 ahead of `pos`,
  /// or the zero vector when it never does.
  static glm::vec3 RaycastFloorPos(const glm::vec3& pos, const glm::vec3& dir,
                                   Engine::LayerMask floor);
  /// True on a hit, with `fpos` the hit point; false with `fpos` = `pos`.
  static bool RaycastFloorPos(const glm::vec3& pos, const glm::vec3& dir, Engine::LayerMask floor,
                              glm::vec3& fpos);
  /// The ground within `max_y` above or below `pos`; `ground_pos` is the zero vector on a miss.
  static bool FindGroundPosition(const glm::vec3& pos, Engine::LayerMask ground_layer,
                                 glm::vec3& ground_pos, float max_y);
  static bool FindGroundPosition(const glm::vec3& pos, glm::vec3& ground_pos, float max_y);
  /// Like FindGroundPosition, but against every layer: true only when the first thing met is on
  /// `ground_layer`, so that a tree or a wall above the ground counts as an obstacle.
  static bool FindGroundPositionObstacle(const glm::vec3& pos, Engine::LayerMask ground_layer,
                                         glm::vec3& ground_pos, bool ignore_trigger, float max_y);
  static bool RaycastCollisionLayer(const glm::vec3& pos, const glm::vec3& dir,
                                    Engine::LayerMask layer, Engine::RaycastHit& hit);
  static bool RaycastCollision(const glm::vec3& pos, const glm::vec3& dir, Engine::RaycastHit& hit);

  static Engine::LayerMask LayerToLayerMask(int layer);
  /// Read as a signed number, so layer 31 never tests inside a mask.
  static bool IsLayerInLayerMask(int layer, Engine::LayerMask mask);
  static bool IsAnyLayerInLayerMask(const std::vector<int>& layers, Engine::LayerMask mask);
  /// The numbers of the set bits, highest first.
  static std::vector<int> LayerMaskToLayers(Engine::LayerMask mask);
  static glm::vec3 FlipNormalUp(const glm::vec3& normal);
};

}  // namespace Vessaro
