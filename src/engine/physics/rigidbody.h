#pragma once

#include <glm/glm.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace Engine {

/// Measures how fast its object moves, for the hits and charges whose force grows with speed. It
/// moves nothing itself: whatever moves the object, an agent, an animation or the game, is
/// measured once a frame, after the updates.
class Rigidbody : public Component {
 public:
  static void Describe(Schema<Rigidbody>& schema);

  /// World units a second over the last frame; zero while the object stands still.
  glm::vec3 velocity() const { return velocity_; }
  float speed() const { return glm::length(velocity_); }

 protected:
  void OnEnable() override;
  void OnLateUpdate(float frame_time) override;

 private:
  glm::vec3 last_position_{0.0f};
  glm::vec3 velocity_{0.0f};
};

}  // namespace Engine
