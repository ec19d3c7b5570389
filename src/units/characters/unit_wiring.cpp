/*
 * Connects the save spawners and the WorldLinks table to characters, destructibles and towers, so
 * world code can reach them without including their headers. Each entry looks up the component it
 * needs at the moment of the call. An object without that component gets false or no effect, so
 * callers need not test for it first. The lambdas stored in the table capture nothing and stay
 * valid after WireUnits returns.
 */
#include "units/characters/unit_wiring.h"

#include "core/game/save_file_spawners.h"
#include "core/save/save_records.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/combat/destructible.h"
#include "units/combat/tower_attack.h"
#include "world/interaction/interactable.h"
#include "world/objects/world_links.h"

namespace Vessaro {

void WireUnits() {
  // A null result tells the spawner that no character could be made from the record.
  SaveFileSpawners::Set<SaveCharacterData>([](std::string_view uid, SaveCharacterData& record) {
    Character* made = Character::Spawn(std::string(uid), record);
    return made ? &made->object() : nullptr;
  });

  WorldLinks& links = WorldLinks::Get();
  links.has_destructible = [](Engine::SceneObject& object) {
    return object.GetComponent<Destructible>() != nullptr;
  };
  links.kill_destructible = [](Engine::SceneObject& object, bool construct) {
    if (Destructible* hit_points = object.GetComponent<Destructible>()) hit_points->Kill(construct);
  };
  links.enable_destructible = [](Engine::SceneObject& object, bool enabled) {
    if (Destructible* hit_points = object.GetComponent<Destructible>()) {
      hit_points->SetEnabled(enabled);
    }
  };
  // The handler is dropped when the object has no Destructible, so such an object never reports a
  // death through this link.
  links.subscribe_death = [](Engine::SceneObject& object, std::function<void()> on_death) {
    if (Destructible* hit_points = object.GetComponent<Destructible>()) {
      hit_points->onDeath.Subscribe(std::move(on_death));
    }
  };
  links.is_enemy = [](Engine::SceneObject& object) {
    const Destructible* hit_points = object.GetComponent<Destructible>();
    return hit_points && hit_points->target_team == AttackTeam::Enemy;
  };
  links.show_attack_range = [](Engine::SceneObject& object, bool show) {
    if (TowerAttack* tower = object.GetComponent<TowerAttack>()) tower->ShowAttackRange(show);
  };
  links.taken_slots = [](const Interactable& target, const Engine::SceneObject* except) {
    std::vector<int> slots;
    // The asking unit is left out so that its own slot does not count as taken. With characters in
    // slots 0, 2 and 5 and the one in slot 2 passed as except, the result holds 0 and 5.
    Character::ForEachTargeting(&target, [&](Character& character) {
      if (&character.object() != except) slots.push_back(character.GetTargetPosIndex());
    });
    return slots;
  };
  links.count_targeting = [](const Interactable& target) {
    return Character::CountTargetingTarget(&target);
  };
  links.set_temp_bonus = [](Engine::SceneObject& unit, BonusType type, float value, float hours) {
    if (Character* character = unit.GetComponent<Character>()) {
      character->SetTempBonusEffect(type, value, hours);
    }
  };
  links.move_to_target = [](Engine::SceneObject& unit, Interactable& target) {
    if (Character* character = unit.GetComponent<Character>()) {
      // Orders already held are cancelled before the new walk is given, so the walk is not mixed
      // with them.
      character->CancelOrders();
      character->MoveToTarget(&target, false);
    }
  };
}

}  // namespace Vessaro
