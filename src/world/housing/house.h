#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "world/objects/nearest.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Construction;
class Selectable;

/// Housing: the sum over finished houses, plus research, is the colony's population cap.
class House : public Engine::Component {
 public:
  std::int32_t population = 1;

  static void Describe(Engine::Schema<House>& schema);

  /// True without a building, else once the building is completed.
  bool IsCompleted() const;
  Selectable* GetSelectable() const;
  Construction* GetConstruction() const;

  static std::int32_t CountMaxPopulation();
  static Engine::InstanceList<House>& GetAll() { return house_list; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<Construction> construct;
  bool had_construction = false;
  bool listed = false;

  static inline Engine::InstanceList<House> house_list;
};

/// Marks a headquarters building.
class Headquarter : public Engine::Component {
 public:
  static void Describe(Engine::Schema<Headquarter>& schema);

  static Headquarter* GetMain();
  static Headquarter* GetNearest(const glm::vec3& pos, float range);
  static Engine::InstanceList<Headquarter>& GetAll() { return headquarters; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool listed = false;
  static inline Engine::InstanceList<Headquarter> headquarters;
};

}  // namespace Vessaro
