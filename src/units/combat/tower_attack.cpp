/*
 * Makes a finished building shoot at the nearest object of a chosen side. Updates gather game time
 * until the cooldown has passed, then ShootNearestEnemy picks the target and Shoot launches a
 * projectile with the damage that research allows. A range ring is made along with the tower and
 * stays hidden until ShowAttackRange turns it on.
 */
#include "units/combat/tower_attack.h"

#include <algorithm>
#include <cmath>

#include "core/definitions/the_data.h"
#include "core/game/the_game.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene_object.h"
#include "units/combat/projectile.h"
#include "world/buildings/construction.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro {

void TowerAttack::Describe(Engine::Schema<TowerAttack>& schema) {
  schema.Field("attack_team", &TowerAttack::attack_team)
      .Field("attack_damage", &TowerAttack::attack_damage)
      .Field("attack_range", &TowerAttack::attack_range)
      .Field("attack_cooldown", &TowerAttack::attack_cooldown)
      .Field("shoot_root", &TowerAttack::shoot_root)
      .Field("projectile_template", &TowerAttack::projectile_template);
}

void TowerAttack::OnCreate() {
  select = object().GetComponent<Selectable>();
  construction = object().GetComponent<Construction>();
  const AssetData* assets = AssetData::Get();
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  if (!assets || !assets->tower_attack_fx || !content) return;
  if (Engine::SceneObject* ring = content->Instantiate(assets->tower_attack_fx, object())) {
    ring->transform().SetLocalPosition(glm::vec3(0));
    // The ring is sized once, here; a later change of attack_range alters the target search but
    // not the ring.
    ring->transform().SetLocalScale(glm::vec3(attack_range));
    ring->SetActive(false);
    select_fx = ring;
  }
}

void TowerAttack::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  timer += (game ? game->speed_multiplier : 1) * frame_time;
  if (timer > attack_cooldown && IsCompleted()) {
    // The cooldown starts again even when no target is found, so an idle tower searches once per
    // cooldown and not every frame. Time spent under construction counts too, so a tower may shoot
    // on its first update after completion.
    timer = 0;
    ShootNearestEnemy();
  }
}

bool TowerAttack::IsCompleted() const {
  const Construction* building = construction.Get();
  return building && building->IsCompleted();
}

void TowerAttack::ShowAttackRange(bool show) {
  // Without the ring asset there is nothing to show.
  if (Engine::SceneObject* ring = select_fx.Get()) ring->SetActive(show);
}

void TowerAttack::ShootNearestEnemy() {
  const Destructible* own = object().GetComponent<Destructible>();
  Shoot(Destructible::GetNearest(attack_team, own, object().transform().position(), attack_range));
}

void TowerAttack::Shoot(Destructible* target) {
  if (!target || !projectile_template) return;
  Projectile::Launch(projectile_template, GetShootPos(), *target, select.Get(), nullptr,
                     GetAttackDamage());
}

// The percent bonus scales the base damage before the flat one is added: a base of 10 with bonuses
// of 0.2 and 3 gives 12 + 3 = 15. Without a research manager both bonuses are 0.
int TowerAttack::GetAttackDamage() const {
  const TechManager* research = TechManager::Get();
  const Selectable* self = select.Get();
  const float a = research ? research->GetTechBonus(BonusType::AttackPercent, self) : 0;
  const float v = research ? research->GetTechBonus(BonusType::AttackValue, self) : 0;
  return Engine::Math::RoundToInt((1 + a) * attack_damage + v);
}

glm::vec3 TowerAttack::GetShootPos() const {
  if (const Engine::SceneObject* root = shoot_root.Get()) return root->transform().position();
  return object().transform().position() + glm::vec3(0, 2, 0);
}

}  // namespace Vessaro
