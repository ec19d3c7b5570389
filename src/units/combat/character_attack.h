/*
 * Declares the component that times and deals a unit's strikes. Callers ask CanAttack,
 * IsCooldownReady and IsAttackTargetInRange, then call AttackStrike, which plays out over several
 * frames; CancelAttack breaks it off. The public fields are the unit's own values and give way to
 * those of its best weapon, except for the attack type and the cooldown.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Character;
class Destructible;
class EquipItem;
class GroupData;
class Interactable;
class ItemEquipData;
class ItemProjData;
class Selectable;
enum class AttackTeam;

/// How a unit attacks.
enum class AttackType { None = 0, Melee = 5, Ranged = 10 };

/// A unit's strike: its timing (cooldown, wind-up to the hit, wind-out after it), the damage, the
/// melee reach, and shots with the best weapon that spend ammunition from the equipment.
class CharacterAttack : public Engine::Component {
 public:
  AttackType attack_type = AttackType::Melee;
  int attack_damage = 5;
  // Measured between positions, before the target's use_range is added; replaced by the weapon's
  // range when one is chosen.
  float attack_range = 1.2f;
  float attack_cooldown = 1;
  // Seconds at a speed multiplier of 1, used when the weapon model gives no timing of its own.
  float attack_windup = 0.7f;
  float attack_windout = 0.4f;
  Engine::TemplateRef default_projectile;

  // Raised as the wind-up begins, before it is known whether the strike will land.
  Engine::Event<Destructible*> onAttack;
  // Raised by melee hits only; a launched projectile does not raise it here.
  Engine::Event<Destructible*> onAttackHit;

  static void Describe(Engine::Schema<CharacterAttack>& schema);

  bool CanAttack() const { return attack_type != AttackType::None; }
  bool CanAttack(const Destructible* target) const;
  AttackTeam GetAttackGroup() const;
  GroupData* GetTeamGroup() const;
  // Strictly greater, and the timer starts at 0, so a new unit first waits out one cooldown.
  bool IsCooldownReady() const { return attack_timer > GetAttackCooldown(); }
  void AttackStrike(Destructible* target);
  void CancelAttack();
  bool IsAttacking() const { return is_attacking; }
  bool IsFighting() const;
  ItemEquipData* GetBestWeapon() const;
  EquipItem* GetWeaponObject() const;
  bool HasRangedWeapon() const;
  bool IsRangedAttack() const { return HasRangedWeapon(); }
  ItemProjData* GetRangedProjectile(const ItemEquipData* weapon) const;
  bool HasRangedProjectile(const ItemEquipData* weapon) const;
  Engine::TemplateRef GetDefaultProjectile() const;
  int GetAttackDamage(const Destructible* target) const;
  float GetAttackRange() const;
  float GetTargetAttackRange(const Interactable* target) const;
  bool IsAttackTargetInRange(const Interactable* target) const;
  float GetAttackSpeedMultiplier() const;
  // Uses the live speed and not the held one: at speed 0 the quotient is infinite and the cooldown
  // is never ready.
  float GetAttackCooldown() const { return attack_cooldown / GetAttackSpeedMultiplier(); }
  float GetAttackWindup() const;
  float GetAttackWindout() const;
  glm::vec3 GetProjectileSpawnPos() const;
  bool IsDead() const;
  void Kill();
  Character* GetCharacter() const;
  float GetAttackTimer() const { return attack_timer; }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Routine StrikeRun(Engine::Handle<Destructible> target);
  void DoAttackStrike(Destructible* target);
  /// The speed multiplier for timing, holding its last non-zero value through a pause.
  float TimingMultiplier() const;

  Engine::Handle<Character> character;
  Engine::Handle<Selectable> select;
  Engine::Handle<Destructible> destruct;
  Engine::RoutineId attack_routine = 0;
  // Counts up from 0 after a hit or a cancelled strike, and sits at -10 when a strike begins.
  float attack_timer = 0;
  bool is_attacking = false;
  // Mutable because the const timing queries update it.
  mutable float last_speed = 1;
};

}  // namespace Vessaro
