#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/ai.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
namespace Actors {
class AnimalController;
class LookAt;
class Weapon;
class WeaponManager;
}  // namespace Actors
}  // namespace Engine

namespace Vessaro {

struct DefaultDivisionAIStates;
class SoldierAgent;
class Team;
enum class Commands;

/// What a battle weapon does: the blow or shot it deals, how far it reaches, how often it can be
/// used, and the clip its use plays on the shared skeleton.
class BattleWeapon : public Engine::Component {
 public:
  float damage = 10;
  /// Seconds between two uses.
  float cooldown = 1.5f;
  /// How far a shot or a throw reaches; melee weapons strike at arm's length.
  float range = 0;
  /// The animator's trigger and state of a use: "strike", "stab", "shoot" or "throw".
  std::string clip = "strike";
  /// The clip reported on the attack layer while the weapon is used, for the rules that react to
  /// a motion (a horse stabbed by a spear rears).
  std::string modeClip;
  /// Seconds into the use when the blow lands or the missile leaves.
  float hitTime = 0.45f;
  /// Seconds the whole use takes.
  float useTime = 0.9f;
  /// What a missile weapon looses.
  Engine::TemplateRef projectile;
  /// Metres a second of the missile.
  float projectileSpeed = 28;

  static void Describe(Engine::Schema<BattleWeapon>& schema);

  bool IsMissile() const { return range > 0; }
};

/// An arrow or javelin in flight: it flies an arc to where its mark was going to be and hurts
/// whatever of the other side stands there when it lands; then it sticks in the ground a while.
class BattleProjectile : public Engine::Component {
 public:
  static constexpr float HitRadius = 0.9f;
  static constexpr float StickSeconds = 3;

  static void Describe(Engine::Schema<BattleProjectile>& schema);

  void Launch(const glm::vec3& from, const glm::vec3& to, float speed, float damage,
              Engine::SceneObject* shooter, Engine::Component* dealer,
              Engine::Actors::AnimalController* mark);
  bool Flying() const { return flying_; }

 protected:
  void OnUpdate(float frame_time) override;

 private:
  void Land();

  glm::vec3 from_{0}, to_{0};
  float duration_ = 1, clock_ = 0, damage_ = 0;
  bool flying_ = false;
  Engine::Handle<Engine::SceneObject> shooter_;
  Engine::Handle<Engine::Component> dealer_;
  Engine::Handle<Engine::Actors::AnimalController> mark_;
};

/// A fighter's fighting: it draws the weapon that fits the distance, re-arms when the quiver runs
/// dry, and strikes or looses at whoever is within reach; its brain's tasks call it each update.
/// It also keeps the fighter's timers for choosing a mark.
class FighterCombat : public Engine::Component, public Engine::Registered<FighterCombat> {
 public:
  static constexpr std::string_view AttackLayer = "Modes (Full Body)";
  /// Closer than this, an archer puts the bow away for a blade.
  static constexpr float CloseQuarters = 3.5f;
  /// How far a blow reaches when it lands, on foot and from the saddle.
  static constexpr float FootReach = 2.6f;
  static constexpr float RiderReach = 3.6f;
  /// Seconds between two choices of a mark while charging.
  static constexpr float RetargetSeconds = 1.0f;

  static void Describe(Engine::Schema<FighterCombat>& schema);

  /// Draws, re-arms and uses the weapon on an enemy within reach.
  void Fight(Engine::Actors::AIBrain& brain, float frame_time);
  /// Whether a missile weapon with ammunition is at hand.
  bool HasMissile() const;
  /// The reach of the missile weapon at hand, 0 without one.
  float MissileRange() const;
  bool Attacking() const { return using_ > 0; }
  Engine::Actors::AnimalController* Animal() const { return animal_.Get(); }
  int Strikes() const { return strikes_; }
  int Shots() const { return shots_; }

  /// Counts down the fighter's retarget timer; true when it is time to choose a mark again.
  bool Retarget(float frame_time);
  /// The nearest living fighter of a side that this one fights, searched over the whole field.
  Engine::Actors::AnimalController* NearestEnemyOnField() const;

  /// Counters over every fighter, for the measurements.
  static int TotalStrikes();
  static int TotalShots();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  /// The first holstered missile weapon with ammunition left and the first holstered blade.
  struct Choice {
    Engine::Actors::Weapon* missile = nullptr;
    Engine::Actors::Weapon* blade = nullptr;
  };
  Choice Choose() const;
  void Draw(Engine::Actors::Weapon* weapon);
  void Use(BattleWeapon& weapon, Engine::SceneObject& mark);
  void Land(BattleWeapon& weapon);
  void FaceTowards(const glm::vec3& point);

  Engine::Handle<Engine::Actors::AnimalController> animal_;
  Engine::Handle<Engine::Actors::WeaponManager> weapons_;
  Engine::Handle<Engine::Animator> animator_;
  Engine::Handle<Engine::Actors::LookAt> look_;
  Engine::Handle<Engine::SceneObject> mark_;
  Engine::Handle<BattleWeapon> using_weapon_;
  float cooldown_ = 0;
  float using_ = 0;
  float hit_at_ = -1;
  float retarget_ = 0;
  int strikes_ = 0;
  int shots_ = 0;
};

/// Plays the fighter's and its horse's motion on the shared skeleton: standing, walking, running,
/// riding and falling follow the controller; strikes and shots are played by `FighterCombat`.
class FighterAnimation : public Engine::Component {
 public:
  /// Metres a second above which the figure runs rather than walks.
  float runSpeed = 3.2f;

  static void Describe(Engine::Schema<FighterAnimation>& schema);

  Engine::Animator* Animator() const;

 protected:
  void OnCreate() override;
  void OnLateUpdate(float frame_time) override;

 private:
  Engine::Handle<Engine::Actors::AnimalController> animal_;
  Engine::Handle<Engine::Animator> animator_;
  int shown_ = -1;
};

/// Keeps the fighters of a battle from standing inside one another: each frame, those that
/// overlap are pushed apart, half each.
class BattleCrowd : public Engine::Component {
 public:
  float footRadius = 0.38f;
  float horseRadius = 0.8f;

  static void Describe(Engine::Schema<BattleCrowd>& schema);

  /// One pass over every fighter of the field.
  static void Separate(float footRadius, float horseRadius);

 protected:
  void OnLateUpdate(float frame_time) override;
};

/// Where the player's orders point: the spot to go to and the enemy to attack, taken from the
/// hero's aim. Without an aim given, the side's leader's facing is used: the point lies ahead of
/// it, and the focused enemy is the living enemy nearest that point.
class BattleOrders {
 public:
  static constexpr float PointAhead = 12;

  static void SetAim(Team& team, const glm::vec3& point, Engine::SceneObject* enemy);
  static void ClearAim();
  static glm::vec3 Point(Team& team);
  static Engine::SceneObject* FocusedEnemy(Team& team);
};

/// The fighters' brain states, one default per division: each branches on its division's
/// command (hold, attack the focused enemy, go to the point, follow the leader, charge), and all
/// of them fight back at whoever comes within reach.
class FighterBrains {
 public:
  static const DefaultDivisionAIStates& States();
  /// Shares the states with every agent, unless the shared list is already filled.
  static void Install();
};

}  // namespace Vessaro
