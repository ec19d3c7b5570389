#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class UniqueID;

/// The worker quota of a workplace: how many colonists the player lets work on a building, a
/// resource node or a harvest zone.
class Workable : public Engine::Component {
 public:
  static constexpr const char* kWorkersKey = "workers";

  int workers_max = 5;
  Engine::Handle<UniqueID> uid;
  int workers = 0;

  static void Describe(Engine::Schema<Workable>& schema);

  void SetWorkerAmount(int value);
  int GetWorkerAmount() const { return workers; }
  /// The objects of the colonists working here now.
  std::vector<Engine::SceneObject*> GetAssignedWorkers() const;
  int CountAssignedWorkers() const;
  /// True when the workplace has no building or its building is finished.
  bool IsValid() const;
  bool CanBeAssigned() const;
  bool IsOverAssigned() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace Vessaro
