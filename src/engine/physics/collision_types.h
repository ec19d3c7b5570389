#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <variant>

namespace Engine {

class CollisionMesh;
class HeightField;

/// A set of collision layers, bit n standing for layer n.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The mask holding only `layer`; layer numbers wrap at 32.
constexpr LayerMask LayerBit(int layer) {
  return LayerMask{1} << (static_cast<unsigned>(layer) & 31u);
}
constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

/// Whether a query sees trigger volumes.
enum class TriggerQuery { Ignore, Collide };

/// An axis-aligned box in world space.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  /// Half the size along each axis.
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  bool Intersects(const Aabb& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) &&
           glm::all(glm::greaterThanEqual(max, other.min));
  }
};

/// Where a collider's owner stands: the shape is placed by position, rotation and scale.
struct ShapePose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

struct BoxShape {
  glm::vec3 half_extents{0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
/// Upright along its local y axis; `height` is the whole length, caps included.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
};
/// Triangles shared between every collider that uses them.
struct MeshShape {
  std::shared_ptr<const CollisionMesh> mesh;
};
struct TerrainShape {
  std::shared_ptr<const HeightField> heights;
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape, TerrainShape>;

/// Names a collider of a `CollisionWorld`; stays unequal to every later collider after removal.
struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsValid() const { return generation != 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

struct ColliderDesc {
  ColliderShape shape = BoxShape{};
  /// Offset of the shape in its owner's space, scaled and turned with the owner.
  glm::vec3 center{0.0f};
  int layer = 0;
  bool is_trigger = false;
  /// Borrowed: whoever adds the collider keeps this alive until it removes it.
  void* owner = nullptr;
};

struct RayHit {
  ColliderId collider;
  void* owner = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  int layer = 0;
};

/// One beginning or end of an overlap between a trigger volume and another collider.
struct TriggerEvent {
  enum class Kind { Enter, Exit };
  Kind kind = Kind::Enter;
  /// The older collider of the pair first; at least one of the two is a trigger.
  ColliderId first;
  ColliderId second;
  void* first_owner = nullptr;
  void* second_owner = nullptr;
};

}  // namespace Engine
