/*
 * Turns what a unit does into parameter changes on its animator. OnCreate and OnFirstFrame find
 * the components and subscribe to clip events, death and attacks; from then on OnUpdate keeps the
 * playback speed and the walking flag current. One-shot clips go through PlayAnim, while Animate
 * and StopAnimate share custom_anim so that a held pose can be switched off later without its
 * caller naming it.
 */
#include "units/movement/character_anim.h"

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/combat/character_attack.h"
#include "units/equipment/character_equip.h"

namespace Vessaro {

void CharacterAnim::Describe(Engine::Schema<CharacterAnim>& schema) {
  schema.Field("move_anim", &CharacterAnim::move_anim)
      .Field("attack_anim", &CharacterAnim::attack_anim)
      .Field("death_anim", &CharacterAnim::death_anim);
}

void CharacterAnim::OnCreate() {
  character = object().GetComponentInParent<Character>();
  animator = object().GetComponent<Engine::Animator>();
  if (Engine::Animator* controller = animator.Get()) {
    // Keeps the animator's initial speed as the base that OnUpdate scales: a base of 1.5 with a
    // multiplier of 2 plays at 3.
    speed = controller->speed;
    // Clip events reach the running action through the character.
    controller->onEvent.Subscribe(this, [this](const std::string& id) { TriggerEvent(id); });
  }
}

void CharacterAnim::OnFirstFrame() {
  Character* unit = character.Get();
  if (!unit) return;
  unit->onDeath.Subscribe(this, [this] { OnDeath(); });
  if (CharacterAttack* attack = unit->GetAttack()) {
    attack->onAttack.Subscribe(this, [this](Destructible* target) { OnAttack(target); });
  }
}

void CharacterAnim::OnUpdate(float) {
  const TheGame* game = TheGame::Get();
  const bool paused = game && game->IsPaused();
  Character* unit = character.Get();
  const float multiplier =
      (game ? game->speed_multiplier : 1) *
      (1 + (unit ? unit->GetBonusValue(BonusType::MoveSpeed, nullptr, nullptr) : 0));
  if (Engine::Animator* controller = animator.Get()) {
    // The speed is sent only when the pause state or the multiplier changes. Leaving a pause
    // counts as a change, so the 0 sent on entering it is replaced by the full speed.
    if (paused != was_paused || multiplier != prev_speed) {
      controller->SetSpeed(paused ? 0 : multiplier * speed);
    }
    SetFlagOf(move_flag, *controller, move_anim, unit && unit->IsReallyMoving());
  }
  was_paused = paused;
  prev_speed = multiplier;
}

void CharacterAnim::PlayAnim(const std::string& id) {
  if (Engine::Animator* controller = animator.Get(); controller && !id.empty()) {
    controller->SetTrigger(id);
  }
}

void CharacterAnim::Animate(const std::string& id, bool active) {
  Engine::Animator* controller = animator.Get();
  if (!controller || id.empty()) return;
  // The held parameter is switched off first, so going from one custom animation to another does
  // not leave both set.
  if (!custom_anim.empty()) controller->SetBool(custom_anim, false);
  if (active) custom_anim = id;
  controller->SetBool(id, active);
}

void CharacterAnim::StopAnimate() {
  Engine::Animator* controller = animator.Get();
  if (controller && !custom_anim.empty()) controller->SetBool(custom_anim, false);
  custom_anim.clear();
}

void CharacterAnim::SetFlag(const std::string& name, bool value) {
  if (Engine::Animator* controller = animator.Get(); controller && !name.empty()) {
    // All names passed here share one cached slot, so alternating between two names looks the
    // index up at each switch. The walking flag has its own slot and is not disturbed.
    SetFlagOf(set_flag, *controller, name, value);
  }
}

void CharacterAnim::SetFlagOf(Flag& flag, Engine::Animator& controller, const std::string& name,
                              bool value) {
  if (flag.controller != &controller || flag.player != controller.PlayerId() || flag.name != name) {
    flag.index = controller.ParameterIndex(name);
    flag.controller = &controller;
    flag.player = controller.PlayerId();
    flag.name = name;
  }
  controller.SetBool(flag.index, value);
}

void CharacterAnim::OnAttack(Destructible*) {
  Character* unit = character.Get();
  CharacterAttack* attack = unit ? unit->GetAttack() : nullptr;
  if (attack) {
    // A weapon with its own attack animation takes precedence; bare hands, another kind of object
    // or an empty name fall through to attack_anim.
    if (auto* weapon = dynamic_cast<EquipWeapon*>(attack->GetWeaponObject());
        weapon && !weapon->AttackAnim().empty()) {
      PlayAnim(weapon->AttackAnim());
      return;
    }
  }
  PlayAnim(attack_anim);
}

void CharacterAnim::OnDeath() { PlayAnim(death_anim); }

void CharacterAnim::SetEvent(const std::string& id, std::function<void()> callback) {
  if (id.empty()) return;
  // One callback is kept per id, and a later one replaces the earlier.
  trigger_list[id] = std::move(callback);
}

void CharacterAnim::TriggerEvent(const std::string& id) {
  if (auto found = trigger_list.find(id); found != trigger_list.end() && found->second) {
    found->second();
  }
  // Raised for every id, with or without a callback, and after the callback has run.
  onTrigger.Raise(id);
}

Character* CharacterAnim::GetCharacter() const { return character.Get(); }
Engine::Animator* CharacterAnim::GetAnimator() const { return animator.Get(); }

}  // namespace Vessaro
