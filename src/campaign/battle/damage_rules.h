#pragma once

#include <string>
#include <string_view>

#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/widgets/geometry.h"

namespace Engine {
template <typename T>
class Schema;
class Rigidbody;
}  // namespace Engine

namespace Vessaro {

class Team;

/// A battle weapon's hit volume: it spares its owner's side when asked to, and with `OnlyMove`
/// it counts only while its owner moves at least `SpeedThreshold`.
class BattleDamageDealer : public Engine::Actors::DamageDealer {
 public:
  bool dontHitAlly = true;
  bool OnlyMove = false;
  float SpeedThreshold = 0;

  static void Describe(Engine::Schema<BattleDamageDealer>& schema);

  Team* OwnerTeam() const { return ownerTeam; }
  Engine::Rigidbody* OwnerRB() const { return ownerRB.Get(); }

 protected:
  bool AcceptHit(const Engine::Collider& other) const override;
  void OnOwnerSet(Engine::SceneObject* owner) override;

 private:
  Team* ownerTeam = nullptr;
  Engine::Handle<Engine::Rigidbody> ownerRB;
};

/// A fighter's receiver in battle: a hit grows with the speed at which attacker and victim meet,
/// a horse stabbed by a spear rears and neighs, and the hit is told on the battle screen's feeds.
class BattleDamageReceiver : public Engine::Actors::DamageReceiver {
 public:
  static constexpr std::string_view str_SpearStabAttack = "H_Spear_Attack_Stab";
  static constexpr std::string_view str_HorseNeigh = "Neigh";
  static constexpr std::string_view str_SpearAttackLayer = "Modes (Full Body)";

  static void Describe(Engine::Schema<BattleDamageReceiver>& schema);

  Engine::Actors::AnimalController* Animal() const { return animal.Get(); }

  float GetSpeedDifference(Engine::SceneObject* Damager, float& damage) const;
  void MountNeigh(Engine::SceneObject* Damager, const Engine::Actors::Stat& stat);
  void SetUIList(Engine::SceneObject* Damager, float damage, float speedDifference,
                 const Engine::Actors::Stat& stat, const Engine::Actors::DamageDealer* damager);
  void AllyEnemyBeKilledUI(Engine::SceneObject* Damager, const Engine::Actors::Stat& stat,
                           const Engine::Actors::DamageDealer* damager);
  void PlayerKillDamageUI(Engine::SceneObject* Damager, float damage,
                          const Engine::Actors::Stat& stat, float speedDifference);
  void PlayerHurtUI(float damage, float speedDifference);
  static void SpeedDifferenceUI(float speedDifference, int fontSize, const Engine::Colour& color);

 protected:
  void OnCreate() override;
  void ModifyDamage(Engine::Actors::Hit& hit, float& value) override;
  void AfterDamage(const Engine::Actors::Hit& hit, float value,
                   Engine::Actors::Stat& stat) override;

 private:
  Engine::Routine AnimationRestore(Engine::Handle<Engine::Actors::AnimalController> mount,
                                   Engine::Handle<Engine::SceneObject> Damager, bool input);
  std::string VictimName() const;

  Engine::Handle<Engine::Actors::AnimalController> animal;
  float speedDifference_ = 0;
};

/// A battle horse: what it does and kills while the hero rides it goes to the hero's feed.
class BattleMount : public Engine::Actors::Mount {
 public:
  static void Describe(Engine::Schema<BattleMount>& schema);

  void DamgeUI(float damage);
  void KillUI(Engine::SceneObject* killed);
};

}  // namespace Vessaro
