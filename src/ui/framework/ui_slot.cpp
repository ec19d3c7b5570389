/*
 * Turns pointer events into a slot's clicks, holds and drags. The pointer handlers translate the
 * event and pass it to Press, Release and Leave, which other input can call directly; these share
 * is_holding, can_drag and is_dragging, while OnUpdate runs the timers. A drag starts when the
 * pointer leaves a pressed slot and ends in Release.
 */
#include "ui/framework/ui_slot.h"

#include <optional>

#include "engine/content/schema.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/framework/ui_slot_panel.h"

namespace Vessaro {

void UISlot::Describe(Engine::Schema<UISlot>& schema) {
  schema.Field("index", &UISlot::index)
      .Field("active", &UISlot::active)
      .Operation("Show", &UISlot::Show)
      .Operation("Hide", &UISlot::Hide);
}

void UISlot::OnCreate() {
  rect = object().GetComponent<Engine::RectTransform>();
  parent = object().GetComponentInParent<UISlotPanel>();
}

void UISlot::Show() {
  active = true;
  if (!object().activeSelf()) object().SetActive(true);
}

// The object goes inactive in the next OnUpdate, so a Show before then cancels the hide.
void UISlot::Hide() { active = false; }

Engine::RectTransform* UISlot::GetRect() const { return rect.Get(); }

UISlotPanel* UISlot::GetParent() const { return parent.Get(); }

bool UISlot::IsVisible() const { return object().activeSelf() && (!parent || parent->visible); }

UISlot* UISlot::GetDrag() {
  for (UISlot* slot : slot_list.All()) {
    if (slot->is_dragging) return slot;
  }
  return nullptr;
}

UISlot* UISlot::GetNearestActive(glm::vec2 anchor_pos, float range) {
  UISlot* best = nullptr;
  for (UISlot* slot : slot_list.All()) {
    if (!slot->object().activeInHierarchy()) continue;
    const float distance = glm::distance(slot->CanvasPosition(), anchor_pos);
    // The range shrinks to the best distance so far: at distances 30, 20 and 20 the second slot
    // wins, as the third is not strictly nearer.
    if (distance < range) {
      best = slot;
      range = distance;
    }
  }
  return best;
}

glm::vec2 UISlot::CanvasPosition() const {
  if (!rect) return glm::vec2(object().transform().position());
  return rect->rect().centre();
}

void UISlot::OnPointerClick(const Engine::PointerEvent&) {}

void UISlot::OnPointerDown(const Engine::PointerEvent& event) {
  Press(event.button == Engine::PointerButton::Left ? 0 : 1);
}

void UISlot::OnPointerUp(const Engine::PointerEvent& event) {
  std::optional<glm::vec2> point;
  if (rect && rect->canvas()) point = rect->canvas()->ToCanvas(event.position);
  Release(point);
}

void UISlot::OnPointerEnter(const Engine::PointerEvent&) { onMouseEnter.Raise(this); }

void UISlot::OnPointerExit(const Engine::PointerEvent&) { Leave(); }

void UISlot::Press(int button) {
  is_holding = true;
  can_drag = true;
  is_dragging = false;
  holding_timer = 0;
  if (button == 0) {
    // double_timer is negative only for the 0.3 s after a single press. A first press sets it to
    // -0.3 and raises onClick; a second one 0.2 s later finds about -0.1, raises onClickDouble and
    // resets it to 0, so a third counts as single again.
    if (double_timer < 0) {
      double_timer = 0;
      onClickDouble.Raise(this);
    } else {
      double_timer = -kDoublePressSeconds;
      onClick.Raise(this);
    }
  } else if (button == 1) {
    onClickRight.Raise(this);
  }
}

void UISlot::Leave() {
  is_holding = false;
  onMouseExit.Raise(this);
  if (!can_drag) return;
  can_drag = false;
  is_dragging = true;
  onDragStart.Raise(this);
}

void UISlot::Release(std::optional<glm::vec2> canvas_point) {
  is_holding = false;
  can_drag = false;
  if (!is_dragging) return;
  // Cleared before the events are raised, so a listener that calls GetDrag no longer finds this
  // slot.
  is_dragging = false;
  onDragEnd.Raise(this);
  if (!canvas_point) return;
  UISlot* target = GetNearestActive(*canvas_point, kDropRange);
  if (target && target != this) onDragTo.Raise(this, target);
}

void UISlot::OnUpdate(float frame_time) {
  if (double_timer < 1) double_timer += frame_time;
  if (is_holding) {
    holding_timer += frame_time;
    if (holding_timer > kLongPressSeconds) {
      is_holding = false;
      // A long press gives up the drag: leaving the slot afterwards raises onMouseExit alone.
      can_drag = false;
      onClickLong.Raise(this);
    }
  }
  if (!active) object().SetActive(false);
}

}  // namespace Vessaro
