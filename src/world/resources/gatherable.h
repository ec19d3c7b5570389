#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class GroupData;
class ItemData;
class UniqueID;
class VessaroData;
class Workable;

/// A resource node: a tree, a rock, a bush or a carcass from which colonists harvest an item
/// until its value runs out.
class Gatherable : public Engine::Component, public Engine::Registered<Gatherable> {
 public:
  /// Every live resource node, gathering buildings included, in creation order.
  static inline Engine::Registry<Gatherable>& resource_list =
      Engine::Registered<Gatherable>::List();
  static constexpr const char* kValueKey = "value";

  ItemData* item = nullptr;
  int value = 1000;
  bool harvestable = true;
  float harvest_speed = 10;
  GroupData* harvest_tool = nullptr;
  bool tool_required = false;
  std::vector<VessaroData*> loots;
  std::string harvest_anim;
  Engine::SoundRef harvest_audio;
  float destroy_delay = 0.5f;
  Engine::Handle<Workable> workable;
  Engine::Handle<UniqueID> uid;
  int initial_value = 0;
  bool destroyed = false;

  static void Describe(Engine::Schema<Gatherable>& schema);

  virtual void AddValue(int amount);
  virtual void Kill();
  virtual int GetValue() const { return value; }
  virtual int GetMaxValue() const { return initial_value; }
  virtual bool IsAlive() const;
  virtual ItemData* GetHarvestItem() const;
  virtual ItemData* GetItem() const { return item; }
  bool CanHarvest() const;
  /// The tool rule first: a character without an item of the tool's tag equipped may not.
  bool CanHarvest(const Engine::SceneObject& character) const;
  /// True when the node is a building that passes its harvest on to a node beneath it.
  virtual bool IsGatherBuilding() const { return false; }

  static Gatherable* GetNearestUnassigned(const glm::vec3& pos, float range);
  static Gatherable* GetNearest(const glm::vec3& pos, float range, const Gatherable* ignore);
  static Gatherable* GetNearest(const ItemData* item, const glm::vec3& pos, float range,
                                const Gatherable* ignore);
  static Gatherable* GetNearest(const GroupData* group, const glm::vec3& pos, float range,
                                const Gatherable* ignore);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

/// A building put over a node (a mine, a well): workers harvest the building and the node's value
/// is spent.
class GatherBuilding : public Gatherable {
 public:
  float target_dist = 2;
  Engine::Handle<Gatherable> target;

  static void Describe(Engine::Schema<GatherBuilding>& schema);

  void OnBuild();
  Gatherable* FindTarget() const;
  bool IsBuilding() const;
  Gatherable* GetTarget() const { return target.Get(); }

  void AddValue(int amount) override;
  int GetValue() const override;
  int GetMaxValue() const override;
  ItemData* GetHarvestItem() const override;
  ItemData* GetItem() const override;
  bool IsGatherBuilding() const override { return true; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
};

}  // namespace Vessaro
