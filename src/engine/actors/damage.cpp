/*
 * Carries a hit from a touched collider to a character's health. A dealer filters the collider,
 * fills in a hit and passes it to the receiver found through the collider's parents; the receiver
 * scales it, announces it and lowers the health of the stats found the same way. Trigger touches
 * start this path while the dealer is enabled, and other code may call TryHit directly.
 */
#include "engine/actors/damage.h"

#include <algorithm>

#include "engine/actors/animal.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

void Stat::Describe(Schema<Stat>& schema) {
  schema.Field("id", &Stat::id).Field("value", &Stat::value).Field("maxValue", &Stat::maxValue);
}

void Stats::Describe(Schema<Stats>& schema) { schema.Field("health", &Stats::health); }

void Stats::Reduce(Stat& stat, float amount) {
  // Leaving early on an empty stat makes death fire only on the step from above zero to empty:
  // health 5 less 8 stops at 0 and activates Death, and a further call does nothing. The address
  // comparison below keeps other stats from killing.
  if (stat.IsEmpty()) return;
  stat.value = std::max(0.0f, stat.value - amount);
  if (&stat == &health && stat.IsEmpty()) {
    if (auto* animal = object().GetComponentInParent<AnimalController>())
      animal->ActivateState(StateId::Death);
  }
}

void DamageReceiver::Describe(Schema<DamageReceiver>& schema) {
  schema.Field("multiplier", &DamageReceiver::multiplier);
}

Stats* DamageReceiver::GetStats() const { return object().GetComponentInParent<Stats>(); }

bool DamageReceiver::ReceiveDamage(Hit hit) {
  Stats* stats = GetStats();
  if (!stats || stats->health.IsEmpty()) return false;
  float value = hit.value;
  if (!hit.pure) value *= multiplier;
  ModifyDamage(hit, value);
  // The hooks may have run anything; the receiver stands on the same object.
  onDamage.Raise(value);
  stats->Reduce(stats->health, value);
  AfterDamage(hit, value, stats->health);
  return true;
}

void DamageDealer::Describe(Schema<DamageDealer>& schema) {
  schema.Field("damage", &DamageDealer::damage).Field("hitTriggers", &DamageDealer::hitTriggers);
}

void DamageDealer::SetOwner(SceneObject* owner) {
  owner_ = owner;
  OnOwnerSet(owner);
}

bool DamageDealer::CanHit(const Collider& other) const {
  if (other.is_trigger && !hitTriggers) return false;
  if (!MaskHasLayer(hitLayers, other.object().layer())) return false;
  if (SceneObject* owner = owner_.Get()) {
    if (&other.object() == owner || other.object().IsChildOf(owner)) return false;
  }
  if (other.object().IsChildOf(&object()) || &other.object() == &object()) return false;
  return AcceptHit(other);
}

bool DamageDealer::TryHit(const Collider& other) {
  if (!CanHit(other)) return false;
  auto* receiver = other.object().GetComponentInParent<DamageReceiver>();
  if (!receiver) return false;
  Hit hit;
  hit.attacker = owner_ ? owner_.Get() : &object();
  hit.dealer = this;
  hit.value = damage;
  // Listeners and hooks run by the hit may destroy this dealer, so the handle is checked before
  // onHit is touched again.
  Handle<DamageDealer> self(this);
  if (!receiver->ReceiveDamage(hit)) return false;
  if (self) onHit.Raise(*receiver);
  return true;
}

void DamageDealer::OnEnable() {
  if (auto* volume = GetComponent<Collider>()) {
    subscription_ =
        volume->onTriggerEnter.Subscribe(this, [this](Collider& other) { TryHit(other); });
  }
}

void DamageDealer::OnDisable() {
  if (auto* volume = GetComponent<Collider>(); volume && subscription_) {
    volume->onTriggerEnter.Unsubscribe(subscription_);
  }
  // Zero means not subscribed, so a second disable has nothing to remove.
  subscription_ = 0;
}

}  // namespace Engine::Actors
