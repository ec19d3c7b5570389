#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Colonist;
class Interactable;
class Soldier;

/// The shared shape of a kind of automatic job, for the unit type that does it (a colonist or a
/// soldier): its id, its precedence and its search radius, and the loaded kinds sorted by
/// precedence.
template <typename Unit, typename Root>
class WorkKind : public Engine::Asset {
 public:
  std::string id;
  std::int32_t priority = 0;
  float range = 100;

  virtual void StartWork(Unit& unit) { (void)unit; }
  virtual void StopWork(Unit& unit) { (void)unit; }
  virtual void UpdateWork(Unit& unit) { (void)unit; }
  virtual bool CanDoWork(Unit& unit, Interactable* target) {
    (void)unit;
    (void)target;
    return true;
  }
  virtual Interactable* FindBestTarget(const glm::vec3& position) {
    (void)position;
    return nullptr;
  }
  int GetPriority() const { return priority; }

  static inline std::vector<Root*> list;
  static void Load(std::string_view folder);
  static Root* Get(std::string_view id);
  static std::vector<Root*>& GetAll() { return list; }
  template <typename T>
  static T* Get() {
    for (Root* work : list) {
      if (T* match = dynamic_cast<T*>(work)) return match;
    }
    return nullptr;
  }
};

/// An automatic job kind of colonists.
class WorkBasic : public WorkKind<Colonist, WorkBasic> {
 public:
  static void Describe(Engine::Schema<WorkBasic>& schema);
};

/// An automatic job kind of soldiers.
class SoldierWorkBasic : public WorkKind<Soldier, SoldierWorkBasic> {
 public:
  static void Describe(Engine::Schema<SoldierWorkBasic>& schema);
};

}  // namespace Vessaro
