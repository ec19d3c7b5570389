#include "engine/actors/look_at.h"

#include <algorithm>

#include "engine/actors/animal.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

void LookAt::Describe(Schema<LookAt>& schema) {
  schema.Field("bones", &LookAt::bones)
      .Field("target", &LookAt::target)
      .Field("targetHeight", &LookAt::targetHeight)
      .Field("view", &LookAt::view)
      .Field("viewDistance", &LookAt::viewDistance)
      .Field("levelView", &LookAt::levelView)
      .Field("limitAngle", &LookAt::limitAngle)
      .Field("blendSpeed", &LookAt::blendSpeed);
}

void LookAt::OnCreate() { animal_ = object().GetComponentInParent<AnimalController>(); }

bool LookAt::Aim(glm::vec3& point) const {
  if (AnimalController* own = animal_.Get(); own && !own->IsAlive()) return false;
  if (SceneObject* looked = target.Get(); looked && !looked->IsBeingDestroyed()) {
    point = looked->transform().position() + glm::vec3(0, targetHeight, 0);
    return true;
  }
  if (SceneObject* eye = view.Get()) {
    const Transform& seen = eye->transform();
    glm::vec3 ahead = seen.forward();
    if (levelView) {
      ahead.y = 0;
      if (glm::dot(ahead, ahead) < 1e-8f) return false;
      ahead = glm::normalize(ahead);
    }
    point = seen.position() + ahead * viewDistance;
    if (levelView) point.y = object().transform().position().y + targetHeight;
    return true;
  }
  return false;
}

Animator* LookAt::FindSkeleton() {
  if (!animator_) {
    SceneObject* first = !bones.empty() && bones.front() ? bones.front().Get() : nullptr;
    animator_ = first ? first->GetComponentInParent<Animator>() : nullptr;
    if (!animator_) animator_ = object().GetComponentInChildren<Animator>(true);
    skeleton_key_ = nullptr;
  }
  Animator* animator = animator_.Get();
  if (!animator) return nullptr;
  // The joints are found again whenever the skeleton played is another, as when the model arrives.
  if (const void* key = animator->SkeletonKey(); key != skeleton_key_) {
    skeleton_key_ = key;
    joints_.clear();
    any_joint_ = false;
    for (const auto& bone : bones) {
      const int joint = bone ? animator->JointIndex(bone->name()) : -1;
      joints_.push_back(joint);
      any_joint_ = any_joint_ || joint >= 0;
    }
  }
  return any_joint_ ? animator : nullptr;
}

void LookAt::OnLateUpdate(float frame_time) {
  // Nothing to turn until the skeleton is there.
  Animator* animator = FindSkeleton();
  if (!animator) {
    // An animator whose skeleton has none of the bones gives the same answer until it builds
    // another player or goes: once asking builds nothing, the look waits out of the walk.
    if (const Animator* found = animator_.Get(); found && found->Settled()) {
      found->WaitForAnotherPlayer(*this, [this] { ResumeLateUpdates(); });
      PauseLateUpdates();
    }
    return;
  }
  glm::vec3 aim{0};
  const bool aiming = Aim(aim);
  if (aiming) last_aim_ = aim;
  const float step = std::max(blendSpeed, 0.0f) * frame_time;
  const float before = weight_;
  weight_ = std::clamp(weight_ + (aiming ? step : -step), 0.0f, 1.0f);
  if (weight_ <= 0) {
    if (before > 0) animator->ClearLookAt();
    return;
  }
  // Smoothed in and out: a head that starts and stops turning gently.
  const float eased = weight_ * weight_ * (3 - 2 * weight_);
  animator->SetLookAt(joints_, last_aim_, eased, limitAngle);
}

void LookAt::OnDisable() {
  weight_ = 0;
  if (Animator* animator = animator_.Get()) animator->ClearLookAt();
}

}  // namespace Engine::Actors
