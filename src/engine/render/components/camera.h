#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;

/// A view of the world from a scene object, looking along its forward axis.
class Camera : public Component, public Registered<Camera> {
 public:
  float field_of_view = 50;
  float near_plane = 0.3f;
  float far_plane = 1000;

  static void Describe(Schema<Camera>& schema);

  /// The camera that draws the screen: the first active one tagged "MainCamera", else the first
  /// active one; null when there is none.
  static Camera* main();

  /// The view for drawing and picking, at the screen's present size.
  CameraView View() const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  /// x and y in pixels from the top left, z the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace Engine
