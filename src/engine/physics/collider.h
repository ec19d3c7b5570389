#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <optional>

#include "engine/content/schema.h"
#include "engine/physics/collision_types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/registered.h"

namespace Engine {

class PhysicsWorld;

/// A solid or trigger volume that follows its object, on the object's layer. Rays, overlaps and
/// the navigation mesh see it while it is enabled on an active object. A trigger tells both sides
/// when another collider starts or stops touching it.
class Collider : public Component, public Registered<Collider> {
 public:
  bool is_trigger = false;
  /// Offset of the shape from the object's origin, in the object's own space.
  glm::vec3 center{0.0f};

  /// Raised with the other collider, on each collider of a pair of which one is a trigger.
  Event<Collider&> onTriggerEnter;
  /// Raised when the pair stops touching, or on the one left when the other is disabled or removed.
  Event<Collider&> onTriggerExit;

  static void Describe(Schema<Collider>& schema);

  /// The world-space box around the shape where its object stands now, enabled or not; a point at
  /// the object while it has no shape.
  Aabb bounds() const;
  /// The point of the collider nearest to `point`, itself when inside a solid shape; answered from
  /// where the object stands now, enabled or not.
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  /// The object's world position, rotation and scale.
  ShapePose pose() const;
  void SetTrigger(bool trigger);
  /// Takes up changes made to the authored fields in code.
  void Refresh();
  /// Whether the collider currently takes part in queries.
  bool IsInWorld() const { return id_.IsValid(); }
  /// The shape as it stands now; none while it has nothing to collide with (a mesh collider
  /// without a mesh).
  virtual std::optional<ColliderShape> Shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Handle<PhysicsWorld> physics_;
  ColliderId id_;
  unsigned synced_version_ = 0;
  int synced_layer_ = 0;
  size_t slot_ = 0;  // place in the world's list of colliders
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  static void Describe(Schema<BoxCollider>& schema);
  std::optional<ColliderShape> Shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void Describe(Schema<SphereCollider>& schema);
  std::optional<ColliderShape> Shape() const override;
};

/// Upright along the object's y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  static void Describe(Schema<CapsuleCollider>& schema);
  std::optional<ColliderShape> Shape() const override;
};

/// The surface of a triangle mesh, set in code; hollow, so it only stops what crosses its surface.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> mesh;

  static void Describe(Schema<MeshCollider>& schema);
  std::optional<ColliderShape> Shape() const override;
};

/// Ground shaped by a grid of heights whose first sample stands at the object's position (plus
/// `center`); it neither turns nor scales with its object. With `follow_terrain` it takes its
/// heights and their place from the drawn terrain on the same object, whenever those change.
class TerrainCollider : public Collider, public Registered<TerrainCollider> {
 public:
  bool follow_terrain = true;

  static void Describe(Schema<TerrainCollider>& schema);
  std::optional<ColliderShape> Shape() const override;

  void SetHeights(std::shared_ptr<const HeightField> heights);
  const HeightField* heights() const { return heights_.get(); }
  /// The world height of the ground at (x, z), the nearest edge's off the grid; the object's
  /// height when there are no heights yet.
  float SampleHeight(float x, float z) const;
  bool Covers(float x, float z) const;

  /// The first enabled terrain of the scene, or null.
  static TerrainCollider* Active();

 protected:
  void OnEnable() override;
  void OnUpdate(float frame_time) override;

 private:
  /// Copies the drawn terrain's heights when they are new; true when it did.
  bool Follow();

  std::shared_ptr<const HeightField> heights_;
  const void* followed_grid_ = nullptr;
  std::uint64_t followed_revision_ = 0;
};

}  // namespace Engine
