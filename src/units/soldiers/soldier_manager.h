#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "units/works/work_book.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Construction;
class Interactable;
class ItemData;
class Selectable;
class Soldier;
class SoldierWorkBasic;

/// Keeps the colony's soldiers: gives them their automatic work around the barracks twice a
/// second, keeps the book of who works where, counts them by kind, pays their daily upkeep in
/// coin, food and grain, and sends them off with the army and back.
class SoldierManager : public Engine::Component {
 public:
  /// The save's custom int holding the last day whose upkeep was handled, so that a reload or a
  /// return from battle never charges the same day twice.
  static constexpr std::string_view kUpkeepDayKey = "soldier_upkeep_day";

  static inline Engine::Handle<SoldierManager> instance;
  static SoldierManager* Get();

  static void Describe(Engine::Schema<SoldierManager>& schema);

  // Registry and the work book.
  void RegisterSoldier(Soldier* soldier);
  /// Also takes the soldier out of the work book. `debit` takes its unit from the army stock;
  /// a scene's teardown and a soldier that left with the army take nothing.
  void UnregisterSoldier(Soldier* soldier, bool debit = true);
  bool IsRegistered(const Soldier* soldier) const;
  void OnStartWork(Soldier* soldier, SoldierWorkBasic* work);
  void OnStopWork(Soldier* soldier);
  void AssignSoldier(Soldier* soldier, Interactable* target);
  void UnassignSoldier(Soldier* soldier);
  bool IsAssigned(const Soldier* soldier) const;
  int CountWorkingOn(const Interactable* target) const;
  std::vector<Soldier*> GetWorkingOn(const Interactable* target) const;
  void StartWork(Soldier* soldier, SoldierWorkBasic* work, Interactable* target);
  Soldier* FindBestSoldier(SoldierWorkBasic* work, Interactable* target) const;
  std::vector<glm::vec3> GetBasePositions() const;

  // Counting and upkeep.
  void RefeshSoldierNumber();
  /// Entry 0 is every soldier (item "soldier"), then one entry per kind.
  const std::vector<ItemSet>& GetDifferentSoldierNum() const { return different_soldier_number; }
  int AllSoldierCost() const;
  void PaySoldierCost(int cost);
  int GetUpkeepDay() const { return day; }

  // Idle soldiers.
  int CountIdles() const;
  Soldier* GetIdle(int index) const;
  Soldier* GetNextIdle();

  // The army.
  /// Takes every soldier away with the army: each leaves the save at once and dies in the
  /// colony on its next unpaused frame, without taking its unit from the army stock.
  void DestroyAllSoldier();
  /// The army's return: adds the units to the army stock and creates the soldiers at the spawn.
  void CreateAllSoldier(ItemData* soldier_item, int soldier_num);
  glm::vec3 GetSpawnPos() const;
  glm::quat GetSpawnRot() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate(float frame_time) override;

 private:
  auto Book() { return WorkBook(working_soldiers, assigned_soldiers); }
  auto Book() const { return WorkBook(working_soldiers, assigned_soldiers); }
  void SlowUpdate();
  void AssignWorks();
  void ReleaseWorks();
  void HandleUpkeep();

  std::vector<Soldier*> registered_soldiers;
  WorkingUnits<Soldier> working_soldiers;
  AssignedUnits<Soldier> assigned_soldiers;
  std::vector<ItemSet> different_soldier_number;
  std::int32_t idle_index = 0;
  float update_timer = 0;
  std::int32_t day = 1;
};

/// A building that houses soldiers: once finished it raises the soldier cap by its
/// `soldier_population`.
class BarrackHouse : public Engine::Component {
 public:
  std::int32_t soldier_population = 1;

  static void Describe(Engine::Schema<BarrackHouse>& schema);

  bool IsCompleted() const;
  Selectable* GetSelectable() const;
  Construction* GetConstruction() const;

  static int CountMaxSoldierPopulation();
  static Engine::InstanceList<BarrackHouse>& GetAll() { return barrack_house_list; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<Construction> construct;
  bool listed = false;

  static inline Engine::InstanceList<BarrackHouse> barrack_house_list;
};

}  // namespace Vessaro
