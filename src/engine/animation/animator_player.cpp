/*
 * Plays a layered state machine on a skeleton, turning named parameters and passing time into
 * joint matrices. Names are resolved once into a plan that alike players share and do not change,
 * while parameter values, clocks and fades belong to the player. Update moves the clocks, fires
 * events, takes transitions and then marks the pose stale; sampling, blending and the look are
 * done in ComputePose. Readers of the pose call Settle first, and so do the setters that change
 * what a pose is made from. The skinning palette has a stale mark of its own and is made later
 * still, when asked for.
 */
#include "engine/animation/animator_player.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/log/log.h"

namespace Engine {
namespace {

// After a long stall a looping clip reports each of its events this often at most.
constexpr int kMaxRepeatsPerUpdate = 2;

}  // namespace

// A null controller becomes an empty one and a null skeleton the shared empty one, so the rest of
// the class need not test for either. Triggers start unset whatever their default value says;
// bools take theirs.
AnimatorPlayer::AnimatorPlayer(std::shared_ptr<const AnimatorController> controller,
                               std::shared_ptr<const Skeleton> skeleton, ClipSource clips)
    : clips_(std::move(clips)) {
  if (!controller) controller = std::make_shared<AnimatorController>();
  // Players without a model share one empty skeleton, and so, alike in controller, one plan.
  static const std::shared_ptr<const Skeleton> none = std::make_shared<const Skeleton>();
  if (!skeleton) skeleton = none;
  plan_ = SharedPlan(std::move(controller), std::move(skeleton), clips_);
  const auto& parameters = plan_->controller->parameters;
  values_ = {parameters.size(), false};
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    values_[i] = parameters[i].type == AnimatorParameterType::Bool && parameters[i].default_value;
  }
  layers_ = {plan_->layers.size(), LayerRuntime{}};
  for (std::size_t i = 0; i < plan_->layers.size(); ++i) {
    layers_[i].weight = plan_->layers[i].data->weight;
    layers_[i].current.state = plan_->layers[i].start;
  }
}

// Clips are gathered layer by layer and state by state, the order in which MakePlan hands them out
// again. This happens before the lock is taken, so the caller's clip source never runs under the
// mutex.
std::shared_ptr<const AnimatorPlayer::Plan> AnimatorPlayer::SharedPlan(
    std::shared_ptr<const AnimatorController> controller, std::shared_ptr<const Skeleton> skeleton,
    const ClipSource& clips) {
  std::vector<const AnimationClip*> found;
  for (const AnimatorLayer& layer : controller->layers) {
    for (const AnimatorState& state : layer.states) {
      found.push_back(clips && !state.clip.empty() ? clips(state.clip) : nullptr);
    }
  }
  // Figures of one template each have their own copy of the controller, alike in value. A plan
  // in the list keeps its controller and skeleton alive, so their addresses there are never those
  // of others; its clips belong to the players' owners, and a plan lives only as long as a player
  // that holds it, whose owner keeps them.
  static std::mutex mutex;
  // Weak pointers let a plan die with its last player; the sweep below keeps dead entries from
  // piling up.
  static std::vector<std::weak_ptr<const Plan>> plans;
  const std::scoped_lock lock(mutex);
  std::erase_if(plans, [](const std::weak_ptr<const Plan>& plan) { return plan.expired(); });
  for (const auto& weak : plans) {
    std::shared_ptr<const Plan> plan = weak.lock();
    // Skeletons and clips are compared by address, and controllers by value only when their
    // addresses differ.
    if (plan && plan->skeleton == skeleton && plan->clips == found &&
        (plan->controller == controller || *plan->controller == *controller))
      return plan;
  }
  // Made while the lock is still held, so two threads asking for the same plan cannot both build
  // it.
  std::shared_ptr<const Plan> plan =
      MakePlan(std::move(controller), std::move(skeleton), std::move(found));
  plans.push_back(plan);
  return plan;
}

// Resolves names to indices and pointers, so that playing needs no lookups by name. The plan
// stores pointers into its own controller, which must therefore stay unchanged for as long as the
// plan lives. Unknown names do not fail: they become -1 or a null clip.
std::shared_ptr<const AnimatorPlayer::Plan> AnimatorPlayer::MakePlan(
    std::shared_ptr<const AnimatorController> controller, std::shared_ptr<const Skeleton> skeleton,
    std::vector<const AnimationClip*> clips) {
  auto plan = std::make_shared<Plan>();
  plan->controller = std::move(controller);
  plan->skeleton = std::move(skeleton);
  plan->clips = std::move(clips);
  const AnimatorController& authored = *plan->controller;
  const Skeleton& bones = *plan->skeleton;
  const std::size_t joint_count = bones.joints.size();
  std::size_t clip = 0;
  for (const AnimatorLayer& data : authored.layers) {
    LayerPlan layer{&data, {}, {}, {}, {}};
    for (const AnimatorState& state : data.states) {
      StateRuntime runtime{&state, plan->clips[clip++], state.speed, state.loop, false, {}};
      if (!state.clip.empty() && !runtime.clip) {
        Log::Warning("Animator state {} plays {}, which the model does not have", state.name,
                     state.clip);
      }
      for (const AnimationEventMarker& marker : authored.events) {
        if (marker.clip == state.clip) runtime.events.push_back(&marker);
      }
      layer.states.push_back(runtime);
    }
    // A joint is in the mask when it or one of its ancestors is named there.
    layer.joint_weights.assign(joint_count, data.mask.empty() ? 1.0f : 0.0f);
    // Walks from the joint up to its root. With a mask naming Spine and a chain Hips, Spine, Head,
    // the Head matches at its parent and gets 1, while Hips reaches parent -1 unmatched and stays
    // 0.
    for (std::size_t j = 0; j < joint_count && !data.mask.empty(); ++j) {
      for (int at = static_cast<int>(j); at >= 0; at = bones.joints[at].parent) {
        if (std::find(data.mask.begin(), data.mask.end(), bones.joints[at].name) !=
            data.mask.end()) {
          layer.joint_weights[j] = 1;
          break;
        }
      }
    }
    for (const AnimatorTransition& transition : data.transitions) {
      // A from of -1 stands for any state, and a to of -1 for a transition that cannot be taken.
      TransitionRuntime runtime{&transition,
                                transition.from.empty() ? -1 : StateIndex(layer, transition.from),
                                StateIndex(layer, transition.to),
                                {}};
      // A transition from a state that is not there is never taken.
      if (!transition.from.empty() && runtime.from < 0) runtime.to = -1;
      // An unknown parameter is kept as index -1, which ConditionsHold refuses; dropping the
      // condition would let the transition pass more easily.
      for (const AnimatorCondition& condition : transition.conditions)
        runtime.conditions.emplace_back(ParameterIndex(authored, condition.parameter),
                                        condition.when);
      layer.transitions.push_back(std::move(runtime));
    }
    // Lists for each state the transitions that can leave it, in authored order, which is also
    // their priority.
    layer.leaving.resize(layer.states.size());
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
      const TransitionRuntime& transition = layer.transitions[t];
      if (transition.to < 0) continue;
      for (std::size_t state = 0; state < layer.states.size(); ++state) {
        const int at = static_cast<int>(state);
        // A transition from any state skips its own target, or it would restart that state while
        // its conditions held. With states 0, 1 and 2, one from any to 1 is listed under 0 and 2.
        // A transition that names its source may lead back to it.
        if (transition.from < 0 ? transition.to != at : transition.from == at) {
          layer.leaving[state].push_back(t);
          // Marks states whose way out depends on time, which must be checked on each update even
          // when no parameter changed.
          if (transition.data->exit_time >= 0) layer.states[state].timed = true;
        }
      }
    }
    const int start = StateIndex(layer, data.default_state);
    // An unknown default falls back to the first state; -1 marks a layer without states, which the
    // playing code skips.
    layer.start = start >= 0 ? start : (layer.states.empty() ? -1 : 0);
    plan->layers.push_back(std::move(layer));
  }
  return plan;
}

int AnimatorPlayer::ParameterIndex(std::string_view name) const {
  return ParameterIndex(*plan_->controller, name);
}

// The first parameter of that name wins when names repeat.
int AnimatorPlayer::ParameterIndex(const AnimatorController& controller, std::string_view name) {
  const auto& parameters = controller.parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorPlayer::StateIndex(const LayerPlan& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].data->name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorPlayer::LayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (plan_->layers[i].data->name == name) return static_cast<int>(i);
  }
  return -1;
}

bool AnimatorPlayer::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

void AnimatorPlayer::SetBool(std::string_view name, bool value) {
  int index = ParameterIndex(name);
  SetBool(index, value);
}

bool AnimatorPlayer::GetBool(std::string_view name) const {
  int index = ParameterIndex(name);
  return index >= 0 && values_[index];
}

// Ignores an index out of range, including the -1 of an unknown name. The version rises only when
// a value really changes, since EvaluateTransitions takes an unchanged version as leave to skip
// its work.
void AnimatorPlayer::SetBool(int parameter, bool value) {
  if (parameter < 0 || parameter >= static_cast<int>(values_.size())) return;
  if (values_[parameter] == value) return;
  values_[parameter] = value;
  ++values_version_;
}

bool AnimatorPlayer::GetBool(int parameter) const {
  return parameter >= 0 && parameter < static_cast<int>(values_.size()) && values_[parameter];
}

// A trigger is a stored bool that stays set until a transition consumes it or it is reset, so it
// may be set well before any state can use it.
void AnimatorPlayer::SetTrigger(std::string_view name) { SetBool(name, true); }
void AnimatorPlayer::ResetTrigger(std::string_view name) { SetBool(name, false); }

// The weight of layer 0 is stored but has no effect, as ComputePose counts the bottom layer as
// full.
void AnimatorPlayer::SetLayerWeight(int layer, float weight) {
  Settle();
  if (layer >= 0 && layer < LayerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Cuts to the state without a fade, dropping one under way. A normalized time of 0.5 in a 2 second
// clip starts at 1 second. An unknown layer or state leaves the playing as it was, and the pose is
// not marked stale here: the next Update does that.
void AnimatorPlayer::Play(std::string_view state, int layer, float normalized_time) {
  if (layer < 0 || layer >= LayerCount()) return;
  Settle();
  LayerRuntime& runtime = layers_[layer];
  const int index = StateIndex(plan_->layers[layer], state);
  if (index < 0) return;
  const AnimationClip* clip = plan_->layers[layer].states[index].clip;
  runtime.current = {index, clip ? normalized_time * clip->length : 0, false};
  runtime.previous = {};
  runtime.fade_duration = 0;
}

void AnimatorPlayer::CrossFade(std::string_view state, float duration, int layer) {
  if (layer < 0 || layer >= LayerCount()) return;
  const int index = StateIndex(plan_->layers[layer], state);
  if (index < 0) return;
  Settle();
  StartTransition(layers_[layer], index, duration);
}

bool AnimatorPlayer::IsInState(std::string_view state, int layer) const {
  return CurrentState(layer) == state;
}

// During a fade this is the state being entered, not the one fading out.
std::string_view AnimatorPlayer::CurrentState(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const int current = layers_[layer].current.state;
  if (current < 0) return {};
  return plan_->layers[layer].states[current].data->name;
}

// Looping states count on past 1: 5 seconds into a 2 second clip gives 2.5, where a state that
// does not loop gives 1. Without a clip, or with one of no length, the state counts as finished,
// so an exit time of up to 1 is met at once.
float AnimatorPlayer::Normalized(const LayerPlan& layer, const Playing& playing) {
  if (playing.state < 0) return 0;
  const StateRuntime& state = layer.states[playing.state];
  if (!state.clip || state.clip->length <= 0) return 1;
  float normalized = playing.time / state.clip->length;
  return state.loop ? normalized : std::min(normalized, 1.0f);
}

float AnimatorPlayer::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return Normalized(plan_->layers[layer], layers_[layer].current);
}

bool AnimatorPlayer::InTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[layer].previous.state >= 0;
}

// Asks the clip source itself, so clips that no state plays are found too.
float AnimatorPlayer::ClipLength(std::string_view clip) const {
  const AnimationClip* found = clips_ ? clips_(clip) : nullptr;
  return found ? found->length : 0;
}

// The matrix is in model space; an unknown bone gives the identity.
glm::mat4 AnimatorPlayer::BoneTransform(std::string_view bone) const {
  const int index = skeleton().Find(bone);
  Settle();
  if (index < 0 || index >= static_cast<int>(joint_matrices_.size())) return glm::mat4(1);
  return joint_matrices_[index];
}

// A transition without conditions holds, leaving its exit time, if it has one, as the sole gate.
bool AnimatorPlayer::ConditionsHold(const TransitionRuntime& transition) const {
  for (const auto& [index, when] : transition.conditions) {
    if (index < 0 || values_[index] != when) return false;
  }
  return true;
}

// Call it only after ConditionsHold, which has ruled out the -1 indices used here unchecked.
// Layers are evaluated in order, so a trigger consumed by a lower layer is already unset for those
// above it in the same update.
void AnimatorPlayer::ConsumeTriggers(const TransitionRuntime& transition) {
  for (const auto& [index, when] : transition.conditions) {
    if (plan_->controller->parameters[index].type == AnimatorParameterType::Trigger) {
      if (values_[index]) ++values_version_;
      values_[index] = false;
    }
  }
}

// Takes at most one transition per call, the first in authored order whose exit time and
// conditions are met.
void AnimatorPlayer::EvaluateTransitions(const LayerPlan& plan, LayerRuntime& layer) {
  if (layer.current.state < 0) return;
  const auto state = static_cast<std::size_t>(layer.current.state);
  // Without a timed way out, a state left as it was under the same parameters stays.
  if (layer.current.state == layer.checked_state && values_version_ == layer.checked_version &&
      !plan.states[state].timed)
    return;
  layer.checked_state = layer.current.state;
  layer.checked_version = values_version_;
  for (std::size_t leaving : plan.leaving[state]) {
    const TransitionRuntime& transition = plan.transitions[leaving];
    const float exit_time = transition.data->exit_time;
    // A negative exit time means the transition may be taken at any moment.
    if (exit_time >= 0 && Normalized(plan, layer.current) < exit_time) continue;
    if (!ConditionsHold(transition)) continue;
    ConsumeTriggers(transition);
    StartTransition(layer, transition.to, transition.data->duration);
    layer.checked_state = -1;  // the new state is checked afresh, even when it is the same
    return;
  }
}

// The outgoing state goes on playing from where it was while it fades. A transition begun in the
// middle of a fade drops the older outgoing state, as only one is kept. Without a positive
// duration, the change is a cut.
void AnimatorPlayer::StartTransition(LayerRuntime& layer, int state, float duration) {
  if (duration > 0 && layer.current.state >= 0) {
    layer.previous = layer.current;
    layer.fade_time = 0;
    layer.fade_duration = duration;
  } else {
    layer.previous = {};
    layer.fade_duration = 0;
  }
  layer.current = {state, 0, false};
}

// A looping state's time is left unwrapped, because loop counts and exit times need the full run;
// Sample wraps it. Update passes `report` as false for the outgoing state, so a state fading out
// fires no events.
void AnimatorPlayer::Advance(const LayerPlan& plan, Playing& playing, float seconds, bool report) {
  if (playing.state < 0) return;
  const StateRuntime& state = plan.states[playing.state];
  float before = playing.time;
  bool first = !playing.started;
  playing.started = true;
  playing.time += seconds * state.speed;
  if (!state.clip) return;
  float length = state.clip->length;
  if (!state.loop) playing.time = std::min(playing.time, length);
  if (!report || !on_event || (playing.time <= before && !first)) return;

  // A marker fires each time the playing passes it: once per loop for a looping clip. The
  // window is (before, now], and takes in its start on the first update of a state.
  for (const AnimationEventMarker* marker : state.events) {
    // Clips of no length are handled here too, which keeps the division below from meeting zero.
    if (!state.loop || length <= 0) {
      bool after_start = first ? marker->time >= before : marker->time > before;
      if (after_start && marker->time <= playing.time) on_event(marker->name);
      continue;
    }
    float offset = (before - marker->time) / length;
    // Finds the first loop in which the marker lies inside the window. For a 2 second clip, a
    // marker at 0.5 and a step from 4.4 to 4.6, the offset is 1.95, so loop 2 is tried: 0.5 + 4 =
    // 4.5 fires, and loop 3 at 6.5 ends it. On the first update, rounding up lets a marker exactly
    // at the start fire.
    float loop = std::max(first ? std::ceil(offset) : std::floor(offset) + 1, 0.0f);
    for (int repeat = 0; repeat < kMaxRepeatsPerUpdate; ++repeat, ++loop) {
      if (marker->time + loop * length > playing.time) break;
      on_event(marker->name);
    }
  }
}

// Time never runs backwards: a negative product counts as 0. Clocks move before transitions are
// evaluated, so exit times see this frame's time, and a state entered now stays at its start until
// the next update.
void AnimatorPlayer::Update(float seconds) {
  float scaled = std::max(seconds * speed_, 0.0f);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const LayerPlan& plan = plan_->layers[i];
    LayerRuntime& layer = layers_[i];
    Advance(plan, layer.current, scaled, true);
    if (layer.previous.state >= 0) {
      Advance(plan, layer.previous, scaled, false);
      // The fade runs on the player's scaled time, but not on the speed of either state.
      layer.fade_time += scaled;
      if (layer.fade_time >= layer.fade_duration) layer.previous = {};
    }
    EvaluateTransitions(plan, layer);
  }
  pose_stale_ = true;
}

// Leaves `out` as it came when there is no state or clip, so such a layer shows the pose below it.
void AnimatorPlayer::Sample(const LayerPlan& plan, const Playing& playing, SkeletonPose& out) {
  if (playing.state < 0) return;
  const StateRuntime& state = plan.states[playing.state];
  if (!state.clip) return;
  float length = state.clip->length;
  float time = playing.time;
  if (length > 0) time = state.loop ? std::fmod(time, length) : std::min(time, length);
  state.clip->Sample(time, out);
}

// Builds up from the rest pose, layer by layer, then makes the matrices and lastly bends them
// towards the look, which needs them finished.
void AnimatorPlayer::ComputePose() const {
  // Filled in place: a frame's pose allocates nothing once the first is made.
  const auto& joints = skeleton().joints;
  pose_.resize(joints.size());
  for (std::size_t j = 0; j < joints.size(); ++j) pose_[j] = joints[j].rest;
  // Worked in, a pose at a time, by every player of the thread.
  thread_local SkeletonPose scratch, scratch_previous;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const LayerPlan& plan = plan_->layers[i];
    const LayerRuntime& layer = layers_[i];
    // Each layer starts from the pose below it, so the joints its clips leave alone keep it.
    scratch = pose_;
    Sample(plan, layer.current, scratch);
    // The outgoing state is sampled over the same lower pose and then blended: 0.1 seconds into a
    // 0.4 second fade, the new state counts for a quarter.
    if (layer.previous.state >= 0 && layer.fade_duration > 0) {
      scratch_previous = pose_;
      Sample(plan, layer.previous, scratch_previous);
      float t = std::clamp(layer.fade_time / layer.fade_duration, 0.0f, 1.0f);
      for (std::size_t j = 0; j < scratch.size(); ++j) {
        scratch[j] = JointTransform::Blend(scratch_previous[j], scratch[j], t);
      }
    }
    float weight = i == 0 ? 1.0f : layer.weight;
    for (std::size_t j = 0; j < pose_.size(); ++j) {
      // Layer weight and mask multiply: a masked-out joint keeps the lower pose at any layer
      // weight, and a full one is copied without blending.
      float w = weight * plan.joint_weights[j];
      if (w >= 1) {
        pose_[j] = scratch[j];
      } else if (w > 0) {
        pose_[j] = JointTransform::Blend(pose_[j], scratch[j], w);
      }
    }
  }
  skeleton().ModelMatrices(pose_, joint_matrices_);
  if (look_.weight > 0 && !look_.joints.empty()) ApplyLook();
  pose_stale_ = false;
  palette_stale_ = true;
}

const std::vector<glm::mat4>& AnimatorPlayer::Palette() const {
  // Only a drawn figure asks for it: one off screen, or a game run without a picture, leaves it.
  Settle();
  // Tested after Settle, since computing a pose is what sets this mark.
  if (palette_stale_) {
    skeleton().Palette(joint_matrices_, palette_);
    palette_stale_ = false;
  }
  return palette_;
}

// The point is in model space, and the joints are expected parents first. The look is kept and
// applied to each pose computed from then on, while its weight is above 0.
void AnimatorPlayer::SetLookAt(const std::vector<int>& joints, const glm::vec3& point, float weight,
                               float max_degrees) {
  Settle();
  look_.joints.assign(joints.begin(), joints.end());
  look_.point = point;
  look_.weight = std::clamp(weight, 0.0f, 1.0f);
  look_.max_degrees = std::max(max_degrees, 0.0f);
}

namespace {

// Divides out the scale, because a quaternion can be taken only from a pure rotation. A nearly
// zero axis is left alone to avoid dividing by zero.
glm::quat RotationOf(const glm::mat4& matrix) {
  glm::mat3 turn{glm::vec3(matrix[0]), glm::vec3(matrix[1]), glm::vec3(matrix[2])};
  for (int axis = 0; axis < 3; ++axis) {
    const float length = glm::length(turn[axis]);
    if (length > 1e-6f) turn[axis] /= length;
  }
  return glm::normalize(glm::quat_cast(turn));
}

}  // namespace

// Spreads one turn over the chain, measuring each joint again after those before it have moved.
// What is left is divided among the joints still to come: 60 degrees over three gives 20, then 40
// / 2, then 20 / 1. A joint that is skipped or needs less than its share leaves the rest to those
// after it.
void AnimatorPlayer::ApplyLook() const {
  const auto& joints = skeleton().joints;
  const int count = static_cast<int>(joints.size());
  const auto links = static_cast<int>(look_.joints.size());
  float total = -1;  // the turn of the whole chain, fixed at its first joint
  float turned = 0;
  for (int k = 0; k < links; ++k) {
    const int j = look_.joints[static_cast<std::size_t>(k)];
    if (j < 0 || j >= count) continue;
    const glm::mat4& placed = joint_matrices_[static_cast<std::size_t>(j)];
    glm::vec3 want = look_.point - glm::vec3(placed[3]);
    // A point practically on the joint gives no direction to turn to, so the chain stops there,
    // keeping the turns already made.
    if (glm::dot(want, want) < 1e-6f) return;
    want = glm::normalize(want);
    // The way the joint faces: the model's forward in the bind pose, carried by the pose.
    const glm::vec3 bind_forward =
        glm::mat3(joints[static_cast<std::size_t>(j)].inverse_bind) * glm::vec3(0, 0, 1);
    if (glm::dot(bind_forward, bind_forward) < 1e-12f) continue;
    const glm::vec3 facing = glm::normalize(RotationOf(placed) * glm::normalize(bind_forward));
    // Rounding can push the dot product just past 1, where acos gives no number; hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(facing, want), -1.0f, 1.0f));
    // The limit comes before the weight: 90 degrees off with a limit of 70 and a weight of 0.5
    // gives 35.
    if (total < 0) total = std::min(angle, glm::radians(look_.max_degrees)) * look_.weight;
    const float turn = std::min((total - turned) / static_cast<float>(links - k), angle);
    if (turn <= 1e-5f) continue;
    glm::vec3 axis = glm::cross(facing, want);
    // When the target is directly behind, the cross product vanishes and names no axis, so the
    // turn is made about the vertical.
    if (glm::dot(axis, axis) < 1e-10f) axis = glm::vec3(0, 1, 0);
    const glm::quat delta = glm::angleAxis(turn, glm::normalize(axis));
    // The turn is made in model space; the joint's own rotation lies inside its parent's.
    const int parent = joints[static_cast<std::size_t>(j)].parent;
    const glm::quat above =
        RotationOf(parent >= 0 ? joint_matrices_[static_cast<std::size_t>(parent)]
                               : skeleton().root_transform);
    JointTransform& local = pose_[static_cast<std::size_t>(j)];
    // Going up through the parent's rotation, turning and coming back down makes `above * local`
    // become `delta * above * local`, which is the turn wanted in model space.
    local.rotation = glm::normalize(glm::inverse(above) * delta * above * local.rotation);
    turned += turn;
    // Matrices are made anew after each turn, so the next joint sees its parent already turned and
    // the last pass leaves them in step with the pose.
    skeleton().ModelMatrices(pose_, joint_matrices_);
  }
}

}  // namespace Engine
