#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/battle/formation.h"
#include "campaign/battle/team.h"
#include "engine/actors/ai.h"
#include "engine/actors/animal.h"
#include "engine/actors/weapons.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
template <typename T>
class Schema;
class Collider;
class Camera;
namespace Actors {
class AnimalController;
class WeaponManager;
struct ActorState;
}  // namespace Actors
}  // namespace Engine

namespace Vessaro {

class SoldierAgent;
class BannerIcon;
class FighterCombat;

/// A fighter's brain in battle: it knows its agent, and while its division listens and holds a
/// working formation, targets and destinations go to the formation instead of the legs.
class SoldierBrain : public Engine::Actors::AIBrain {
 public:
  static void Describe(Engine::Schema<SoldierBrain>& schema);

  SoldierAgent* SDAgent() const { return sdAgent.Get(); }
  void SetSDAgent(SoldierAgent* agent) { sdAgent = agent; }
  /// The fighter's fighting, found on first use.
  FighterCombat* Combat() const;

  void SetTarget(Engine::SceneObject* target, bool move = true) override;
  void SetDestination(const glm::vec3& destination, bool move = true) override;

 protected:
  void OnCreate() override;

 private:
  Engine::Handle<SoldierAgent> sdAgent;
  mutable Engine::Handle<FighterCombat> combat_;
};

/// A fighter's legs in battle: they keep the nearest living enemy, refreshed every second, and
/// leave the chase of a moving target to a working formation.
class SoldierMovement : public Engine::Actors::AIMovement {
 public:
  static constexpr float SearchRadius = 20.0f;
  /// Seconds between two searches, the first made on enabling.
  static constexpr float SearchSeconds = 1.0f;

  static void Describe(Engine::Schema<SoldierMovement>& schema);

  Engine::Actors::AnimalController* NearestAliveEnemy() const { return nearest_.Get(); }
  Engine::SceneObject* LastEnemyTarget() const { return lastEnemy_.Get(); }
  void SetLastEnemyTarget(Engine::SceneObject* enemy) { lastEnemy_ = enemy; }
  std::vector<Engine::Handle<Engine::Collider>>& EnemyColliders() { return colliders_; }
  void ClearEnemies();
  /// The nearest living enemy within `SearchRadius`, on its side's enemy layers; the fighters
  /// within the radius fill `EnemyColliders`. With none there, the last one found stays. Where
  /// the fighters stand is gathered for all searches every few frames.
  void UpdateNearestAliveEnemy();
  /// The nearest living enemy of `agent`'s side anywhere on the field from `here`, not on `own`'s
  /// hierarchy, by the places the searches above share.
  static Engine::Actors::AnimalController* NearestEnemyOnField(const SoldierAgent& agent,
                                                               const glm::vec3& here,
                                                               const Engine::SceneObject* own);
  /// Makes the next search gather where the fighters stand again at once.
  static void ForgetPlaces();

 protected:
  void OnEnable() override;
  void OnUpdate(float frame_time) override;
  bool MayChaseTarget() const override;

 private:
  SoldierAgent* Agent() const;
  float search_in_ = SearchSeconds;
  mutable Engine::Handle<SoldierBrain> brain_;
  Engine::Handle<Engine::Actors::AnimalController> nearest_;
  Engine::Handle<Engine::SceneObject> lastEnemy_;
  std::vector<Engine::Handle<Engine::Collider>> colliders_;
};

/// The default brain state of each division, by index.
struct DefaultDivisionAIStates {
  std::vector<std::shared_ptr<Engine::Actors::AIState>> defaultDivisionAIStates;
};

/// Ties a fighter to its side, division and formation, gives it its side's layers, keeps its
/// alive, leader and listening flags, and carries the player's orders on the player's character.
class SoldierAgent : public Engine::Component {
 public:
  /// The enabled humanoid agents.
  static std::vector<Engine::Handle<SoldierAgent>>& SoldierAgents();
  /// The default brain state of each division, shared by all agents.
  static std::vector<std::shared_ptr<Engine::Actors::AIState>>& DefaultDivisionAIStates();

  bool isHumanoid = true;
  int morale = 100;
  std::shared_ptr<Engine::Actors::AIState> DefaultAIState;
  std::shared_ptr<const Vessaro::DefaultDivisionAIStates> defaultAIStates;
  TeamEnum teamEnum = TeamEnum::Default;
  Divisions divisionEnum = Divisions::Infantry;

  SoldierAgent();
  static void Describe(Engine::Schema<SoldierAgent>& schema);

  Team& GetTeam() const { return *team_; }
  void ChangeTeam(Team* team);
  int DivisionIndex() const { return division_; }
  void ChangeDivision(int division);
  void SetTeam(Team& team, int division);
  void SetDivision(Divisions division) { ChangeDivision(static_cast<int>(division)); }
  /// Joins its side and division and takes its side's layers.
  void SetTeam();
  Division& GetDivision() const { return team_->GetDivision(division_); }

  bool IsInitialized() const { return isInitialized; }
  /// Alive while the flag stands and its controller is not in the death state.
  bool IsAlive() const;
  void SetIsAlive(bool alive);
  bool IsLeader() const { return isLeader; }
  void SetIsLeader(bool leader);
  bool IsListening() const { return isListening; }
  void SetIsListening(bool listening);
  /// For authored fighters: leads its side once enabled.
  void PresetLeader(bool leader) { isLeader = leader; }

  Engine::Actors::AIBrain* Brain() const { return brain_.Get(); }
  SoldierBrain* BattleBrain() const;
  Engine::Actors::AnimalController* Animal() const { return animal_.Get(); }
  /// The collider of the fighter's body, on its animal controller's object; found on first use.
  Engine::Collider* Body() const;
  Engine::Actors::WeaponManager* WeaponManager() const { return weaponManager_.Get(); }
  BannerIcon* GetBannerIcon() const { return bannerIcon_.Get(); }
  Engine::Actors::ActorState* DeathState() const;

  Engine::Transform* t() const;
  std::string Name() const;
  bool IsPlayer() const;

  void ClearAIValues();
  void OnCommandChanged(Commands command);
  void AgentRotate(const glm::vec3& destination);
  void SetDeath();
  void CheckSetDivisionsWeapon(Engine::SceneObject* weapon);
  void CheckSetCavalryHorseArcher();
  void CheckSetInfantryArcher();
  bool CheckHasRangedWeaponAndAmmo() const;
  static bool AreEnemies(const Engine::SceneObject* a, const Engine::SceneObject* b);
  bool IsSoldierEnemy(const SoldierAgent* other) const;
  /// The agent of a fighter: on the object itself first, then up its parents, then below.
  static SoldierAgent* Find(const Engine::SceneObject* object);

  // The player's orders, on the player's own character.
  void SetCommand(int commandValue);
  void SetCommand(Commands command);
  void SetFormation(int formationTypeValue);
  void SetFormation(FormationType formationType);
  void SpreadOutOrClose(bool spread);
  void SetSingleDivisionListening(int division);
  void SetSingleDivisionListening(Divisions division);
  void SetAllDivisionsListening();
  void SetCommandUI(const std::string& str);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LeaveAll();
  void ApplyLayers();

  Team* team_ = nullptr;
  int division_ = 0;
  bool isInitialized = false;
  bool isAlive = true;
  bool isLeader = false;
  bool isListening = true;
  Engine::Handle<Engine::Actors::AIBrain> brain_;
  Engine::Handle<Engine::Actors::AnimalController> animal_;
  mutable Engine::Handle<Engine::Collider> body_;
  Engine::Handle<Engine::Actors::WeaponManager> weaponManager_;
  Engine::Handle<BannerIcon> bannerIcon_;
  int deathStateId_ = -1;
  std::vector<std::function<void()>> unlisten_;
};

/// The marker above a fighter of the player's side that shows whether its division listens.
class BannerIcon : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> listenCircle;
  Engine::Handle<Engine::Camera> cam;

  static void Describe(Engine::Schema<BannerIcon>& schema);

  void SetListening(bool listening);
  bool Listening() const { return listening_; }
  void SetActive(bool active);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  bool listening_ = true;
};

/// Which agent a decision tests: the brain's own, or that of the brain's current target.
enum class CheckAgent { Self = 0, Target = 1, None = 2 };

/// Decides on the tested agent's division holding a command.
class CheckCommand : public Engine::Actors::Decision {
 public:
  int check = 0;
  Commands command = Commands::Stop;
  bool Decide(Engine::Actors::AIBrain& brain, int index) override;
};

/// Decides on the tested agent's division index.
class CheckDivision : public Engine::Actors::Decision {
 public:
  int check = 0;
  Divisions division = Divisions::Infantry;
  bool Decide(Engine::Actors::AIBrain& brain, int index) override;
};

/// Decides on the tested agent's side being this very side; no agent counts as no side.
class CheckTeam : public Engine::Actors::Decision {
 public:
  int check = 0;
  Team* team = nullptr;
  bool Decide(Engine::Actors::AIBrain& brain, int index) override;
};

/// Whether an enemy is within a melee strike of the brain's fighter: its target when it has
/// arrived beside one of another side, else its nearest living enemy when the two close within
/// reach over the weapon's look-ahead. `head` is the enemy's head, when one is returned that way.
Engine::SceneObject* GetAttackTarget(Engine::Actors::AIBrain& brain,
                                     Engine::Actors::WeaponManager* weapons,
                                     Engine::SceneObject*& head);

/// The agent a decision tests: 0 the brain's own, 1 its target's, otherwise none.
SoldierAgent* CheckedAgent(Engine::Actors::AIBrain& brain, int check);

}  // namespace Vessaro
