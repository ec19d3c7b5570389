#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collision_types.h"

namespace Engine {

/// A triangle soup for mesh colliders, with its search tree built once and shared by every
/// collider that uses it. Mesh colliders are hollow: only their surface collides.
class CollisionMesh {
 public:
  /// Three indices a triangle; throws when an index lies outside `vertices` or none is given.
  CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  Aabb LocalBounds() const { return bounds_; }

  struct Native;

 private:
  friend class CollisionWorld;
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  Aabb bounds_;
  std::unique_ptr<Native> native_;
};

/// Every collider of a scene, and the queries the game asks of them: rays, overlaps, bounds,
/// closest points, trigger enter and exit, and the height of the terrain. Nothing here moves by
/// itself: the owner of a collider tells the world where it stands.
class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  ColliderId Add(const ColliderDesc& desc, const ShapePose& pose);
  /// Ends the collider's trigger overlaps, appending their exits to `exits` when given.
  void Remove(ColliderId id, std::vector<TriggerEvent>* exits = nullptr);
  bool Contains(ColliderId id) const;
  size_t Count() const { return live_count_; }

  void SetPose(ColliderId id, const ShapePose& pose);
  /// Asks early for the memory of a collider whose pose a walk over many will set a few steps on.
  void Prefetch(ColliderId id) const;
  void SetShape(ColliderId id, const ColliderShape& shape, const glm::vec3& center);
  void SetLayer(ColliderId id, int layer);
  void SetTrigger(ColliderId id, bool is_trigger);
  /// A disabled collider takes part in no query; disabling ends its trigger overlaps at once.
  void SetEnabled(ColliderId id, bool enabled, std::vector<TriggerEvent>* exits = nullptr);

  int Layer(ColliderId id) const;
  void* Owner(ColliderId id) const;
  const ColliderDesc* Desc(ColliderId id) const;

  /// The world-space box around the collider's shape as it stands now.
  Aabb Bounds(ColliderId id) const;
  /// The point of the collider nearest to `point`; `point` itself when it lies inside a solid
  /// shape. Meshes and terrain answer with a point of their surface.
  glm::vec3 ClosestPoint(ColliderId id, const glm::vec3& point) const;

  /// The first collider along the ray. `direction` need not be unit length. A ray that starts
  /// inside a solid shape does not hit that shape.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float max_distance, LayerMask mask = kAllLayers,
                                TriggerQuery triggers = TriggerQuery::Ignore) const;
  /// Every collider along the ray, one hit each, nearest first.
  std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                 float max_distance, LayerMask mask = kAllLayers,
                                 TriggerQuery triggers = TriggerQuery::Ignore) const;

  /// Colliders touching the sphere or the box, in the order they were added.
  std::vector<ColliderId> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                        TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::vector<ColliderId> OverlapBox(const glm::vec3& center, const glm::vec3& half_extents,
                                     const glm::quat& rotation, LayerMask mask,
                                     TriggerQuery triggers = TriggerQuery::Ignore) const;

  /// Compares every trigger's overlaps with the last call and reports each pair that began or
  /// ended, once: exits first, then enters, each in the order the colliders were added.
  void UpdateTriggers(std::vector<TriggerEvent>& events);

  /// The height of the highest enabled terrain collider over (x, z), if any covers it.
  std::optional<float> TerrainHeight(float x, float z) const;

  struct Body;

 private:
  Body* Find(ColliderId id) const;
  void Attach(Body& body);
  void Detach(Body& body);
  void RebuildShape(Body& body);
  void PlaceObject(Body& body);
  void EndPairsOf(const Body& body, std::vector<TriggerEvent>* exits);

  struct Native;
  std::unique_ptr<Native> native_;
  struct Slot {
    std::uint32_t generation = 0;
    /// The body's `desc.is_trigger`, kept here so that the frame's trigger pass reads only the
    /// slots of the many bodies that are none.
    bool is_trigger = false;
    std::unique_ptr<Body> body;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  size_t live_count_ = 0;
  std::uint64_t next_serial_ = 1;

  struct Pair {
    std::uint64_t first_serial;
    std::uint64_t second_serial;
    ColliderId first;
    ColliderId second;
    friend bool operator<(const Pair& a, const Pair& b) {
      if (a.first_serial != b.first_serial) return a.first_serial < b.first_serial;
      return a.second_serial < b.second_serial;
    }
    friend bool operator==(const Pair& a, const Pair& b) {
      return a.first_serial == b.first_serial && a.second_serial == b.second_serial;
    }
  };
  std::vector<Pair> pairs_;
};

}  // namespace Engine
