#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collision_types.h"

// Where a shape stands and what it covers, worked out from its pose alone, so that a collider
// answers these also while it takes part in no query.

namespace Engine {

/// The world position of the shape's centre: the pose applied to the local offset. Terrain neither
/// turns nor scales; its offset is its grid corner.
glm::vec3 ShapeCenter(const ColliderShape& shape, const glm::vec3& center, const ShapePose& pose);
Aabb ShapeBounds(const ColliderShape& shape, const glm::vec3& center, const ShapePose& pose);
/// The point of the shape nearest to `point`; `point` itself inside a box, sphere or capsule.
/// Meshes and terrain answer with a point of their surface.
glm::vec3 ShapeClosestPoint(const ColliderShape& shape, const glm::vec3& center,
                            const ShapePose& pose, const glm::vec3& point);

/// A capsule's radius and half the distance between its caps' centres, once scaled.
float CapsuleRadius(const CapsuleShape& capsule, const glm::vec3& scale);
float CapsuleHalfSpine(const CapsuleShape& capsule, const glm::vec3& scale);
float LargestScale(const glm::vec3& scale);

}  // namespace Engine
