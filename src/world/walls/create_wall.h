#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class Buildable;
class ConstructionData;
class Inventory;
}  // namespace Vessaro

/// Lays a wall by dragging: while the pointer is held, one wall segment is paid and placed each
/// time the pointer has gone more than 6 units from the end of the last one, turned along the drag.
class CreateWall : public Engine::Component {
 public:
  static constexpr float kSegmentLength = 6;

  bool creating = false;
  Vessaro::ConstructionData* data = nullptr;
  Engine::Handle<Vessaro::Inventory> global;
  glm::vec3 lastPole{0};

  static void Describe(Engine::Schema<CreateWall>& schema);

  /// Arms the tool with the wall definition: activates it and listens to press and release.
  void Arm(Vessaro::ConstructionData* wall);
  void setStart();
  void startFence(const glm::vec3& wpos);
  void updateFence();
  void createFenceSegment(const glm::vec3& current);
  void setFence(const glm::vec3& wpos);
  /// Disarms the tool when the wall ghost is cancelled before any drag began.
  void OnGhostCancelled();
  static glm::vec3 snapPosition(const glm::vec3& original);

 protected:
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  void Unsubscribe();

  Engine::Handle<Vessaro::Buildable> wall_ghost;
  bool wall_armed_with_ghost = false;
  Engine::SubscriptionId press_id = 0;
  Engine::SubscriptionId release_id = 0;
};
