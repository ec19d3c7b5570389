/*
 * Moves a child rect behind a clipping window in answer to drags, the wheel and calls from code.
 * Pointer input reaches ScrollBy, for drags by way of Follow; it pins the content, offsets it and
 * ends in Clamp, which applies the limits and raises the change event. No scroll offset is stored
 * here: the content's own position holds it, with x between -Range().x and 0 and y between 0 and
 * Range().y.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace Engine {

void ScrollView::OnCreate() {
  if (!GetComponent<Clip>()) object().AddComponent<Clip>();
}

RectTransform* ScrollView::contentRect() const {
  SceneObject* holder = content.empty() ? nullptr : FindRelative(object(), content);
  // A path that leads back to this object counts as no content, so the window cannot scroll
  // itself.
  return holder && holder != &object() ? holder->GetComponent<RectTransform>() : nullptr;
}

void ScrollView::PinContent() const {
  RectTransform* inner = contentRect();
  if (!inner) return;
  // Content already pinned keeps its scroll offset; ScrollBy pins on each call, and going on would
  // reset the position to zero.
  if (inner->anchorMin() == glm::vec2(0, 1) && inner->anchorMax() == glm::vec2(0, 1) &&
      inner->pivot() == glm::vec2(0, 1))
    return;
  // Read before the anchors change, because the size of a stretched rect depends on them.
  glm::vec2 size = inner->RectSize();
  inner->SetAnchors({0, 1}, {0, 1});
  inner->SetPivot({0, 1});
  inner->SetSize(size);
  inner->SetPosition({0, 0});
}

glm::vec2 ScrollView::Range() const {
  const RectTransform* own = GetComponent<RectTransform>();
  const RectTransform* inner = contentRect();
  if (!own || !inner) return glm::vec2(0);
  return glm::max(inner->RectSize() - own->RectSize(), glm::vec2(0));
}

glm::vec2 ScrollView::normalizedPosition() const {
  const RectTransform* inner = contentRect();
  if (!inner) return glm::vec2(0);
  glm::vec2 range = Range();
  glm::vec2 at{-inner->position().x, inner->position().y};
  // Content 500 high in a window 200 high has a range of 300, so y = 150 gives 0.5. An axis
  // without range gives 0 instead of dividing by zero.
  return {range.x > 0 ? at.x / range.x : 0, range.y > 0 ? at.y / range.y : 0};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  RectTransform* inner = contentRect();
  if (!inner) return;
  PinContent();
  glm::vec2 range = Range();
  position = glm::clamp(position, glm::vec2(0), glm::vec2(1));
  inner->SetPosition({-position.x * range.x, position.y * range.y});
  Clamp(true);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
  RectTransform* inner = contentRect();
  if (!inner) return;
  PinContent();
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta == glm::vec2(0)) return;
  inner->SetPosition(inner->position() + glm::vec2(-delta.x, delta.y));
  Clamp(true);
}

void ScrollView::Clamp(bool notify) {
  RectTransform* inner = contentRect();
  if (!inner) return;
  glm::vec2 range = Range();
  glm::vec2 at = inner->position();
  glm::vec2 clamped{std::clamp(at.x, -range.x, 0.0f), std::clamp(at.y, 0.0f, range.y)};
  if (clamped != at) inner->SetPosition(clamped);
  // Raised even when the position did not change, as when scrolling on at the end.
  if (notify) onValueChanged.Raise(normalizedPosition());
}

void ScrollView::OnUpdate(float) {
  // Content that shrank (lines removed) must not leave the window showing nothing.
  RectTransform* inner = contentRect();
  if (!inner) return;
  glm::vec2 range = Range();
  glm::vec2 at = inner->position();
  // Testing first keeps onValueChanged quiet on frames where the content is within its limits.
  if (at.x < -range.x || at.x > 0 || at.y < 0 || at.y > range.y) Clamp(true);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // The content catches up with the pointer's way from the press, so it stays under the finger.
  Follow(event.position - event.press_position);
}

void ScrollView::OnDrag(const PointerEvent& event) { Follow(event.delta); }

void ScrollView::Follow(glm::vec2 screen_delta) {
  const RectTransform* own = GetComponent<RectTransform>();
  const Canvas* canvas = own ? own->canvas() : nullptr;
  if (!canvas) return;
  // At a canvas scale of 2, a 20 pixel drag moves the content 10 units.
  glm::vec2 moved = screen_delta / canvas->scale();
  // Dragging up shows what lies further down.
  ScrollBy({-moved.x, moved.y});
}

void ScrollView::OnScroll(const PointerEvent&, glm::vec2 delta) {
  if (vertical) {
    // With a step of 60, a delta.y of -1 becomes +60 and shows what lies further down.
    ScrollBy({0, -delta.y * wheel_step});
  } else {
    ScrollBy({-delta.y * wheel_step, 0});
  }
  if (delta.x != 0) ScrollBy({delta.x * wheel_step, 0});
}

}  // namespace Engine
