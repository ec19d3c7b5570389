#pragma once

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Gatherable;
class ItemData;
class UniqueID;
class Workable;
struct SaveZoneData;

/// The kind of a harvest zone, stored as its number.
enum class ZoneType {
  None = 0,
  Harvest = 10,
};

/// A harvest zone: a circle drawn on the ground that sends colonists to harvest every resource
/// node, loose item stack and damageable stranger inside it.
class Zone : public Engine::Component, public Engine::Registered<Zone> {
 public:
  /// Every live zone, in creation order.
  static inline Engine::Registry<Zone>& zone_list = Engine::Registered<Zone>::List();
  static constexpr const char* kPriorityKey = "priority";
  static constexpr float kScanInterval = 1;

  /// A loose item stack seen by the last scan.
  struct ItemStack {
    Engine::Handle<Engine::SceneObject> object;
    const ItemData* item = nullptr;
  };

  ZoneType type = ZoneType::Harvest;
  Engine::Handle<Engine::SceneObject> zone_circle;
  float size_min = 10;
  float size_max = 100;
  Engine::Handle<Workable> workable;
  Engine::Handle<UniqueID> uid;
  float zone_size = 40;
  ItemData* priority_item = nullptr;
  std::vector<Engine::Handle<Engine::SceneObject>> active_in_zone;
  std::vector<Engine::Handle<Engine::SceneObject>> destructibles_in_zone;
  std::vector<Engine::Handle<Gatherable>> gatherables_in_zone;
  std::vector<ItemStack> items_in_zone;
  float update_timer = 0;

  static void Describe(Engine::Schema<Zone>& schema);

  /// Makes a zone at the pointer and starts placing it.
  static Zone* CreateBuildMode(ZoneType type);
  static Zone* Create(ZoneType type, const glm::vec3& pos, float size);
  /// Re-creates a saved zone of the current scene; null for a zone of another scene.
  static Zone* Spawn(std::string_view uid, SaveZoneData& data);
  /// Lets the scene controller re-create saved zones.
  static void RegisterSpawner();

  void OnPlaced();
  void OnRemove();
  void Kill();
  void SetPriority(ItemData* item);
  ItemData* GetPriority() const { return priority_item; }
  float GetSize() const { return zone_size; }
  bool IsInsideZone(const glm::vec3& pos) const;
  void UpdateCircleSize();
  void SlowUpdate();

  int CountGatherablesInZone() const;
  int CountGatherablesInZone(const Engine::SceneObject& character) const;
  int CountItemsInZone() const;
  int CountDestructiblesInZone() const;
  int CountAllInZone() const;
  bool CanBeGathered() const;
  bool CanBeGathered(const Engine::SceneObject& character) const;
  Gatherable* GetNearestGatherable(const Engine::SceneObject& character, const glm::vec3& pos,
                                   float range) const;
  Engine::SceneObject* GetNearestItem(const glm::vec3& pos, float range) const;
  Engine::SceneObject* GetNearestDestructible(const glm::vec3& pos, float range) const;
  static Zone* GetNearestUnassigned(const glm::vec3& pos, float range);
  const std::vector<Engine::Handle<Engine::SceneObject>>& GetActiveInZone() const {
    return active_in_zone;
  }
  const std::vector<Engine::Handle<Gatherable>>& GetGatherablesInZone() const {
    return gatherables_in_zone;
  }
  const std::vector<Engine::Handle<Engine::SceneObject>>& GetDestructiblesInZone() const {
    return destructibles_in_zone;
  }
  const std::vector<ItemStack>& GetItemsInZone() const { return items_in_zone; }
  static Engine::Registry<Zone>& GetAll() { return zone_list; }

  /// The zone's save record; null without an id.
  SaveZoneData* SData() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  bool IsShown() const;
  void ResizeWhilePlacing(float frame_time);
  void RefreshOutlines(bool shown);
  void ClearOutlines();
  void ClearPriorityWhenGone();
};

}  // namespace Vessaro
