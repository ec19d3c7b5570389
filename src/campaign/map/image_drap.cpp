#include "campaign/map/image_drap.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {

namespace {

/// How far the picture's centre may leave the frame's, as a share of the picture's size.
constexpr float kDragReach = 0.25f;

}  // namespace

void ImageDrap::Describe(Engine::Schema<ImageDrap>& /*schema*/) {}

void ImageDrap::OnFirstFrame() { img = object().GetComponent<Engine::UiImage>(); }

glm::vec2 ImageDrap::PointerAt(glm::vec2 screen_point) const {
  auto* rect = object().GetComponent<Engine::RectTransform>();
  Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return screen_point;
  glm::vec2 held = glm::clamp(screen_point, glm::vec2(0), canvas->screenSize());
  return canvas->ToCanvas(held);
}

void ImageDrap::Grasp(glm::vec2 screen_point) {
  auto* rect = object().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  glm::vec2 offset = rect->position() - PointerAt(screen_point);
  offsetPos = glm::vec3(offset, 0);
}

void ImageDrap::OnPointerDown(const Engine::PointerEvent& event) { Grasp(event.position); }

// A press on a city button goes to the button, so the grasp is also taken where the drag began.
void ImageDrap::OnBeginDrag(const Engine::PointerEvent& event) { Grasp(event.press_position); }

void ImageDrap::OnDrag(const Engine::PointerEvent& event) {
  auto* rect = object().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  glm::vec2 position = PointerAt(event.position) + glm::vec2(offsetPos);
  const glm::vec2 reach = rect->RectSize() * kDragReach;
  glm::vec2 held = glm::clamp(position, -reach, reach);
  if (held != position) offsetPos.z = 0;
  rect->SetPosition(held);
}

}  // namespace Vessaro
