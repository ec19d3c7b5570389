/*
 * Turns an object into a work target with numbered standing slots. A slot starts on a circle of
 * use_range round a centre, then a downward ray puts it on the ground. GetInteractPositionIndex
 * picks the nearest slot that WorldLinks does not report as taken. Who is targeting and which
 * slots are taken is asked afresh on each call, not stored here. Interact and Target raise events,
 * so what they lead to is up to the listeners.
 */
#include "world/interaction/interactable.h"

#include <algorithm>

#include "core/ids/unique_id.h"
#include "engine/content/asset.h"
#include "engine/content/schema.h"
#include "engine/physics/physics_world.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
/// Ground is searched this far above and below a slot.
constexpr float kGroundReach = 999;
constexpr float kFarAway = 99999;

}  // namespace

void Interactable::Describe(Engine::Schema<Interactable>& schema) {
  schema.Field("use_range", &Interactable::use_range)
      .Field("use_max", &Interactable::use_max)
      .Field("actions", &Interactable::actions)
      .Field("interact_points", &Interactable::interact_points);
}

Selectable* Interactable::GetSelectable() const { return select.Get(); }

void Interactable::OnCreate() {
  interact_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  uid = GetComponent<UniqueID>();
}

void Interactable::OnDestroy() {
  if (listed) interact_list.Remove(this);
  listed = false;
}

glm::vec3 Interactable::Position() const { return object().transform().position(); }

std::string Interactable::UID() const { return uid ? uid->uid : std::string(); }

void Interactable::Interact(Character* character) { onInteract.Raise(character); }

void Interactable::Target(Character* character) {
  if (Selectable* selectable = select.Get()) selectable->DoSelectFX();
  onTarget.Raise(character);
}

bool Interactable::IsInRange(const glm::vec3& pos, float range) const {
  return glm::distance(pos, Position()) <= range;
}

// Without the counting callback nobody counts as targeting, so the target is then full only if
// use_max is zero or less.
bool Interactable::IsInteractFull() const {
  const auto& count = WorldLinks::Get().count_targeting;
  const int targeting = count ? count(*this) : 0;
  return targeting >= use_max;
}

glm::vec3 Interactable::GetInteractCenter() const { return GetInteractCenter(0); }

// Indexes past the end wrap round: with 3 points, slot 4 uses point 1. A negative index, an empty
// list or a point whose handle is empty gives the object's own position.
glm::vec3 Interactable::GetInteractCenter(int index) const {
  if (index < 0 || interact_points.empty()) return Position();
  const auto& point = interact_points[index % interact_points.size()];
  return point ? point->transform().position() : Position();
}

glm::vec3 Interactable::GetInteractPosition(Engine::LayerMask layers, int index) const {
  const glm::vec3 centre = GetInteractCenter(index);
  // Slots divide the full circle evenly: with use_max 8, slot 2 lies at 90 degrees, use_range
  // along +z from its centre.
  const float angle =
      static_cast<float>(index) * 360.0f / static_cast<float>(use_max) * kDegreesToRadians;
  const glm::vec3 on_circle = centre + use_range * glm::vec3(std::cos(angle), 0, std::sin(angle));
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (!physics) return on_circle;
  // Starting 999 above and casting 1998 down covers 999 on either side of the slot.
  const glm::vec3 from = on_circle + glm::vec3(0, kGroundReach, 0);
  auto hit = physics->Raycast(from, glm::vec3(0, -1, 0), 2 * kGroundReach, layers);
  // Without ground the slot stays on its circle: the world origin would send units astray.
  return hit ? hit->point : on_circle;
}

std::vector<glm::vec3> Interactable::GetInteractPositions(Engine::LayerMask layers) const {
  std::vector<glm::vec3> positions;
  // A negative use_max would become a huge size in the cast, hence the clamp to 0.
  positions.reserve(static_cast<std::size_t>(std::max(use_max, 0)));
  for (int i = 0; i < use_max; ++i) positions.push_back(GetInteractPosition(layers, i));
  return positions;
}

std::int32_t Interactable::GetInteractPositionIndex(const Engine::SceneObject& character,
                                                    Engine::LayerMask layers) const {
  const auto& slots_of = WorldLinks::Get().taken_slots;
  const std::vector<int> taken = slots_of ? slots_of(*this, &character) : std::vector<int>{};
  // Taken slots are computed too, so that a position's place in the vector stays its slot number.
  const std::vector<glm::vec3> positions = GetInteractPositions(layers);
  const glm::vec3 from = character.transform().position();
  std::int32_t best = 0;
  float best_distance = kFarAway;
  for (int slot = 0; slot < static_cast<int>(positions.size()); ++slot) {
    if (std::find(taken.begin(), taken.end(), slot) != taken.end()) continue;
    const float distance = glm::distance(from, positions[slot]);
    // The strict comparison keeps the lower slot on equal distances.
    if (distance < best_distance) {
      best = slot;
      best_distance = distance;
    }
  }
  return best;
}

Interactable* Interactable::Get(std::string_view id) {
  for (Interactable* interactable : interact_list.All()) {
    if (interactable->UID() == id) return interactable;
  }
  return nullptr;
}

}  // namespace Vessaro
