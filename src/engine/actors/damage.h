#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/collision_types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Collider;
}  // namespace Engine

namespace Engine::Actors {

class AnimalController;
class DamageDealer;

/// One value of a character, such as its health.
struct Stat {
  std::string id = "Health";
  float value = 100;
  float maxValue = 100;
  bool IsEmpty() const { return value <= 0; }
  static void Describe(Schema<Stat>& schema);
};

/// The values of a character; an emptied health sends its controller to the death state.
class Stats : public Component {
 public:
  Stat health;

  static void Describe(Schema<Stats>& schema);

  /// Lowers the stat, at most to 0; an empty health kills.
  void Reduce(Stat& stat, float amount);
};

/// The damage of one hit, with where it came from.
struct Hit {
  /// The attacker's object; may be none.
  Handle<SceneObject> attacker;
  /// The dealer through which the hit came; none for other sources.
  Handle<DamageDealer> dealer;
  float value = 0;
  /// Pure damage skips the receiver's own multiplier.
  bool pure = false;
};

/// What takes hits on a character and lowers its health. Hit order: the receiver's multiplier
/// (not for pure damage), then `ModifyDamage`, then the damage event and the reduction of the stat,
/// then `AfterDamage`. A character whose health is empty takes no more hits.
class DamageReceiver : public Component {
 public:
  float multiplier = 1;
  /// Raised with the damage about to be applied.
  Event<float> onDamage;

  static void Describe(Schema<DamageReceiver>& schema);

  /// Applies the hit; false when it was not taken (no stats, or already dead).
  bool ReceiveDamage(Hit hit);
  Stats* GetStats() const;

 protected:
  /// Changes the damage value before it is applied.
  virtual void ModifyDamage(Hit& hit, float& value) {
    (void)hit;
    (void)value;
  }
  /// Runs after the damage was applied, with the value applied.
  virtual void AfterDamage(const Hit& hit, float value, Stat& stat) {
    (void)hit;
    (void)value;
    (void)stat;
  }
};

/// A hit volume, such as a weapon's blade: on touching a receiver it deals its damage once per
/// touch, when the hit passes `CanHit`.
class DamageDealer : public Component {
 public:
  float damage = 10;
  LayerMask hitLayers = kAllLayers;
  /// Whether touching trigger volumes counts.
  bool hitTriggers = false;
  /// Raised with the receiver after each hit dealt.
  Event<DamageReceiver&> onHit;

  static void Describe(Schema<DamageDealer>& schema);

  SceneObject* Owner() const { return owner_.Get(); }
  void SetOwner(SceneObject* owner);
  /// The package's own tests (trigger rule, hit layers, not the owner or its body), then
  /// `AcceptHit`.
  bool CanHit(const Collider& other) const;
  /// Deals the damage to the receiver of the touched collider; false when refused or none.
  bool TryHit(const Collider& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Further tests of a subclass, after the package's own.
  virtual bool AcceptHit(const Collider& other) const {
    (void)other;
    return true;
  }
  /// Runs each time an owner is set.
  virtual void OnOwnerSet(SceneObject* owner) { (void)owner; }

 private:
  Handle<SceneObject> owner_;
  SubscriptionId subscription_ = 0;
};

}  // namespace Engine::Actors
