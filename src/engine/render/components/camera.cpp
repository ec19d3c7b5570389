/*
 * Chooses the camera that draws the screen, and builds a CameraView from a camera's settings and
 * its object's transform anew on each call, so that picking and projection follow its present
 * place.
 */
#include "engine/render/components/camera.h"

#include "engine/render/components/render_system.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : All()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->object().CompareTag("MainCamera")) return camera;
    // Kept as the fallback while the search goes on, since a tagged camera may come later.
    if (!first) first = camera;
  }
  return first;
}

CameraView Camera::View() const {
  CameraView view;
  const Transform& transform = object().transform();
  view.position = transform.position();
  view.rotation = transform.rotation();
  view.vertical_fov_degrees = field_of_view;
  view.near_plane = near_plane;
  view.far_plane = far_plane;
  RenderSystem* system = RenderSystem::Current();
  // Without a render system a fixed size stands in, so the projection still has an aspect.
  view.viewport = glm::vec2(system ? system->ScreenSize() : glm::ivec2(1280, 720));
  return view;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return View().ScreenPointToRay(screen);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return View().WorldToScreen(world);
}

}  // namespace Engine
