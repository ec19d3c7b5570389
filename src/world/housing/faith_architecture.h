#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class AttributeData;
}

/// A place of faith: moves the needs of every colonist by the game mode's need rules, a tenth as
/// strongly as their own drift, with a penalty while the player has been idle a long while.
class FaithArchitecture : public Engine::Component {
 public:
  static constexpr float kIdleSeconds = 300;
  static constexpr float kIdlePenalty = -20;
  static constexpr float kStrength = 10;

  std::vector<Vessaro::AttributeData*> attributes;
  float stop_timer = kIdleSeconds;

  static void Describe(Engine::Schema<FaithArchitecture>& schema);

  float MouseStopCost();

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};
