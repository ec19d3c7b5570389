/*
 * Declares the jobs a unit can carry out, as subclasses of ActionBasic that receive the character
 * and its target as arguments. Character drives them in order: CanDoAction has to agree before
 * StartAction runs, it is asked again on each live, unpaused frame before UpdateAction, and
 * Character::StopAction passes the end of the run on to StopAction. The current target and the
 * progress of a run are kept on Character. An action is reached by type through ActionBasic::Get,
 * or by walking a target's own list, where the first one that agrees is taken.
 */
#pragma once

#include <string>

#include "core/save/attribute_type.h"
#include "units/actions/action_basic.h"

namespace Vessaro {

// Used here through pointers alone, so the forward declaration is enough.
class GroupData;

/// Strikes the target until it dies, then gathers what it left behind.
class ActionAttack : public ActionBasic {
 public:
  GroupData* weapon = nullptr;
  GroupData* loot_gather = nullptr;

  static void Describe(Engine::Schema<ActionAttack>& schema);

  // Character has already made this its current action, set action_target and zeroed
  // action_progress, so an order given from here replaces a run that is fully set up.
  void StartAction(Character& character, Interactable* target) override;
  // Character has cleared current_action and action_target before this call, so the old target
  // must be read from the parameter. Orders given from here survive, because nothing is reset
  // afterwards.
  void StopAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  // Asked before the walk, again at the start and then before each update. A false answer in
  // mid-run makes Character stop both the action and the walk, so the conditions must hold for the
  // whole run. The target may be null, since ExecuteOrder asks before it tests for one.
  bool CanDoAction(Character& character, Interactable* target) override;

  void FindNextTarget(Character& character);
  void AttackTarget(Character& character, Interactable* target);
};

/// Opens the barracks' recruiting screen.
class ActionBarrack : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionBarrack>& schema);
  // With no UpdateAction or StopAction override, this class leaves whatever follows the start to
  // ActionBasic's versions.
  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Raises a building site.
class ActionBuild : public ActionBasic {
 public:
  std::string build_anim = "build";
  GroupData* build_tool = nullptr;

  static void Describe(Engine::Schema<ActionBuild>& schema);

  void StartAction(Character& character, Interactable* target) override;
  void StopAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Opens a trading post's screen.
class ActionExchange : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionExchange>& schema);
  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Works a workshop, carrying its output away when it piles up.
class ActionFactory : public ActionBasic {
 public:
  std::string work_anim = "work";

  static void Describe(Engine::Schema<ActionFactory>& schema);

  void StartAction(Character& character, Interactable* target) override;
  void StopAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;

  void FindReturnTarget(Character& character, Interactable* target);
};

/// Harvests a resource node, carries the load to storage and comes back to the next node.
class ActionGather : public ActionBasic {
 public:
  float storage_dist = 200;
  float next_dist = 20;

  static void Describe(Engine::Schema<ActionGather>& schema);

  void StartAction(Character& character, Interactable* target) override;
  void StopAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  // Reached through Character::RunActionTrigger, which forwards the trigger only while this is the
  // current action, together with the current action_target.
  void TriggerAction(Character& character, Interactable* target,
                     const std::string& trigger) override;
  // A target's action list is tried in order, so agreeing too readily here hides the actions
  // listed after this one.
  bool CanDoAction(Character& character, Interactable* target) override;

  bool FindReturnTarget(Character& character, Interactable* target);
};

/// Walks to the target.
class ActionMove : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionMove>& schema);
  void StartAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Opens a shop's screen.
class ActionShop : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionShop>& schema);
  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Rests where the character stands, restoring needs.
class ActionSleep : public ActionBasic {
 public:
  // These values belong to one sleep asset. Character::IsSleeping accepts only the asset that
  // ActionBasic::Get returns, so a second one with other values can run without the character
  // counting as asleep.
  float health_increase = 0;
  float energy_increase = 0;
  float happy_increase = 0;
  std::string anim;

  static void Describe(Engine::Schema<ActionSleep>& schema);

  void StartAction(Character& character, Interactable* target) override;
  void StopAction(Character& character, Interactable* target) override;
  void UpdateAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Unloads the character's cargo into a storage.
class ActionStore : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionStore>& schema);
  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Picks up a world item and carries it to storage.
class ActionTake : public ActionBasic {
 public:
  ActionBasic* action_return = nullptr;

  static void Describe(Engine::Schema<ActionTake>& schema);

  void StartAction(Character& character, Interactable* target) override;
  void StopAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;

  void FindReturnTarget(Character& character);
  void FindNextTarget(Character& character);
};

/// Opens the technology shop's screen.
class ActionTech : public ActionBasic {
 public:
  static void Describe(Engine::Schema<ActionTech>& schema);
  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

/// Eats, drinks or takes a remedy from the colony stock.
class ActionUse : public ActionBasic {
 public:
  GroupData* item_group = nullptr;
  AttributeType item_attribute = AttributeType::None;
  std::string anim;

  static void Describe(Engine::Schema<ActionUse>& schema);

  void StartAction(Character& character, Interactable* target) override;
  bool CanDoAction(Character& character, Interactable* target) override;
};

}  // namespace Vessaro
