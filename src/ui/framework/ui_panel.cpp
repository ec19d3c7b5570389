/*
 * Fades a canvas group in and out to open and close a window. Show and Hide set the direction
 * through visible and raise their events; OnUpdate then moves the alpha frame by frame and calls
 * AfterHide once a hidden panel is nearly transparent. Pointer blocking changes at once, not with
 * the fade.
 */
#include "ui/framework/ui_panel.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/widgets/canvas.h"

namespace Vessaro {

void UIPanel::Describe(Engine::Schema<UIPanel>& schema) {
  schema.Field("display_speed", &UIPanel::display_speed)
      .Operation("Show", &UIPanel::ShowPanel)
      .Operation("Hide", &UIPanel::HidePanel)
      .Operation("Toggle", &UIPanel::TogglePanel)
      .Operation("SetVisible", &UIPanel::SetVisible);
}

void UIPanel::OnCreate() {
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
  // Keeps the scene's setting before TakePointer overwrites it, so a group that did not block the
  // pointer does not start to when shown.
  if (canvas_group) scene_blocks_pointer = canvas_group->blocks_raycasts;
  SetAlpha(0);
  visible = false;
}

void UIPanel::OnUpdate(float frame_time) {
  if (!canvas_group) return;
  // At display_speed 5 a frame of 0.02 s moves alpha by 0.1, so a full fade takes about 0.2 s.
  // Reversing midway continues from the current alpha.
  const float rate = visible ? display_speed : -display_speed;
  const float alpha = std::clamp(canvas_group->alpha + rate * frame_time, 0.0f, 1.0f);
  canvas_group->alpha = alpha;
  if (alpha < 0.01f && !visible) AfterHide();
}

void UIPanel::Toggle(bool instant) {
  if (visible) {
    Hide(instant);
  } else {
    Show(instant);
  }
}

void UIPanel::Show(bool instant) {
  visible = true;
  TakePointer(true);
  object().SetActive(true);
  if (IsInstant(instant)) SetAlpha(1);
  onShow.Raise();
}

void UIPanel::Hide(bool instant) {
  visible = false;
  // A click made while it fades out is meant for what lies beneath.
  TakePointer(false);
  // Even an instant hide leaves the object active here; the next OnUpdate finds alpha 0 and calls
  // AfterHide.
  if (IsInstant(instant)) SetAlpha(0);
  onHide.Raise();
}

void UIPanel::AfterHide() { object().SetActive(false); }

void UIPanel::SetVisible(bool visi) {
  if (visi && !visible) Show(false);
  if (!visi && visible) Hide(false);
}

bool UIPanel::IsFullyVisible() const { return visible && GetAlpha() > 0.99f; }

float UIPanel::GetAlpha() const { return canvas_group ? canvas_group->alpha : 0.0f; }

void UIPanel::TakePointer(bool take) {
  if (canvas_group) canvas_group->blocks_raycasts = take && scene_blocks_pointer;
}

void UIPanel::SetAlpha(float alpha) {
  if (canvas_group) canvas_group->alpha = alpha;
}

}  // namespace Vessaro
