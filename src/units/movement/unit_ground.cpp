/*
 * Answers questions about the ground under and around a unit with physics rays, and finds routes
 * with the navigation mesh. The functions keep no state: each fetches the current physics world or
 * mesh surface and returns a negative or empty answer when there is none.
 */
#include "units/movement/unit_ground.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace Vessaro::UnitGround {

namespace {
constexpr glm::vec3 kDown{0, -1, 0};
}

bool DetectGround(const Engine::SceneObject& root, const glm::vec3& center, float length,
                  Engine::LayerMask mask) {
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (!physics) return false;
  auto hit = physics->Raycast(center, kDown, length, mask);
  if (!hit || !hit->collider) return false;
  const Engine::SceneObject& other = hit->collider->object();
  // Just the one hit is judged: if it belongs to the unit itself the answer is false, and no
  // second ray looks behind it.
  return &other != &root && !other.IsChildOf(&root);
}

std::optional<glm::vec3> FindGroundPosition(const glm::vec3& pos, Engine::LayerMask mask,
                                            float max_y) {
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (!physics) return std::nullopt;
  // Starts max_y above pos and reaches as far below it: for a height of 3 and max_y of 10 the ray
  // runs from 13 down to -7.
  auto hit = physics->Raycast(pos + glm::vec3(0, max_y, 0), kDown, 2 * max_y, mask);
  if (!hit) return std::nullopt;
  return hit->point;
}

bool RaycastLayer(const glm::vec3& pos, const glm::vec3& dir, Engine::LayerMask mask) {
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  const float length = glm::length(dir);
  // A zero dir has no direction, and dividing by its length below would not give a usable one.
  if (!physics || length <= 0) return false;
  return physics->Raycast(pos, dir / length, length, mask).has_value();
}

PathAnswer CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t area_mask,
                         float snap_radius) {
  PathAnswer answer;
  Engine::NavMeshSurface* surface = Engine::NavMeshSurface::Get();
  if (!surface || !surface->mesh().IsBuilt()) return answer;
  const Engine::NavMesh& mesh = surface->mesh();
  auto start = mesh.NearestPoint(from, snap_radius, area_mask);
  auto end = mesh.NearestPoint(to, snap_radius, area_mask);
  if (!start || !end) return answer;
  Engine::NavPath path = mesh.FindPath(*start, *end, area_mask);
  // An empty corner list counts as failure, so a caller that sees success can rely on at least one
  // corner.
  if (path.status == Engine::PathStatus::None || path.corners.empty()) return answer;
  answer.success = true;
  answer.corners = std::move(path.corners);
  return answer;
}

}  // namespace Vessaro::UnitGround
