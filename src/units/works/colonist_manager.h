#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "units/works/work_book.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Colonist;
class Interactable;
class ItemData;
class WorkBasic;

/// Gives the colonists their automatic jobs twice a second, takes them away again from the idle,
/// the unable, the exhausted and the crowding, and keeps the book of who works where.
class ColonistManager : public Engine::Component {
 public:
  static inline Engine::Handle<ColonistManager> instance;
  static ColonistManager* Get();

  static void Describe(Engine::Schema<ColonistManager>& schema);

  /// The positions of the targets and colonists, taken when a pass of work assignment begins:
  /// while one lives, the pass's many searches read them, and choose as the plain searches do.
  class SearchPass {
   public:
    SearchPass();
    ~SearchPass();
    SearchPass(const SearchPass&) = delete;
    SearchPass& operator=(const SearchPass&) = delete;

   private:
    struct Indexes;
    std::unique_ptr<Indexes> indexes;
  };

  void RegisterColonist(Colonist* colonist);
  /// Also takes the colonist out of the work book, so a destroyed worker holds no place.
  void UnregisterColonist(Colonist* colonist);
  void OnStartWork(Colonist* colonist, WorkBasic* work);
  void OnStopWork(Colonist* colonist);
  void AssignColonist(Colonist* colonist, Interactable* target);
  void UnassignColonist(Colonist* colonist);
  void StartWork(Colonist* colonist, WorkBasic* work, Interactable* target);
  Colonist* FindBestColonist(WorkBasic* work, Interactable* target);
  std::vector<glm::vec3> GetPioneerFlagPositions() const;
  std::vector<glm::vec3> GetBasePositions() const;
  int CountWorkingOn(const Interactable* target) const;
  std::vector<Colonist*> GetWorkingOn(const Interactable* target) const;
  bool IsAssigned(const Colonist* colonist) const;
  int CountIdles() const;
  Colonist* GetIdle(int index) const;
  Colonist* GetNextIdle();
  int CountGathering(const ItemData* item) const;
  int CountProducing(const ItemData* item) const;
  float GetAverageAttribute(AttributeType type) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate(float frame_time) override;

 private:
  auto Book() { return WorkBook(working_colonists, assigned_colonists); }
  auto Book() const { return WorkBook(working_colonists, assigned_colonists); }
  void SlowUpdate();
  void AssignWorks();
  void ReleaseWorks();

  struct Registration {
    Colonist* colonist;
    std::function<void()> leave;
  };

  std::vector<Registration> registered_colonists;
  WorkingUnits<Colonist> working_colonists;
  AssignedUnits<Colonist> assigned_colonists;
  std::int32_t idle_index = 0;
  float update_timer = 0;
};

}  // namespace Vessaro
