#pragma once

#include <glm/mat4x4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/inline_array.h"
#include "engine/animation/skeleton.h"

namespace Engine {

template <typename T>
class Schema;

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool default_value = false;

  static void Describe(Schema<AnimatorParameter>& schema);
  bool operator==(const AnimatorParameter&) const = default;
};

/// A test of one parameter: a bool that is set (or clear), or a trigger that has been fired.
struct AnimatorCondition {
  std::string parameter;
  bool when = true;

  static void Describe(Schema<AnimatorCondition>& schema);
  bool operator==(const AnimatorCondition&) const = default;
};

struct AnimatorState {
  std::string name;
  /// The clip by its name in the model.
  std::string clip;
  float speed = 1;
  bool loop = true;

  static void Describe(Schema<AnimatorState>& schema);
  bool operator==(const AnimatorState&) const = default;
};

/// A way from one state to another; all its conditions must hold.
struct AnimatorTransition {
  /// Empty: from any state (except `to` itself).
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Crossfade time in seconds.
  float duration = 0.15f;
  /// Not before this fraction of the clip has played; below zero, at any time.
  float exit_time = -1;

  static void Describe(Schema<AnimatorTransition>& schema);
  bool operator==(const AnimatorTransition&) const = default;
};

/// Something a clip announces at a moment of its playing: the blow that lands, a footstep.
struct AnimationEventMarker {
  std::string clip;
  std::string name;
  float time = 0;

  static void Describe(Schema<AnimationEventMarker>& schema);
  bool operator==(const AnimationEventMarker&) const = default;
};

/// One layer of states. Later layers lay their pose over the earlier ones, on the joints below
/// the bones in `mask` (all joints when empty), by `weight`.
struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::vector<std::string> mask;
  std::string default_state;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  static void Describe(Schema<AnimatorLayer>& schema);
  bool operator==(const AnimatorLayer&) const = default;
};

/// The authored state machine: plain data that content fills in.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimationEventMarker> events;

  static void Describe(Schema<AnimatorController>& schema);
  bool operator==(const AnimatorController&) const = default;
};

/// Plays an animator controller on one skeleton: evaluates transitions from the parameters,
/// crossfades, samples clips on the CPU, and yields the skinning palette for the GPU.
class AnimatorPlayer {
 public:
  using ClipSource = std::function<const AnimationClip*(std::string_view)>;

  /// Clips are looked up by name once, here; a state whose clip is missing holds the rest pose.
  AnimatorPlayer(std::shared_ptr<const AnimatorController> controller,
                 std::shared_ptr<const Skeleton> skeleton, ClipSource clips);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;
  /// A parameter's index, -1 for none: callers that set it every frame keep the index and set it
  /// by that.
  int ParameterIndex(std::string_view name) const;
  void SetBool(int parameter, bool value);
  bool GetBool(int parameter) const;

  /// Turns a chain of joints, parents first, so that the last of them faces a point given in
  /// model space, each taking its share of the turn after the clips have posed them; a turn
  /// beyond `max_degrees` stops there, and `weight` (0 to 1) blends it in. An empty chain or a
  /// weight of 0 leaves the pose to the clips.
  void SetLookAt(const std::vector<int>& joints, const glm::vec3& point, float weight,
                 float max_degrees);
  void ClearLookAt() {
    Settle();
    look_.weight = 0;
  }

  /// Scales the playing of every layer; 0 freezes the pose.
  void SetSpeed(float speed) { speed_ = speed; }
  float Speed() const { return speed_; }

  /// Jumps to a state at once, without a crossfade, at a fraction of its clip.
  void Play(std::string_view state, int layer = 0, float normalized_time = 0);
  void CrossFade(std::string_view state, float duration, int layer = 0);
  bool IsInState(std::string_view state, int layer = 0) const;
  std::string_view CurrentState(int layer = 0) const;
  /// How far the current state's clip has played, in clip lengths (1.5 is halfway into the
  /// second loop).
  float NormalizedTime(int layer = 0) const;
  bool InTransition(int layer = 0) const;
  /// The length of a clip in seconds, 0 when the skeleton's model has no such clip.
  float ClipLength(std::string_view clip) const;
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int LayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);

  /// Advances by real seconds: transitions, playing and events. The new pose is worked out when
  /// first read, or before anything that would change it: it is always the pose as of the last
  /// update.
  void Update(float seconds);

  /// Called with the event's name each time a playing clip passes one of its markers.
  std::function<void(std::string_view)> on_event;

  const SkeletonPose& CurrentPose() const {
    Settle();
    return pose_;
  }
  /// Each joint in model space, after the last update.
  const std::vector<glm::mat4>& JointMatrices() const {
    Settle();
    return joint_matrices_;
  }
  /// A bone's place in model space; identity for a bone that is not there.
  glm::mat4 BoneTransform(std::string_view bone) const;
  /// The skinning matrices of the pose, worked out when first asked for after an update.
  const std::vector<glm::mat4>& Palette() const;
  const Skeleton& GetSkeleton() const { return skeleton(); }

 private:
  struct StateRuntime {
    const AnimatorState* data;
    const AnimationClip* clip;
    /// The state's own, kept here beside the clip that every update reads with them.
    float speed;
    bool loop;
    /// Whether one of the transitions leaving the state waits for the clip to play out.
    bool timed = false;
    std::vector<const AnimationEventMarker*> events;
  };
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the clip, unwrapped
    bool started = false;
  };
  struct TransitionRuntime {
    const AnimatorTransition* data;
    int from;  // -1: from any state
    int to;    // -1: no such state, never taken
    /// Parameter index and the value it must have; a missing parameter never holds.
    std::vector<std::pair<int, bool>> conditions;
  };
  /// A layer's states and transitions by index, and its mask as a weight per joint.
  struct LayerPlan {
    const AnimatorLayer* data;
    std::vector<StateRuntime> states;
    std::vector<float> joint_weights;
    std::vector<TransitionRuntime> transitions;
    /// Per state, in order, the transitions that can leave it.
    std::vector<std::vector<std::size_t>> leaving;
    /// The default state, -1 for a layer without states.
    int start = -1;
  };
  /// What every player of one controller on one skeleton with the same clips reads and none
  /// changes, worked out once and shared: a crowd of figures reads one copy of it.
  struct Plan {
    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Skeleton> skeleton;
    /// The clip of every state, layer after layer: with the two above, what tells plans apart.
    std::vector<const AnimationClip*> clips;
    std::vector<LayerPlan> layers;
  };
  /// A layer's playing, the player's own.
  struct LayerRuntime {
    float weight;
    Playing current;
    Playing previous;
    float fade_time = 0;
    float fade_duration = 0;
    /// The state and parameters under which the transitions last held none.
    int checked_state = -1;
    unsigned checked_version = 0;
  };
  struct Look {
    std::vector<int> joints;
    glm::vec3 point{0};
    float weight = 0;
    float max_degrees = 0;
  };

  /// The plan for a controller on a skeleton, shared with the players that have one alike.
  static std::shared_ptr<const Plan> SharedPlan(
      std::shared_ptr<const AnimatorController> controller,
      std::shared_ptr<const Skeleton> skeleton, const ClipSource& clips);
  static std::shared_ptr<const Plan> MakePlan(std::shared_ptr<const AnimatorController> controller,
                                              std::shared_ptr<const Skeleton> skeleton,
                                              std::vector<const AnimationClip*> clips);
  static int ParameterIndex(const AnimatorController& controller, std::string_view name);
  static int StateIndex(const LayerPlan& layer, std::string_view name);
  static float Normalized(const LayerPlan& layer, const Playing& playing);
  const Skeleton& skeleton() const { return *plan_->skeleton; }
  bool ConditionsHold(const TransitionRuntime& transition) const;
  void ConsumeTriggers(const TransitionRuntime& transition);
  void ApplyLook() const;
  void EvaluateTransitions(const LayerPlan& plan, LayerRuntime& layer);
  static void StartTransition(LayerRuntime& layer, int state, float duration);
  void Advance(const LayerPlan& plan, Playing& playing, float seconds, bool report);
  static void Sample(const LayerPlan& plan, const Playing& playing, SkeletonPose& out);
  void ComputePose() const;
  /// Works out the pose if an update has left it to be.
  void Settle() const {
    if (pose_stale_) ComputePose();
  }

  // What an update reads comes first, in the object itself, so that a crowd's updates touch
  // only their own first few cache lines and the shared plan. Most controllers have a layer or
  // two; the largest of the game have some twenty parameters.
  std::shared_ptr<const Plan> plan_;
  float speed_ = 1;
  /// Counts changes of `values_`.
  unsigned values_version_ = 0;
  /// Whether an update has left the pose to be worked out.
  mutable bool pose_stale_ = true;
  InlineArray<LayerRuntime, 2> layers_;
  InlineArray<bool, 24> values_;
  ClipSource clips_;
  // The pose and what follows from it, filled in when asked for.
  mutable SkeletonPose pose_;
  mutable std::vector<glm::mat4> joint_matrices_;
  mutable std::vector<glm::mat4> palette_;
  mutable bool palette_stale_ = true;
  Look look_;
};

}  // namespace Engine
