#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/definitions/unit_data.h"
#include "core/save/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "units/characters/character_order.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ActionBasic;
class CharacterAnim;
class CharacterAttack;
class CharacterEquip;
class CharacterPathfind;
class Colonist;
class CraftData;
class Destructible;
class Interactable;
class Inventory;
class Selectable;
class Soldier;
class SpawnData;
class SpawnGroupData;
class UniqueID;
struct SaveCharacterData;

/// Every unit that walks: its walk to a point or to a standing slot of a target, its turning, its
/// ground and obstacle probes, its queue of orders, the action it runs, its timed bonuses and the
/// sum of every bonus that applies to it, and the registry of all live characters.
class Character : public Engine::Component {
 public:
  float move_speed = 10;
  float rotate_speed = 250;
  float front_detect_dist = 0.5f;
  float ground_detect_dist = 0.1f;
  std::uint32_t ground_layer = 512;  // layer mask, layer 9 alone

  Engine::Event<> onStartAction;
  Engine::Event<> onStopAction;
  Engine::Event<> onDeath;

  // A unit ordered about before it was ever active, or after its destruction hook, may still be
  // in the book of aims: it leaves it for good here.
  ~Character() override { Unbook(); }

  static void Describe(Engine::Schema<Character>& schema);

  // Orders.
  void Order(ActionBasic* action, Interactable* target, bool automatic);
  void ExecuteOrder(ActionBasic* action, Interactable* target, bool automatic);
  void OrderNext(ActionBasic* action, Interactable* target, bool automatic);
  void OrderInterupt(ActionBasic* action, Interactable* target, bool automatic);
  void OrderMoveTo(const glm::vec3& pos);
  void OrderMoveToNext(const glm::vec3& pos);
  void CancelOrders();
  void CancelAutoOrders();
  int CountQueuedOrders() const { return static_cast<int>(action_queue.size()); }
  void ExecuteNextOrder();
  void AttackTarget(Interactable* target);

  // Walking and acting.
  void MoveTo(const glm::vec3& pos);
  void MoveToTarget(Interactable* target, bool automatic);
  void InteractTarget(Interactable* target, bool automatic);
  ActionBasic* GetPriorityAction(Interactable* target);
  void StartAction(ActionBasic* action, Interactable* target, bool automatic);
  void StopAction();
  void StopMove();
  void Stop();
  void RunActionTrigger(const std::string& trigger);
  void OnTriggerAnim(const std::string& id) { RunActionTrigger(id); }
  void SetActionProgress(float value) { action_progress = value; }
  void AddActionProgress(float value) { action_progress += value; }
  float GetActionProgress() const { return action_progress; }
  void FaceToward(const glm::vec3& pos);
  void SetFacing(const glm::vec3& dir) { facing = dir; }
  void Wait() { is_waiting = true; }
  void StopWait() { is_waiting = false; }
  /// Stops walking and waits `duration` game-speed-scaled seconds of real time, then calls back.
  /// Ignored while a wait runs, so that callback never runs.
  void WaitFor(float duration, std::function<void()> callback);
  void PlayAnim(const std::string& id);
  void Animate(const std::string& id, bool active);
  void StopAnimate();
  void ShowTool(GroupData* group);
  void HideTool(GroupData* group);
  void HideTools();

  // Bonuses.
  void SetTempBonusEffect(BonusType type, float value, float duration);
  void RemoveTempBonusEffect(BonusType type) { bonus_effects.erase(type); }
  float GetTempBonusEffectValue(BonusType type) const;
  float GetTempBonusEffectDuration(BonusType type) const;
  float GetBonusValue(BonusType type, Interactable* target, CraftData* itarget) const;
  float GetBonusMult(BonusType type, Interactable* target, CraftData* itarget) const {
    return 1 + GetBonusValue(type, target, itarget);
  }

  // Queries.
  bool IsIdle() const { return !current_action && !is_moving; }
  bool IsMoving() const { return is_moving; }
  bool IsReallyMoving() const;
  bool IsWaiting() const { return is_waiting; }
  bool IsDead() const { return is_dead; }
  /// The ground probe: a downward ray of `ground_detect_dist` + 1 from one unit above the feet
  /// against the ground layers, the unit's own colliders not counting. No rule of the walk reads
  /// it, so it is cast when asked rather than every frame.
  bool IsGrounded() const;
  /// The obstacle probe: a ray of `front_detect_dist` along the facing from one unit above the
  /// feet, against the ground layers. The walk casts it only where its arrival check reaches it.
  bool IsFronted() const;
  bool IsActive() const;
  bool IsAutoAction() const { return current_action && action_auto; }
  bool IsSleeping() const;
  bool IsFighting() const;
  bool IsCustomAnim() const;
  bool IsAttackMode() const;
  bool HasSelectTarget() const;
  bool HasReachedTarget() const;
  bool IsAttackTargetInRange() const;
  glm::vec3 GetMoveTargetPos() const;
  Interactable* GetTarget() const;
  bool IsTargetUnreachable() const;
  ActionBasic* GetAction() const { return current_action ? current_action : next_action; }
  Interactable* GetActionTarget() const;
  ActionBasic* GetCurrentAction() const { return current_action; }
  Interactable* GetCurrentActionTarget() const;
  glm::vec3 GetLastTargetPos() const { return last_target_pos; }
  int GetTargetPosIndex() const { return action_target_pos; }
  glm::vec3 GetMove() const { return moving; }
  glm::vec3 GetFacing() const { return facing; }
  const std::list<CharacterOrder>& GetQueue() const { return action_queue; }

  Selectable* GetSelectable() const;
  Destructible* GetDestructible() const;
  Colonist* GetColonist() const { return colonist_part; }
  Soldier* GetSoldier() const { return soldier_part; }
  Inventory* GetInventory() const;
  CharacterEquip* GetEquip() const;
  CharacterAttack* GetAttack() const;
  CharacterPathfind* GetPathfind() const;
  CharacterAnim* GetAnim() const;
  std::string UID() const;
  SaveCharacterData& SData() const;

  void Kill();
  /// The death of the unit; safe to run twice (Kill raises it directly and through the hit
  /// points' death).
  void OnDeath();

  static Engine::InstanceList<Character>& GetAll() { return character_list; }
  static Character* Get(std::string_view uid);
  static Character* GetNearest(const glm::vec3& pos, float range, const Character* avoid);
  static std::vector<Character*> GetAllTargeting(const Interactable* target);
  static int CountTargetingTarget(const Interactable* target);
  /// Calls `visit` with each listed character whose target is `target`, in no set order.
  template <typename Visit>
  static void ForEachTargeting(const Interactable* target, Visit&& visit);
  static int CountInteractTarget(const Selectable* select);
  static Character* Spawn(const std::string& uid, const SaveCharacterData& record);
  static Character* Create(SpawnData* spawn, const glm::vec3& pos, const glm::quat& rot);
  static Character* Create(SpawnGroupData* group, const glm::vec3& pos, const glm::quat& rot);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate(float frame_time) override;

 private:
  void UpdateMovement(float frame_time);
  void UpdateTurning(float frame_time);
  void UpdateArrival();
  void UpdateBonuses(float frame_time);
  void SlowUpdate();
  float SpeedFactor() const;
  Engine::Routine WaitRun(float seconds, std::function<void()> callback);
  glm::vec3 OrderPoint(Interactable* target) const;

  Engine::Handle<Selectable> select;
  Engine::Handle<Destructible> destruct;
  Engine::Handle<UniqueID> uid;
  // Siblings on the same object, which die with it.
  Colonist* colonist_part = nullptr;
  Soldier* soldier_part = nullptr;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<CharacterAttack> attack;
  Engine::Handle<CharacterEquip> equip;
  Engine::Handle<CharacterPathfind> pathfind;
  Engine::Handle<CharacterAnim> anim;

  bool is_moving = false;
  glm::vec3 moving{0};
  glm::vec3 facing{0, 0, 1};
  glm::vec3 move_target{0};
  Engine::Handle<Interactable> move_action_target;
  int action_target_pos = 0;
  bool move_action_auto = false;
  ActionBasic* current_action = nullptr;
  ActionBasic* next_action = nullptr;
  Engine::Handle<Interactable> action_target;
  glm::vec3 last_target_pos{0};
  float action_progress = 0;
  bool action_auto = false;
  // The last answers of the two probes.
  mutable bool is_grounded = false;
  mutable bool is_fronted = false;
  bool is_waiting = false;
  bool is_dead = false;
  // The facing and rotation with which the unit last came to rest facing its way.
  bool turned = false;
  glm::vec3 turned_facing{0};
  glm::quat turned_rotation{1, 0, 0, 0};
  float update_timer = 0;
  std::list<CharacterOrder> action_queue;
  std::map<BonusType, BonusEffectData> bonus_effects;
  bool listed = false;
  mutable RecordCache<SaveCharacterData> record_cache;
  /// The targets under which the book of who aims at what holds this character: what its two
  /// target handles held when last set.
  std::array<const Interactable*, 2> booked_{};
  /// Files the character under its targets as they are now; called after each change of them.
  void Rebook();
  /// Takes the character out of the book.
  void Unbook();
  void File(const std::array<const Interactable*, 2>& now);
  static std::vector<Character*>* Booked(const Interactable* target);

  static inline Engine::InstanceList<Character> character_list;
};

template <typename Visit>
void Character::ForEachTargeting(const Interactable* target, Visit&& visit) {
  if (!target) {
    for (Character* character : character_list.All()) {
      if (character->GetTarget() == nullptr) visit(*character);
    }
    return;
  }
  // The book may hold a character under a target its handle no longer reaches, or one that left
  // the list: each is asked again, as the walk over every character would.
  const std::vector<Character*>* booked = Booked(target);
  if (!booked) return;
  for (Character* character : *booked) {
    if (character->listed && character->GetTarget() == target) visit(*character);
  }
}

}  // namespace Vessaro
