#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

#include "engine/content/schema.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {

class Collider;
class World;

/// A hit of a ray, with the collider it met; the collider is borrowed for the current call.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

/// The colliders of every scene of a world and the queries over them. It lives among the objects
/// kept over loads and is made when first asked for. Colliders follow their objects at the start of
/// every frame and again before triggers are checked after the late updates; whoever moves an
/// object and queries it within the same frame calls `SyncTransforms` in between.
class PhysicsWorld : public Component {
 public:
  static Handle<PhysicsWorld> instance;

  static void Describe(Schema<PhysicsWorld>& schema);
  /// The current world's, made on first use; null without a world.
  static PhysicsWorld* Get();
  static PhysicsWorld* Get(World& world);
  /// The world's if it has one; never makes one.
  static PhysicsWorld* Find(World& world);

  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float max_distance, LayerMask mask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore) const;
  /// Every collider along the ray, one hit each, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float max_distance, LayerMask mask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Ignore) const;
  /// Colliders touching the sphere or box, in the order they joined the world.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask mask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& half_extents,
                                    const glm::quat& rotation, LayerMask mask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore) const;
  /// The height of the highest enabled terrain over (x, z), if any covers it.
  std::optional<float> TerrainHeight(float x, float z) const;

  /// Brings every collider whose object moved, turned, scaled or changed layer up to date.
  void SyncTransforms();
  /// Syncs, then raises the trigger enters and exits since the last check.
  void UpdateTriggers();

  const CollisionWorld& collision() const { return collision_; }
  size_t ColliderCount() const { return colliders_.size(); }

 private:
  friend class Collider;

  void OnUpdate(float frame_time) override;
  void OnLateUpdate(float frame_time) override;
  void OnDestroy() override;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider);
  void Sync(Collider& collider);
  void RaiseAll(const std::vector<TriggerEvent>& events);

  CollisionWorld collision_;
  std::vector<Collider*> colliders_;
  std::vector<TriggerEvent> events_;
};

/// Makes the physics components known to content by name.
void RegisterPhysicsTypes();

}  // namespace Engine
