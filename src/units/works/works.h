#pragma once

#include "units/works/work_basic.h"

namespace Vessaro {

class ActionAttack;
class ActionBuild;
class ActionGather;
class ActionTake;

/// Raises the nearest building site that nobody works on.
class WorkBuild : public WorkBasic {
 public:
  ActionBuild* action_build = nullptr;

  static void Describe(Engine::Schema<WorkBuild>& schema);

  void StartWork(Colonist& colonist) override;
  bool CanDoWork(Colonist& colonist, Interactable* target) override;
  Interactable* FindBestTarget(const glm::vec3& position) override;
};

/// Works the nearest workshop that can take another worker.
class WorkFactory : public WorkBasic {
 public:
  static void Describe(Engine::Schema<WorkFactory>& schema);

  void StartWork(Colonist& colonist) override;
  bool CanDoWork(Colonist& colonist, Interactable* target) override;
  Interactable* FindBestTarget(const glm::vec3& position) override;
};

/// Fights the nearest enemy anywhere near the colony.
class WorkFight : public WorkBasic {
 public:
  ActionAttack* action_attack = nullptr;

  static void Describe(Engine::Schema<WorkFight>& schema);

  void StartWork(Colonist& colonist) override;
  bool CanDoWork(Colonist& colonist, Interactable* target) override;
  Interactable* FindBestTarget(const glm::vec3& position) override;
};

/// Harvests in the nearest harvest zone, else at the nearest resource node.
class WorkHarvest : public WorkBasic {
 public:
  ActionGather* action_gather = nullptr;
  ActionAttack* action_attack = nullptr;
  ActionTake* action_take = nullptr;

  static void Describe(Engine::Schema<WorkHarvest>& schema);

  void StartWork(Colonist& colonist) override;
  bool CanDoWork(Colonist& colonist, Interactable* target) override;
  Interactable* FindBestTarget(const glm::vec3& position) override;
};

/// The soldiers' fight: as the colonists'.
class SoldierWorkFight : public SoldierWorkBasic {
 public:
  ActionAttack* action_attack = nullptr;

  static void Describe(Engine::Schema<SoldierWorkFight>& schema);

  void StartWork(Soldier& soldier) override;
  bool CanDoWork(Soldier& soldier, Interactable* target) override;
  Interactable* FindBestTarget(const glm::vec3& position) override;
};

}  // namespace Vessaro
