/*
 * Draws the drag box by laying a sprite over the ground between the two selection points. The
 * sprite is found and hidden on creation, then each update shows it while the controls report a
 * selection and fits it to the drag.
 */
#include "core/presentation/selection_fx.h"

#include <glm/gtc/quaternion.hpp>

#include "core/camera/the_camera.h"
#include "core/input/the_controls.h"
#include "engine/content/schema.h"
#include "engine/render/components/effects.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

void SelectionFX::Describe(Engine::Schema<SelectionFX>& schema) {
  schema.Field("render", &SelectionFX::render);
}

void SelectionFX::OnCreate() {
  for (std::size_t i = 0; i < object().ChildCount() && !render; ++i) {
    render = object().Child(i)->GetComponentInChildren<Engine::WorldSprite>(true);
  }
  if (render) render->SetEnabled(false);
}

void SelectionFX::OnUpdate(float) {
  const TheControls* controls = TheControls::Get();
  const TheCamera* camera = TheCamera::Get();
  if (!controls || !render) return;
  render->SetEnabled(controls->selecting);
  if (!controls->selecting || !camera) return;
  const glm::vec3 start = controls->selection_start;
  const glm::vec3 end = controls->selection_end;
  const glm::quat heading = camera->GetRotation();
  // The drag measured along the camera's flat axes, so the box lines up with the screen.
  const glm::vec3 span = glm::inverse(heading) * (end - start);
  Engine::Transform& transform = object().transform();
  // With no camera turn, a drag from (0, 0, 0) to (4, 0, 2) puts the centre at (2, 0, 1) and the
  // scale at (4, 1, 2).
  transform.SetPositionAndRotation((start + end) * 0.5f, heading);
  transform.SetLocalScale({span.x, 1, span.z});
}

}  // namespace Vessaro
