/*
 * Declares three scene components for units that act by themselves: one that fights, one that
 * persists in the save, and one that only strolls. Each keeps handles to a Character and a
 * Selectable and is driven by the engine through its protected overrides, with OnCreate and
 * OnUpdate common to all three. The fighter's state and its timer can be read from outside but not
 * assigned; requests go through public methods such as AttackTarget and ChangeState. The fighter
 * and the persistent unit also keep one static list per class, which GetAll hands out.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "world/objects/vessaro_object.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
}  // namespace Engine

namespace Vessaro {

// These types appear below only behind pointers, references and handles, so a declaration is
// enough. VessaroObject is a base class and must be complete, so its header is included.
class Character;
class CraftGroupData;
class Destructible;
class GroupData;
class Interactable;
class NPCData;
class Selectable;
class UniqueID;
struct SaveNPCData;

// The numbers are explicit and leave gaps, so a new state can take a free one such as 3 without
// shifting the others. Scoping matters too: in a plain enum, Wander would hide the class of that
// name further down.
enum class EnemyState { Wander = 0, Alerted = 2, Attack = 5, MoveTo = 10, Dead = 20 };
enum class EnemyBehavior { None = 0, Defensive = 10, Aggressive = 20 };
enum class WanderBehavior { None = 0, WanderNear = 10, WanderFar = 20 };

/// A hostile creature or raider: it wanders around its start, notices targets by range and view
/// cone, turns toward them, attacks, gives up beyond its leash, and answers hits and death.
class Enemy : public Engine::Component {
 public:
  WanderBehavior wander = WanderBehavior::WanderNear;
  EnemyBehavior behavior = EnemyBehavior::Aggressive;
  // The two speeds are equal until one of them is set.
  float walk_speed = 10;
  float run_speed = 10;
  float wander_range = 20;
  float wander_interval = 10;
  float detect_range = 20;
  float detect_angle = 360;
  float detect_360_range = 2;
  float follow_range = 100;
  float reaction_time = 0.5f;

  // The events carry no arguments, so a handler that must know which enemy raised one has to
  // remember it when subscribing.
  Engine::Event<> onAttack;
  Engine::Event<> onDamaged;
  Engine::Event<> onDeath;

  static void Describe(Engine::Schema<Enemy>& schema);

  void AttackTarget(Interactable* target);
  void MoveToTarget(const glm::vec3& pos, bool run);
  void ChangeState(EnemyState next);
  void StopAction();
  void ReactToThreat();
  void DetectThreat(float range);

  void OnAttack(Destructible* target);
  void OnDamaged();
  void OnDamagedBy(Selectable* attacker);
  void OnDeath();

  EnemyState GetState() const { return state; }
  float GetStateTimer() const { return state_timer; }
  Interactable* GetAttackTarget() const;
  // Returns a copy, so a caller cannot move the start point through it.
  glm::vec3 GetStartPos() const { return start_pos; }
  bool IsMoving() const;
  bool IsRunning() const;
  bool HasAttackBehavior() const;
  bool IsDead() const;
  std::string GetUID() const;
  Selectable* GetSelectable() const;
  Character* GetCharacter() const;

  // Hands out the shared list itself, not a copy: a change made through this reference reaches
  // every other user of the list.
  static Engine::InstanceList<Enemy>& GetAll() { return enemies_list; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void SlowUpdate();
  glm::vec3 PickWanderTarget() const;

  EnemyState state = EnemyState::Wander;
  Engine::Handle<Selectable> select;
  Engine::Handle<Character> character;
  Engine::Handle<Destructible> destruct;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Interactable> attack_target;
  glm::vec3 wander_target{0};
  glm::vec3 start_pos{0};
  bool is_running = false;
  float state_timer = 0;
  bool force_action = false;
  float update_timer = 0;
  bool listed = false;

  // With inline, the header can define the list and the program still has a single one, however
  // many sources include it.
  static inline Engine::InstanceList<Enemy> enemies_list;
};

/// Another persistent figure of a definition, neither colonist nor soldier: a traveller, a
/// trader. It keeps its walk and action in the save and resumes them after a load.
class NPC : public VessaroObject {
 public:
  NPCData* data = nullptr;

  static void Describe(Engine::Schema<NPC>& schema);

  // A literal nullptr as the first of three arguments is ambiguous between this overload and the
  // one for CraftGroupData; pass a typed pointer.
  static NPC* Create(NPCData* data, const glm::vec3& pos, const glm::quat& rot);
  static NPC* Create(NPCData* data, const glm::vec3& pos);
  static NPC* Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot);
  static NPC* Spawn(std::string_view uid, const SaveNPCData& record);
  static NPC* Get(const NPCData* data);
  static std::vector<NPC*> GetAllGroup(const GroupData* group);
  static Engine::InstanceList<NPC>& GetAll() { return npc_list; }

  std::string UID() const;
  // Gives a mutable reference even from a const NPC, so const on the object does not protect the
  // record.
  SaveNPCData& SData() const;
  Selectable* GetSelectable() const;
  Character* GetCharacter() const;
  VessaroData* GetData() const override;

  void AfterLoad() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<Character> character;
  Engine::Handle<UniqueID> uid;
  float update_timer = 0;
  bool listed = false;

  static inline Engine::InstanceList<NPC> npc_list;
};

/// Lets a character stroll at random around its start point, at the game's speed, without ever
/// fighting: grazing animals, idle townsfolk.
class Wander : public Engine::Component {
 public:
  float wander_range = 10;
  float wander_interval = 10;

  static void Describe(Engine::Schema<Wander>& schema);

  bool IsMoving() const;
  bool IsDead() const;
  void OnDeath();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Handle<Character> character;
  Engine::Handle<Selectable> selectable;
  Engine::Handle<Destructible> destruct;
  Engine::Handle<Engine::Animator> animator;
  // Separate from the members of the same name in Enemy: an object with both components would hold
  // two independent start points and targets.
  glm::vec3 start_pos{0};
  glm::vec3 wander_target{0};
  float state_timer = 0;
};

}  // namespace Vessaro
