/*
 * Drives a canvas group's alpha from one clock. FadeInThenOut starts the clock at zero, OnUpdate
 * turns the elapsed time into an alpha, and Apply writes it, adding the group if the object has
 * none. A negative clock means idle, so a resting alpha stays put until the next fade, and setting
 * one cancels a running fade.
 */
#include "engine/actors/channels.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"

namespace Engine::Actors {

void FadeInOut::Describe(Schema<FadeInOut>& schema) {
  schema.Field("fadeInTime", &FadeInOut::fadeInTime)
      .Field("holdTime", &FadeInOut::holdTime)
      .Field("fadeOutTime", &FadeInOut::fadeOutTime);
}

void FadeInOut::SetRestingAlpha(float alpha) {
  resting_ = std::clamp(alpha, 0.0f, 1.0f);
  clock_ = -1;
  Apply(resting_);
}

void FadeInOut::FadeInThenOut() {
  clock_ = 0;
  Apply(fadeInTime > 0 ? resting_ : 1.0f);
}

float FadeInOut::Alpha() const {
  auto* group = GetComponent<CanvasGroup>();
  return group ? group->alpha : resting_;
}

void FadeInOut::Apply(float alpha) {
  auto* group = GetComponent<CanvasGroup>();
  if (!group) group = object().AddComponent<CanvasGroup>();
  group->alpha = alpha;
}

void FadeInOut::OnUpdate(float frame_time) {
  if (clock_ < 0) return;
  clock_ += frame_time;
  float alpha;
  if (clock_ < fadeInTime) {
    alpha = resting_ + (1.0f - resting_) * (clock_ / fadeInTime);
  } else if (clock_ < fadeInTime + holdTime) {
    alpha = 1.0f;
  } else if (clock_ < fadeInTime + holdTime + fadeOutTime) {
    // Halfway out with the default times, clock 3.45 from rest 0 gives 1 - 0.3 / 0.6 = 0.5. A zero
    // duration never reaches its division, because its branch cannot be entered.
    alpha = 1.0f - (1.0f - resting_) * ((clock_ - fadeInTime - holdTime) / fadeOutTime);
  } else {
    alpha = resting_;
    clock_ = -1;
  }
  Apply(alpha);
}

}  // namespace Engine::Actors
