/*
 * Keeps a static list of live flags and, on AssembleColonists, sends the idle colonists in range
 * to the Interactable on the flag's own object. Colonists, idleness and movement are reached
 * through callbacks in WorldLinks, so the code depends on no unit type. OnCreate has to run first,
 * since it fills both the list and the target handle.
 */
#include "world/housing/pioneer_flag.h"

#include "engine/content/schema.h"
#include "world/interaction/interactable.h"
#include "world/objects/world_links.h"

namespace Vessaro {

namespace {

constexpr float kMainRange = 9999;

}  // namespace

void PioneerFlag::Describe(Engine::Schema<PioneerFlag>& schema) {
  schema.Field("range", &PioneerFlag::range)
      .Operation("AssembleColonists", &PioneerFlag::AssembleColonists);
}

Interactable* PioneerFlag::GetInteractable() const { return interactable.Get(); }

void PioneerFlag::OnCreate() {
  pioneer_flags.Add(this);
  listed = true;
  interactable = GetComponent<Interactable>();
}

void PioneerFlag::OnDestroy() {
  if (listed) pioneer_flags.Remove(this);
  listed = false;
}

void PioneerFlag::AssembleColonists() {
  const WorldLinks& links = WorldLinks::Get();
  Interactable* target = interactable.Get();
  // With a callback or the target missing nobody moves, yet the message below is still posted if
  // its own callback is set.
  if (links.colonists && links.is_idle && links.move_to_target && target) {
    const glm::vec3 centre = object().transform().position();
    for (Engine::SceneObject* colonist : links.colonists()) {
      if (!links.is_idle(*colonist)) continue;
      if (glm::distance(colonist->transform().position(), centre) > static_cast<float>(range))
        continue;
      links.move_to_target(*colonist, *target);
    }
  }
  if (links.post_message) links.post_message(kAssembleText, 0);
}

PioneerFlag* PioneerFlag::GetMain() { return GetNearest(glm::vec3(0), kMainRange); }

PioneerFlag* PioneerFlag::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(
      pioneer_flags, pos, range,
      [](const PioneerFlag& flag) { return flag.object().transform().position(); },
      [](const PioneerFlag&) { return true; });
}

}  // namespace Vessaro
