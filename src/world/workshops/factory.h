#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class CraftData;
class UniqueID;
class Workable;

/// A workshop: turns the colony stock into its selected product (goods, a colonist, a soldier,
/// another character or a pool member) over game time, by itself and through its workers.
class Factory : public Engine::Component, public Engine::Registered<Factory> {
 public:
  /// Every live workshop, in creation order.
  static inline Engine::Registry<Factory>& factory_list = Engine::Registered<Factory>::List();
  static constexpr const char* kSelectionKey = "selection";
  static constexpr const char* kProgressKey = "progress";

  float worker_work_speed = 1;
  float auto_work_speed = 0;
  int item_quantity = 1;
  CraftData* default_item = nullptr;
  std::vector<CraftData*> items;
  Engine::Handle<Workable> workable;
  Engine::Handle<UniqueID> uid;
  CraftData* selected_item = nullptr;
  float progress = 0;

  static void Describe(Engine::Schema<Factory>& schema);

  void SelectItem(CraftData* item);
  void UnselectItem();
  void SetProgress(float value);
  /// Work a colonist adds this frame; `speed` is game hours per second times its bonus.
  void AddWorkerProgress(float speed);
  float GetProductionSpeed(float work_speed) const;
  bool CanProduce() const;
  bool IsPopCap() const;
  void CompleteWork();
  glm::vec3 GetSpawnPos() const;
  glm::quat GetSpawnRot() const;
  float GetProgress() const { return progress; }
  float GetProgressMax() const;
  bool IsValid() const;
  bool IsAlive() const;
  CraftData* GetSelected() const { return selected_item; }

  static Factory* GetNearestUnassigned(const glm::vec3& pos, float range);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void SaveSelection();
  /// The saved product: among this workshop's own products first, since a soldier kind and its
  /// item share an id.
  CraftData* FindSavedProduct(const std::string& id) const;
  void Yield(CraftData& product);
};

}  // namespace Vessaro
