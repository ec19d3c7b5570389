/*
 * Answers ground, floor and collision questions by casting rays into the current physics world.
 * The single-hit queries end in Cast, which reports a miss when there is no world or no heading;
 * each query then picks its own fallback, so output parameters are assigned on a miss too.
 * Directions given to CastAlong carry two things at once, since their length is the ray's reach.
 * The layer helpers convert between layer numbers and bit masks.
 */
#include "core/tools/physics_tool.h"

#include <cstdint>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {
namespace {

constexpr glm::vec3 kDown{0, -1, 0};
/// Directions shorter than this have no heading.
constexpr float kShortestDirection = 0.00001f;

/// A direction whose length is the reach, as a unit heading and that reach.
struct Reach {
  glm::vec3 heading{0.0f};
  float distance = 0;
};

Reach SplitDirection(const glm::vec3& dir) {
  const float length = glm::length(dir);
  // Avoids dividing by a length near zero; the zero heading is the mark Cast tests for. A
  // direction of (0, -4, 0) splits into heading (0, -1, 0) and reach 4.
  if (length < kShortestDirection) return {glm::vec3(0.0f), length};
  return {dir / length, length};
}

std::optional<Engine::RaycastHit> Cast(const glm::vec3& origin, const glm::vec3& heading,
                                       float distance, Engine::LayerMask mask,
                                       Engine::TriggerQuery triggers) {
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  // A ray without a heading meets nothing.
  if (!physics || heading == glm::vec3(0.0f)) return std::nullopt;
  return physics->Raycast(origin, heading, distance, mask, triggers);
}

std::optional<Engine::RaycastHit> CastAlong(const glm::vec3& pos, const glm::vec3& dir,
                                            Engine::LayerMask mask) {
  Reach reach = SplitDirection(dir);
  return Cast(pos, reach.heading, reach.distance, mask, Engine::TriggerQuery::Ignore);
}

}  // namespace

bool PhysicsTool::DetectGround(const Engine::SceneObject& root, const glm::vec3& center,
                               float hdist, Engine::LayerMask ground_layer) {
  auto hit = Cast(center, kDown, hdist, ground_layer, Engine::TriggerQuery::Ignore);
  if (!hit || !hit->collider) return false;
  const Engine::SceneObject& other = hit->collider->object();
  // The root's own collider, or one on an object below it, does not count as ground.
  return &other != &root && !other.IsChildOf(&root);
}

std::vector<int> PhysicsTool::DetectGroundLayers(const glm::vec3& center, float hdist) {
  std::vector<int> layers;
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (!physics) return layers;
  for (const Engine::RaycastHit& hit : physics->RaycastAll(center, kDown, hdist)) {
    // One entry per hit, so a layer repeats when several of its colliders lie under the center.
    if (hit.collider) layers.push_back(hit.collider->object().layer());
  }
  return layers;
}

glm::vec3 PhysicsTool::RaycastFloorPos(const glm::vec3& pos, const glm::vec3& dir,
                                       Engine::LayerMask floor) {
  if (auto hit = CastAlong(pos, dir, floor)) return hit->point;
  // The ground plane y = 0 stands in for a floor that has no collider there.
  if (dir.y == 0) return glm::vec3(0.0f);
  // Solves pos.y + dir.y * along = 0. From (1, 10, 0) with direction (1, -2, 0) it gives 5, so the
  // result is (6, 0, 0), well past the cast's reach of about 2.24.
  const float along = -pos.y / dir.y;
  // Zero or less means the plane lies at the start or behind it; the negated test also catches
  // NaN.
  if (!(along > 0)) return glm::vec3(0.0f);
  return pos + dir * along;
}

bool PhysicsTool::RaycastFloorPos(const glm::vec3& pos, const glm::vec3& dir,
                                  Engine::LayerMask floor, glm::vec3& fpos) {
  auto hit = CastAlong(pos, dir, floor);
  fpos = hit ? hit->point : pos;
  return hit.has_value();
}

bool PhysicsTool::FindGroundPosition(const glm::vec3& pos, Engine::LayerMask ground_layer,
                                     glm::vec3& ground_pos, float max_y) {
  // Starts max_y above pos and reaches as far below it: with pos.y 3 and max_y 10 the ray runs
  // from 13 down to -7.
  auto hit = Cast(pos + glm::vec3(0, max_y, 0), kDown, 2 * max_y, ground_layer,
                  Engine::TriggerQuery::Ignore);
  ground_pos = hit ? hit->point : glm::vec3(0.0f);
  return hit.has_value();
}

bool PhysicsTool::FindGroundPosition(const glm::vec3& pos, glm::vec3& ground_pos, float max_y) {
  return FindGroundPosition(pos, Engine::kAllLayers, ground_pos, max_y);
}

bool PhysicsTool::FindGroundPositionObstacle(const glm::vec3& pos, Engine::LayerMask ground_layer,
                                             glm::vec3& ground_pos, bool ignore_trigger,
                                             float max_y) {
  auto triggers = ignore_trigger ? Engine::TriggerQuery::Ignore : Engine::TriggerQuery::Collide;
  // Casts against all layers, not just ground_layer, so that an obstacle above the ground is hit
  // first and the mask test below turns it into false. ground_pos still receives the obstacle's
  // point then.
  auto hit = Cast(pos + glm::vec3(0, max_y, 0), kDown, 2 * max_y, Engine::kAllLayers, triggers);
  ground_pos = hit ? hit->point : glm::vec3(0.0f);
  return hit && hit->collider &&
         Engine::MaskHasLayer(ground_layer, hit->collider->object().layer());
}

bool PhysicsTool::RaycastCollisionLayer(const glm::vec3& pos, const glm::vec3& dir,
                                        Engine::LayerMask layer, Engine::RaycastHit& hit) {
  auto found = CastAlong(pos, dir, layer);
  hit = found.value_or(Engine::RaycastHit{});
  return found.has_value();
}

bool PhysicsTool::RaycastCollision(const glm::vec3& pos, const glm::vec3& dir,
                                   Engine::RaycastHit& hit) {
  return RaycastCollisionLayer(pos, dir, Engine::kAllLayers, hit);
}

Engine::LayerMask PhysicsTool::LayerToLayerMask(int layer) { return Engine::LayerBit(layer); }

bool PhysicsTool::IsLayerInLayerMask(int layer, Engine::LayerMask mask) {
  return static_cast<std::int32_t>(mask & LayerToLayerMask(layer)) > 0;
}

bool PhysicsTool::IsAnyLayerInLayerMask(const std::vector<int>& layers, Engine::LayerMask mask) {
  for (int layer : layers) {
    if (IsLayerInLayerMask(layer, mask)) return true;
  }
  return false;
}

std::vector<int> PhysicsTool::LayerMaskToLayers(Engine::LayerMask mask) {
  std::vector<int> layers;
  // Yields the highest layer first and stops once no bits remain. Mask 10 gives 3 and is cut to 2,
  // then gives 1 and is cut to 0.
  for (int bit = 31; bit >= 0 && mask != 0; --bit) {
    const Engine::LayerMask here = Engine::LayerMask{1} << bit;
    if ((mask & here) == 0) continue;
    layers.push_back(bit);
    mask &= here - 1;  // this bit and every one above it are done
  }
  return layers;
}

glm::vec3 PhysicsTool::FlipNormalUp(const glm::vec3& normal) {
  return normal.y < 0 ? -normal : normal;
}

}  // namespace Vessaro
