/*
 * Declares the tower component: template settings above, and below them the cooldown timer and
 * handles to sibling components and the range ring.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "units/combat/destructible.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Construction;
class Selectable;

/// Turns a completed building into a tower that shoots at the nearest object of one side.
class TowerAttack : public Engine::Component {
 public:
  // The side to shoot at, not the side the tower fights for.
  AttackTeam attack_team = AttackTeam::Neutral;
  int attack_damage = 10;
  float attack_range = 20;
  // Counted in game time, so at double game speed a cooldown of 2 passes in one real second.
  float attack_cooldown = 2;
  // Optional; without it shots start 2 units above the object's position.
  Engine::Handle<Engine::SceneObject> shoot_root;
  Engine::TemplateRef projectile_template;

  static void Describe(Engine::Schema<TowerAttack>& schema);

  void ShowAttackRange(bool show);
  void ShootNearestEnemy();
  void Shoot(Destructible* target);
  int GetAttackDamage() const;
  glm::vec3 GetShootPos() const;
  Engine::SceneObject* GetRangeRing() const { return select_fx.Get(); }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  bool IsCompleted() const;

  Engine::Handle<Selectable> select;
  float timer = 0;
  Engine::Handle<Engine::SceneObject> select_fx;
  Engine::Handle<Construction> construction;
};

}  // namespace Vessaro
