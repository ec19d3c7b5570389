/*
 * Carries a unit's strike from the order to the hit. AttackStrike starts the StrikeRun routine,
 * which makes the unit wait, lets the wind-up pass, has DoAttackStrike shoot or hit, and frees the
 * unit after the wind-out. Damage, range, timing and projectile are worked out from GetBestWeapon
 * at each call, so equipment changed during the wind-up decides the hit. The routine shares
 * attack_timer and is_attacking with CancelAttack, which has to reset both when it stops the
 * routine halfway.
 */
#include "units/combat/character_attack.h"

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/combat/destructible.h"
#include "units/combat/projectile.h"
#include "units/equipment/character_equip.h"
#include "world/interaction/interactable.h"
#include "world/selection/selectable.h"

namespace Vessaro {

void CharacterAttack::Describe(Engine::Schema<CharacterAttack>& schema) {
  schema.Field("attack_type", &CharacterAttack::attack_type)
      .Field("attack_damage", &CharacterAttack::attack_damage)
      .Field("attack_range", &CharacterAttack::attack_range)
      .Field("attack_cooldown", &CharacterAttack::attack_cooldown)
      .Field("attack_windup", &CharacterAttack::attack_windup)
      .Field("attack_windout", &CharacterAttack::attack_windout)
      .Field("default_projectile", &CharacterAttack::default_projectile);
}

void CharacterAttack::OnCreate() {
  character = object().GetComponent<Character>();
  select = object().GetComponent<Selectable>();
  destruct = object().GetComponent<Destructible>();
}

// The cooldown count stands still while the game is paused, the unit is dead or the unit is
// waiting.
void CharacterAttack::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  const Character* unit = character.Get();
  if ((game && game->IsPaused()) || IsDead() || (unit && unit->IsWaiting())) return;
  attack_timer += (game ? game->speed_multiplier : 1) * frame_time;
}

bool CharacterAttack::CanAttack(const Destructible* target) const {
  if (!target || target->target_team == AttackTeam::CantBeAttacked || target->IsDead()) {
    return false;
  }
  // Groups are compared by pointer, and null counts as a value: two enemies without a group are
  // not of different groups and leave each other alone, while a band member and a groupless enemy
  // may fight.
  const bool other_group = target->target_group != GetTeamGroup();
  if (target->target_team == GetAttackGroup()) {
    // Rival bands of enemies fight each other, a band and a lone hostile creature too: the same
    // test an enemy's lookout makes, so that what it notices it may also attack.
    return target->target_team == AttackTeam::Enemy && other_group;
  }
  // Across teams, only a shared group prevents the attack; a target without a group may always be
  // attacked here.
  return !target->target_group || other_group;
}

// A unit without a Destructible reports CantBeAttacked. CanAttack has already refused targets of
// that team, so such a unit never matches its target's team.
AttackTeam CharacterAttack::GetAttackGroup() const {
  const Destructible* own = destruct.Get();
  return own ? own->target_team : AttackTeam::CantBeAttacked;
}

GroupData* CharacterAttack::GetTeamGroup() const {
  const Destructible* own = destruct.Get();
  return own ? own->target_group : nullptr;
}

// Striking.

float CharacterAttack::GetAttackSpeedMultiplier() const {
  const TheGame* game = TheGame::Get();
  const Character* unit = character.Get();
  const float bonus = unit ? unit->GetBonusValue(BonusType::AttackSpeed, nullptr, nullptr) : 0;
  return (1 + bonus) * (game ? game->speed_multiplier : 1);
}

// Divides the wind-up and wind-out, so the result must never be 0. last_speed starts at 1, which
// also covers a strike begun before any speed was seen.
float CharacterAttack::TimingMultiplier() const {
  // A wind-up begun at speed 0 would never end: the last speed that ran stands in.
  const float multiplier = GetAttackSpeedMultiplier();
  if (multiplier > 0.001f) last_speed = multiplier;
  return last_speed;
}

float CharacterAttack::GetAttackWindup() const {
  const EquipItem* model = GetWeaponObject();
  // The weapon model's own timing wins if it is above 0.001, otherwise the unit's applies. The
  // default 0.7 seconds at a multiplier of 2 lasts 0.35 seconds.
  const float seconds = model && model->Windup() > 0.001f ? model->Windup() : attack_windup;
  return seconds / TimingMultiplier();
}

float CharacterAttack::GetAttackWindout() const {
  const EquipItem* model = GetWeaponObject();
  const float seconds = model && model->Windout() > 0.001f ? model->Windout() : attack_windout;
  return seconds / TimingMultiplier();
}

void CharacterAttack::AttackStrike(Destructible* target) {
  Character* unit = character.Get();
  if ((unit && unit->IsWaiting()) || attack_type == AttackType::None) return;
  // Far below any usual cooldown, so IsCooldownReady stays false until the hit sets the timer to
  // 0.
  attack_timer = -10;
  // A run still under way is stopped first, so that two routines never share the timer and the
  // flag.
  if (attack_routine) StopRoutine(attack_routine);
  attack_routine = StartRoutine(StrikeRun(Engine::Handle<Destructible>(target)));
}

// The target is held by handle because it may vanish during the wind-up; DoAttackStrike then gets
// null and does nothing, while the wind-out still runs and frees the unit. The wind-up length is
// fixed when the wait begins.
Engine::Routine CharacterAttack::StrikeRun(Engine::Handle<Destructible> target) {
  Character* unit = character.Get();
  if (unit) unit->Wait();
  is_attacking = true;
  onAttack.Raise(target.Get());
  if (unit && target) unit->FaceToward(target->object().transform().position());
  co_await Engine::WaitSeconds{GetAttackWindup()};
  DoAttackStrike(target.Get());
  // The cooldown is counted from the hit, not from the order or the end of the wind-out.
  attack_timer = 0;
  co_await Engine::WaitSeconds{GetAttackWindout()};
  // The unit is looked up again, since the pointer taken before the waits may no longer be valid.
  if (Character* still = character.Get()) still->StopWait();
  is_attacking = false;
  attack_routine = 0;
}

void CharacterAttack::DoAttackStrike(Destructible* target) {
  if (!target) return;
  Character* unit = character.Get();
  const bool ranged = attack_type == AttackType::Ranged || HasRangedWeapon();
  ItemProjData* ammo = GetRangedProjectile(GetBestWeapon());
  const Engine::TemplateRef fallback = GetDefaultProjectile();
  // A ranged unit with neither ammunition nor a default projectile falls through to the melee
  // branch and needs the target in reach.
  if (ranged && (ammo || fallback)) {
    int damage = GetAttackDamage(target);
    // Only equipped ammunition adds its bonus and is used up, one piece per shot; the default
    // projectile costs nothing.
    if (ammo) damage += ammo->damage_bonus;
    const Engine::TemplateRef& source = ammo ? ammo->projectile_template : fallback;
    Projectile::Launch(source, GetProjectileSpawnPos(), *target, select.Get(), unit, damage);
    CharacterEquip* gear = unit ? unit->GetEquip() : nullptr;
    if (ammo && gear) gear->EquipData().AddItem(ammo->id, -1);
    return;
  }
  // Reach is tested again at the moment of the hit, so a target that stepped away during the
  // wind-up takes no damage. onAttackHit comes after the damage, so listeners may find the target
  // already dead.
  if (IsAttackTargetInRange(target->GetInteractable())) {
    target->TakeDamage(unit, GetAttackDamage(target));
    onAttackHit.Raise(target);
  }
}

// Does the clean-up that the stopped routine will not reach. The timer restarts at 0, so a
// cancelled strike still costs a full cooldown.
void CharacterAttack::CancelAttack() {
  if (!is_attacking) return;
  is_attacking = false;
  attack_timer = 0;
  if (Character* unit = character.Get()) {
    unit->StopWait();
    unit->StopMove();
  }
  if (attack_routine) StopRoutine(attack_routine);
  attack_routine = 0;
}

// Also true between strikes, as long as the current action is an attack; IsAttacking covers the
// strike alone.
bool CharacterAttack::IsFighting() const {
  const Character* unit = character.Get();
  return is_attacking || (unit && dynamic_cast<ActionAttack*>(unit->GetCurrentAction()));
}

// Weapons.

ItemEquipData* CharacterAttack::GetBestWeapon() const {
  const Character* unit = character.Get();
  const CharacterEquip* gear = unit ? unit->GetEquip() : nullptr;
  if (!gear) return nullptr;
  ItemEquipData* best = nullptr;
  int best_damage = 0;
  for (ItemEquipData* item : gear->GetItems()) {
    if (!item || !item->IsWeapon()) continue;
    if (item->IsRanged() && !HasRangedProjectile(item)) continue;
    if (item->attack_damage > best_damage) {
      best = item;
      best_damage = item->attack_damage;
    }
  }
  return best;
}

EquipItem* CharacterAttack::GetWeaponObject() const {
  const ItemEquipData* weapon = GetBestWeapon();
  const Character* unit = character.Get();
  const CharacterEquip* gear = unit ? unit->GetEquip() : nullptr;
  if (!weapon || !gear) return nullptr;
  // The slot may hold a model that is not a weapon; the cast turns that into null, and the unit's
  // own timing is used.
  EquipItem* model = gear->GetEquipItemObject(weapon->equip_slot);
  return dynamic_cast<EquipWeapon*>(model) ? model : nullptr;
}

bool CharacterAttack::HasRangedWeapon() const {
  const ItemEquipData* weapon = GetBestWeapon();
  return weapon && weapon->IsRanged();
}

ItemProjData* CharacterAttack::GetRangedProjectile(const ItemEquipData* weapon) const {
  const Character* unit = character.Get();
  const CharacterEquip* gear = unit ? unit->GetEquip() : nullptr;
  if (!weapon || !weapon->IsRanged() || !gear) return nullptr;
  // Ammunition is itself an equipped item, found under the weapon's projectile_group.
  const ItemEquipData* equipped = gear->GetEquippedItem(weapon->projectile_group);
  return equipped ? ItemProjData::Get(equipped->id) : nullptr;
}

bool CharacterAttack::HasRangedProjectile(const ItemEquipData* weapon) const {
  return GetRangedProjectile(weapon) || (weapon && weapon->projectile_default);
}

// With a weapon in hand only that weapon's default counts, even if it is empty; the unit's own
// default serves unarmed units.
Engine::TemplateRef CharacterAttack::GetDefaultProjectile() const {
  if (const ItemEquipData* weapon = GetBestWeapon()) return weapon->projectile_default;
  return default_projectile;
}

int CharacterAttack::GetAttackDamage(const Destructible* target) const {
  const ItemEquipData* weapon = GetBestWeapon();
  const int base = weapon ? weapon->attack_damage : attack_damage;
  const Character* unit = character.Get();
  Interactable* aim = target ? target->GetInteractable() : nullptr;
  const float pct = unit ? unit->GetBonusValue(BonusType::AttackPercent, aim, nullptr) : 0;
  const float val = unit ? unit->GetBonusValue(BonusType::AttackValue, aim, nullptr) : 0;
  // The two parts are rounded separately, and the flat bonus is not scaled: base 10 with 20
  // percent and a flat 3 gives 12 + 3 = 15.
  return Engine::Math::RoundToInt(val) + Engine::Math::RoundToInt(base * (1 + pct));
}

float CharacterAttack::GetAttackRange() const {
  const ItemEquipData* weapon = GetBestWeapon();
  return weapon ? weapon->attack_range : attack_range;
}

float CharacterAttack::GetTargetAttackRange(const Interactable* target) const {
  return GetAttackRange() + (target ? target->use_range : 0);
}

bool CharacterAttack::IsAttackTargetInRange(const Interactable* target) const {
  if (!target) return false;
  const float distance =
      glm::distance(target->object().transform().position(), object().transform().position());
  // The target's use_range widens the reach: 1.2 plus 2 hits below 3.2, with exactly 3.2 already
  // too far. Height counts in the distance too.
  return distance < GetAttackRange() + target->use_range;
}

glm::vec3 CharacterAttack::GetProjectileSpawnPos() const {
  const ItemEquipData* weapon = GetBestWeapon();
  const Character* unit = character.Get();
  const CharacterEquip* gear = unit ? unit->GetEquip() : nullptr;
  if (weapon && gear) {
    if (EquipAttach* point = gear->GetEquipAttachment(weapon->equip_slot)) {
      return point->object().transform().position();
    }
  }
  // Without an attachment point the shot starts one unit above the unit's origin.
  return object().transform().position() + glm::vec3(0, 1, 0);
}

bool CharacterAttack::IsDead() const {
  const Character* unit = character.Get();
  return unit && unit->IsDead();
}

void CharacterAttack::Kill() {
  if (Selectable* selectable = select.Get()) selectable->Kill(0, false);
}

Character* CharacterAttack::GetCharacter() const { return character.Get(); }

}  // namespace Vessaro
