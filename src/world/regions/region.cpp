/*
 * Turns the trigger callbacks of a collider into a count of characters and two events, and answers
 * point tests from a box. Creation copies the collider's box and subscribes to its enter and exit
 * events. Each callback reduces the touching body to a character or null, applies the group
 * filter, adjusts the count and then raises an event. The point tests and random points use the
 * copied box, which does not follow later movement, while the nearest search reads the object's
 * current position. The static searches walk the shared region list.
 */
#include "world/regions/region.h"

#include "core/definitions/craft_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void Region::Describe(Engine::Schema<Region>& schema) {
  schema.Field("region_id", &Region::region_id).Field("trigger_group", &Region::trigger_group);
}

void Region::OnCreate() {
  if (auto* renderer = object().GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
  nb_in_region = 0;
  collide = object().GetComponent<Engine::Collider>();
  // Without a collider the box keeps zero size, and since the point tests are strict they reject
  // every point.
  if (!collide) return;
  const Engine::Aabb box = collide->bounds();
  // Extents are half sizes: a centre of 10 and an extent of 3 on one axis span 7 to 13.
  bounds = Bounds{box.Center(), box.Extents()};
  Engine::Handle<Region> self(this);
  // Gives null for a body that is no character, and also while the is_character hook is unset;
  // Counts then drops the null.
  auto body_of = [](Engine::Collider& other) -> Engine::SceneObject* {
    Engine::SceneObject& body = other.object();
    const auto& is_character = EconomyLinks::Get().is_character;
    return is_character && is_character(body) ? &body : nullptr;
  };
  collide->onTriggerEnter.Subscribe(this, [self, body_of](Engine::Collider& other) {
    if (self) self->OnEnter(body_of(other));
  });
  collide->onTriggerExit.Subscribe(this, [self, body_of](Engine::Collider& other) {
    if (self) self->OnExit(body_of(other));
  });
}

bool Region::Counts(Engine::SceneObject* actor) const {
  if (!actor) return false;
  // Without a group every character counts. With a group set but no has_group hook, nobody does.
  if (!trigger_group) return true;
  const auto& has_group = EconomyLinks::Get().has_group;
  return has_group && has_group(*actor, trigger_group);
}

void Region::OnEnter(Engine::SceneObject* actor) {
  if (!Counts(actor)) return;
  nb_in_region += 1;
  // Raised for every counted entry, not just the first: a third character arriving makes the count
  // 3 and raises the event again.
  if (nb_in_region >= 1) TriggerRegionEffects(actor);
}

void Region::OnExit(Engine::SceneObject* actor) {
  if (!Counts(actor)) return;
  nb_in_region -= 1;
  // Unlike entering, leaving is silent until the region empties: going from 2 to 1 raises nothing,
  // going from 1 to 0 passes on the last to leave.
  if (nb_in_region == 0) TriggerRegionEffectsExit(actor);
}

void Region::TriggerRegionEffects(Engine::SceneObject* triggerer) {
  onEnterRegion.Raise(triggerer);
}

void Region::TriggerRegionEffectsExit(Engine::SceneObject* triggerer) {
  onExitRegion.Raise(triggerer);
}

bool Region::IsInside(const glm::vec3& p) const {
  return IsInsideXZ(p) && p.y > bounds.min().y && p.y < bounds.max().y;
}

bool Region::IsInsideXY(const glm::vec3& p) const {
  const glm::vec3 low = bounds.min();
  const glm::vec3 high = bounds.max();
  return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y;
}

// Ignores height, so a point far above or below the box can still pass. Points exactly on a face
// are outside.
bool Region::IsInsideXZ(const glm::vec3& p) const {
  const glm::vec3 low = bounds.min();
  const glm::vec3 high = bounds.max();
  return p.x > low.x && p.x < high.x && p.z > low.z && p.z < high.z;
}

glm::vec3 Region::PickRandomPosition(bool ground) const {
  Engine::Random& random = Engine::Random::Shared();
  const glm::vec3 low = bounds.min();
  const glm::vec3 high = bounds.max();
  glm::vec3 point{random.Range(low.x, high.x), random.Range(low.y, high.y),
                  random.Range(low.z, high.z)};
  if (ground) {
    const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(world());
    // The terrain height is not clamped to the box, so a ground point can fail IsInside while
    // still passing IsInsideXZ.
    if (auto height = physics ? physics->TerrainHeight(point.x, point.z) : std::nullopt)
      point.y = *height;
  }
  return point;
}

// Ids may be shared: one of the matching regions is drawn at random, so repeated calls can differ.
// Null when none match.
Region* Region::Get(std::string_view id) {
  std::vector<Region*> found = GetAll(id);
  if (found.empty()) return nullptr;
  // Relies on the integer Range leaving out its upper end: three matches must give 0, 1 or 2.
  return found[static_cast<std::size_t>(
      Engine::Random::Shared().Range(0, static_cast<int>(found.size())))];
}

std::vector<Region*> Region::GetAll(std::string_view id) {
  std::vector<Region*> found;
  for (Region* region : region_list.All()) {
    if (region->region_id == id) found.push_back(region);
  }
  return found;
}

std::vector<Region*> Region::GetAll() { return region_list.Snapshot(); }

Region* Region::GetNearest(const glm::vec3& pos, float range) {
  Region* nearest = nullptr;
  for (Region* region : region_list.All()) {
    const float distance = glm::distance(pos, region->object().transform().position());
    // The range shrinks to the best distance so far. With a range of 10 and regions at 8, 5 and 5,
    // the first one at 5 wins, and one exactly at the range is never taken.
    if (distance < range) {
      range = distance;
      nearest = region;
    }
  }
  return nearest;
}

}  // namespace Vessaro
