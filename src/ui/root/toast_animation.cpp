/*
 * Computes the toast's look from the time elapsed since Rebind: OnUpdate advances the clock, and
 * Apply turns it into an opacity and an offset from the rest position.
 */
#include "ui/root/toast_animation.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {

void ToastAnimation::Describe(Engine::Schema<ToastAnimation>& schema) {
  schema.Field("fade_in", &ToastAnimation::fade_in)
      .Field("hold", &ToastAnimation::hold)
      .Field("fade_out", &ToastAnimation::fade_out)
      .Field("rise", &ToastAnimation::rise)
      .Operation("Rebind", &ToastAnimation::Rebind);
}

void ToastAnimation::OnCreate() {
  group = object().GetComponent<Engine::CanvasGroup>();
  rect = object().GetComponent<Engine::RectTransform>();
  // Kept once, because Apply places the toast relative to it; offsetting the current position
  // would add up frame after frame.
  if (rect) rest_position_ = rect->position();
  if (group) group->alpha = 0;
}

void ToastAnimation::Rebind() {
  time_ = 0;
  playing_ = true;
  if (!object().activeSelf()) object().SetActive(true);
  Apply();
}

void ToastAnimation::OnUpdate(float frame_time) {
  if (!playing_) return;
  time_ += frame_time;
  // Cleared before Apply, so that the last call writes an alpha of 0.
  if (time_ >= fade_in + hold + fade_out) playing_ = false;
  Apply();
}

void ToastAnimation::Apply() {
  float alpha = 0;
  float lift = 1;
  if (!playing_) {
    alpha = 0;
  } else if (time_ < fade_in) {
    alpha = fade_in > 0 ? time_ / fade_in : 1.0f;
    lift = alpha;
  } else if (time_ < fade_in + hold) {
    alpha = 1;
  } else {
    // With the default times, 2.5 s gives 1 - 0.3 / 0.6 = 0.5.
    alpha = fade_out > 0 ? 1.0f - (time_ - fade_in - hold) / fade_out : 0.0f;
  }
  if (group) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
  // A quarter into the fade-in, lift is 0.25 and the offset 24 * -0.75 = -18.
  if (rect) rect->SetPosition(rest_position_ + glm::vec2(0, rise * (lift - 1)));
}

}  // namespace Vessaro
