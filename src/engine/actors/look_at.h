#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
}  // namespace Engine

namespace Engine::Actors {

class AnimalController;

/// Turns a character's neck and head towards what it looks at: an object (at eye height above its
/// feet), a point, or, with neither, the way a view such as the camera looks. The bones, the neck
/// first and the head last, are found in the skeleton of the Animator above them by their names;
/// each takes a share of the turn. The look comes on and goes off smoothly, and the fallen look at
/// nothing.
class LookAt : public Component {
 public:
  std::vector<Handle<SceneObject>> bones;
  Handle<SceneObject> target;
  /// How far above a target object's position the look goes.
  float targetHeight = 1.55f;
  /// Without a target: look where this object faces, `viewDistance` ahead.
  Handle<SceneObject> view;
  float viewDistance = 30;
  /// Look along the view's heading at the character's own eye height, as a man looks where he
  /// turns, rather than down where a camera above him points.
  bool levelView = true;
  /// The farthest the head turns from where the motion holds it, in degrees.
  float limitAngle = 70;
  /// How fast the look comes on and goes off, in full turns a second.
  float blendSpeed = 3;

  static void Describe(Schema<LookAt>& schema);

  void SetTarget(SceneObject* object) {
    if (target.Get() != object) target = object;
  }
  /// Where it looks now; false when it looks at nothing.
  bool Aim(glm::vec3& point) const;
  /// How far the look is on, 0 to 1.
  float Weight() const { return weight_; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate(float frame_time) override;

 private:
  Animator* FindSkeleton();

  Handle<AnimalController> animal_;
  Handle<Animator> animator_;
  const void* skeleton_key_ = nullptr;
  std::vector<int> joints_;
  bool any_joint_ = false;
  glm::vec3 last_aim_{0};
  float weight_ = 0;
};

}  // namespace Engine::Actors
