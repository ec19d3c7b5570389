#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_player.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;
struct Model;

/// Plays an authored state machine on the skeleton of its object's model. Parameters set before
/// the model is there are kept and take effect when it is.
class Animator : public Component, public Registered<Animator> {
 public:
  AnimatorController controller;
  /// The model whose skeleton and clips are played; empty takes the model of a mesh renderer on
  /// this object.
  ModelRef model;
  /// Further files with clips for the same bones, matched by bone name.
  std::vector<ModelRef> clips;
  float speed = 1;

  /// A playing clip passed one of its events ("hit", "step").
  Event<const std::string&> onEvent;

  static void Describe(Schema<Animator>& schema);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// A parameter's index in `controller`, -1 for none; it holds while `PlayerId` stays the same.
  int ParameterIndex(std::string_view name) const;
  void SetBool(int parameter, bool value);
  void SetTrigger(int parameter) { SetBool(parameter, true); }
  void SetTrigger(std::string_view name);
  /// The same, for content that binds an event to it.
  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void ResetTrigger(std::string_view name);
  void SetSpeed(float value);

  void Play(std::string_view state, int layer = 0, float normalized_time = 0);
  void CrossFade(std::string_view state, float duration, int layer = 0);
  bool IsInState(std::string_view state, int layer = 0) const;
  std::string_view CurrentState(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;
  /// A clip's length in seconds; 0 when the model has no such clip.
  float ClipLength(std::string_view clip) const;
  int LayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);

  bool HasBone(std::string_view bone) const;
  /// A bone's joint in the skeleton played now, -1 for none. The skeleton is replaced once the
  /// model arrives: `SkeletonKey` tells when indices found earlier are stale.
  int JointIndex(std::string_view bone) const;
  const void* SkeletonKey() const { return &Ensure().GetSkeleton(); }
  /// Turns the joints, parents first, so that the last one faces a point of the world; see
  /// `AnimatorPlayer::SetLookAt`. It holds until cleared.
  void SetLookAt(const std::vector<int>& joints, const glm::vec3& point, float weight,
                 float max_degrees);
  void ClearLookAt();
  /// A bone's place in the world; the object's own place for a bone that is not there.
  glm::mat4 BoneWorldTransform(std::string_view bone) const;
  /// The skinning matrices of the present pose; empty before the model is there.
  const std::vector<glm::mat4>& Palette() const;
  const AnimatorPlayer* Player() const { return player_ ? &*player_ : nullptr; }
  /// Tells the players built apart: each has its own number, never 0, so that what was found
  /// under one is known stale once another takes its place (at the same address).
  std::uint64_t PlayerId() const { return player_id_; }
  /// Calls `wake` when another player is built (and so perhaps another skeleton), this animator
  /// goes or another render system becomes the current one: for a component of `owner` that found
  /// no bone of its own here and leaves the frame's walk meanwhile. Asked again by the same owner,
  /// the newer call stands. `wake` may come more than once.
  void WaitForAnotherPlayer(const Object& owner, std::function<void()> wake) const;
  /// True while the player can change only when another render system becomes the current one:
  /// built with its model (kept for good), or built without one while there is no render system
  /// to give it. Until then asking for the skeleton builds nothing, and whoever waits on it in
  /// `WaitForAnotherPlayer` misses nothing.
  bool Settled() const;

 protected:
  void OnEnable() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  AnimatorPlayer& Ensure() const;
  void WakeWaiting() const;
  std::string_view ModelPath() const;
  void Build() const;

  // What each update reads, together: whether the player is to be built again, and the player,
  // held in place so that its playing is in this component's own memory.
  mutable bool built_with_model_ = false;
  mutable const void* tried_system_ = nullptr;
  mutable std::uint64_t player_id_ = 0;
  mutable std::optional<AnimatorPlayer> player_;
  mutable std::shared_ptr<const Model> model_;
  mutable std::vector<std::shared_ptr<const Model>> clip_models_;
  mutable std::vector<AnimationClip> retargeted_;
  mutable std::string tried_path_;
  mutable Event<> waiting_;
  mutable bool watching_systems_ = false;
};

/// Keeps its object on a bone of the Animator above it: a tool in the hand, a load on the back.
/// One whose animator plays no such bone (no model yet, or a model without it) leaves the late
/// walk while asking builds nothing (`Animator::Settled`), until that animator builds another
/// player, goes, another render system comes, or the attachment is moved elsewhere.
class BoneAttachment : public Component, public Registered<BoneAttachment> {
 public:
  std::string bone;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};

  static void Describe(Schema<BoneAttachment>& schema);

 protected:
  void OnLateUpdate(float frame_time) override;
  // Another parent may have another animator above it: look again. A no-op while following.
  void OnParentChanged() override { ResumeLateUpdates(); }

 private:
  void Sleep(const Animator& animator);

  const SceneObject* parent_ = nullptr;
  Handle<Animator> animator_;
  const void* skeleton_key_ = nullptr;
  int joint_ = -1;
};

}  // namespace Engine
