/*
 * Derives velocity from how far the object moved between two late updates, divided by frame time,
 * starting at zero on each enable.
 */
#include "engine/physics/rigidbody.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void Rigidbody::OnEnable() {
  last_position_ = object().transform().position();
  velocity_ = glm::vec3(0.0f);
}

void Rigidbody::OnLateUpdate(float frame_time) {
  glm::vec3 position = object().transform().position();
  velocity_ = frame_time > 0.0f ? (position - last_position_) / frame_time : glm::vec3(0.0f);
  last_position_ = position;
}

}  // namespace Engine
