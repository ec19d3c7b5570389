/*
 * Ties a list of slots to one panel: it numbers them, raises their click and drag events again as
 * its own, and calls RefreshPanel on a timer while visible. Focus and selection are separate:
 * focused marks one panel among those in slot_panels, while selection_index names a slot by its
 * index and may match none.
 */
#include "ui/framework/ui_slot_panel.h"

#include "engine/content/schema.h"
#include "ui/framework/ui_slot.h"

namespace Vessaro {

void UISlotPanel::Describe(Engine::Schema<UISlotPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("refresh_rate", &UISlotPanel::refresh_rate)
      .Field("slots", &UISlotPanel::slots)
      .Operation("Focus", &UISlotPanel::Focus)
      .Operation("RefreshPanel", &UISlotPanel::RefreshPanel);
}

void UISlotPanel::OnCreate() {
  UIPanel::OnCreate();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    UISlot* slot = slots[i].Get();
    // An empty entry still uses up its number: slots {A, none, B} give A index 0 and B index 2.
    if (!slot) continue;
    slot->index = static_cast<int>(i);
    slot->onClick.Subscribe(this, [this](UISlot* s) { onClickSlot.Raise(s); });
    slot->onClickRight.Subscribe(this, [this](UISlot* s) { onRightClickSlot.Raise(s); });
    slot->onClickLong.Subscribe(this, [this](UISlot* s) { onLongClickSlot.Raise(s); });
    slot->onClickDouble.Subscribe(this, [this](UISlot* s) { onDoubleClickSlot.Raise(s); });
    slot->onDragStart.Subscribe(this, [this](UISlot* s) { onDragStart.Raise(s); });
    slot->onDragEnd.Subscribe(this, [this](UISlot* s) { onDragEnd.Raise(s); });
    slot->onDragTo.Subscribe(this, [this](UISlot* s, UISlot* to) { onDragTo.Raise(s, to); });
  }
}

void UISlotPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  timer += frame_time;
  // The time beyond refresh_rate is dropped, so the interval rounds up to whole frames: at 0.1 s
  // and frames of 0.04 s the redraw comes every 0.12 s.
  if (visible && timer > refresh_rate) {
    timer = 0;
    RefreshPanel();
  }
}

void UISlotPanel::Focus() {
  UnfocusAll();
  focused = true;
  // An existing selection is kept even if its slot is hidden. Otherwise the first live slot is
  // taken, and with none the index stays as it was.
  if (GetSlot(selection_index)) return;
  for (const auto& slot : slots) {
    if (!slot) continue;
    selection_index = slot->index;
    return;
  }
}

void UISlotPanel::UnfocusAll() {
  for (UISlotPanel* panel : slot_panels.All()) panel->focused = false;
}

UISlotPanel* UISlotPanel::GetFocusedPanel() {
  for (UISlotPanel* panel : slot_panels.All()) {
    if (panel->focused) return panel;
  }
  return nullptr;
}

int UISlotPanel::CountActiveSlots() const {
  int count = 0;
  for (const auto& slot : slots) {
    if (slot && slot->object().activeSelf()) ++count;
  }
  return count;
}

UISlot* UISlotPanel::GetSlot(int index) const {
  for (const auto& slot : slots) {
    if (slot && slot->index == index) return slot.Get();
  }
  return nullptr;
}

UISlot* UISlotPanel::GetDragSlot() const {
  for (const auto& slot : slots) {
    if (slot && slot->is_dragging) return slot.Get();
  }
  return nullptr;
}

bool UISlotPanel::IsSelectedValid() const {
  UISlot* slot = GetSelectSlot();
  return slot && slot->IsVisible();
}

// Not the opposite of IsSelectedValid: both are false when no slot has the selected index.
bool UISlotPanel::IsSelectedInvisible() const {
  UISlot* slot = GetSelectSlot();
  return slot && !slot->IsVisible();
}

}  // namespace Vessaro
