#include "engine/animation/animator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"

namespace Engine {

std::string_view Animator::ModelPath() const {
  if (!model.path.empty()) return model.path;
  auto* mesh = object().GetComponent<MeshRenderer>();
  return mesh ? std::string_view(mesh->model.path) : std::string_view();
}

void Animator::Build() const {
  std::string path(ModelPath());
  RenderSystem* system = RenderSystem::Current();
  tried_path_ = path;
  tried_system_ = system;
  if (system && !path.empty()) {
    model_ = system->Assets().GetModel(path);
    clip_models_.clear();
    for (const ModelRef& extra : clips)
      clip_models_.push_back(system->Assets().GetModel(extra.path));
  }
  const bool with_model = model_ && model_->skeleton;

  // Clips from other files follow the bones by name.
  retargeted_.clear();
  std::size_t count = 0;
  for (const auto& extra : clip_models_) count += extra ? extra->clips.size() : 0;
  retargeted_.reserve(count);
  for (const auto& extra : clip_models_) {
    if (!extra || !extra->skeleton || !with_model) continue;
    for (const auto& clip : extra->clips) {
      retargeted_.push_back(RetargetClip(*clip, *extra->skeleton, *model_->skeleton));
    }
  }

  std::vector<std::pair<std::string, bool>> kept;
  if (player_) {
    for (const AnimatorParameter& parameter : controller.parameters) {
      kept.emplace_back(parameter.name, player_->GetBool(parameter.name));
    }
  }
  auto find_clip = [this](std::string_view name) -> const AnimationClip* {
    if (model_) {
      if (const AnimationClip* own = model_->FindClip(name)) return own;
    }
    for (const AnimationClip& clip : retargeted_) {
      if (clip.name == name) return &clip;
    }
    return nullptr;
  };
  // Numbered across all animators: one made where another was gets no number seen before.
  static std::atomic<std::uint64_t> players_built{0};
  player_id_ = 0;  // none until the new one is made
  player_.emplace(std::make_shared<const AnimatorController>(controller),
                  model_ ? model_->skeleton : nullptr, find_clip);
  player_id_ = ++players_built;
  built_with_model_ = with_model;
  WakeWaiting();
  for (const auto& [name, value] : kept) player_->SetBool(name, value);
  player_->SetSpeed(speed);
  player_->on_event = [this](std::string_view name) {
    const_cast<Animator*>(this)->onEvent.Raise(std::string(name));
  };
}

void Animator::WaitForAnotherPlayer(const Object& owner, std::function<void()> wake) const {
  waiting_.Unsubscribe(&owner);
  waiting_.Subscribe(&owner, std::move(wake));
  // A new render system may give a model to a player built without one. Watched once for all who
  // wait here.
  if (!watching_systems_) {
    watching_systems_ = true;
    RenderSystem::CurrentChanged().Subscribe(this, [this] { WakeWaiting(); });
  }
}

bool Animator::Settled() const {
  return player_id_ != 0 && (built_with_model_ || (!RenderSystem::Current() && !tried_system_));
}

void Animator::WakeWaiting() const {
  waiting_.Raise();
  waiting_.Clear();
}

AnimatorPlayer& Animator::Ensure() const {
  // Built again once a model can be had: for animators made before the render system, or before
  // their model was named. One built with its model is kept.
  if (!built_with_model_) {
    // Without a render system no model can be had, whatever the path says.
    RenderSystem* system = RenderSystem::Current();
    // The number tells whether there is a player: the optional's own flag lies past the player's
    // end, a cache line away from what the update reads.
    if (player_id_ == 0 || system != tried_system_ || (system && ModelPath() != tried_path_))
      Build();
  }
  return *player_;
}

void Animator::OnEnable() { Ensure(); }

void Animator::OnDestroy() {
  // Those waiting look for another animator, as they do when theirs is gone.
  if (!IsSceneTeardown()) WakeWaiting();
}

void Animator::OnUpdate(float frame_time) {
  AnimatorPlayer& player = Ensure();
  player.SetSpeed(speed);
  player.Update(frame_time);
}

void Animator::SetBool(std::string_view name, bool value) { Ensure().SetBool(name, value); }
bool Animator::GetBool(std::string_view name) const { return Ensure().GetBool(name); }
void Animator::SetTrigger(std::string_view name) { Ensure().SetTrigger(name); }

// Asked of the player, whose parameters the index sets: they are those of `controller` when the
// player was built.
int Animator::ParameterIndex(std::string_view name) const { return Ensure().ParameterIndex(name); }

void Animator::SetBool(int parameter, bool value) { Ensure().SetBool(parameter, value); }
void Animator::ResetTrigger(std::string_view name) { Ensure().ResetTrigger(name); }

void Animator::SetSpeed(float value) {
  speed = value;
  Ensure().SetSpeed(value);
}

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  Ensure().Play(state, layer, normalized_time);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
  Ensure().CrossFade(state, duration, layer);
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return Ensure().IsInState(state, layer);
}

std::string_view Animator::CurrentState(int layer) const { return Ensure().CurrentState(layer); }
float Animator::NormalizedTime(int layer) const { return Ensure().NormalizedTime(layer); }
float Animator::ClipLength(std::string_view clip) const { return Ensure().ClipLength(clip); }
int Animator::LayerIndex(std::string_view name) const { return Ensure().LayerIndex(name); }
void Animator::SetLayerWeight(int layer, float weight) { Ensure().SetLayerWeight(layer, weight); }

bool Animator::HasBone(std::string_view bone) const {
  return Ensure().GetSkeleton().Find(bone) >= 0;
}

int Animator::JointIndex(std::string_view bone) const { return Ensure().GetSkeleton().Find(bone); }

void Animator::SetLookAt(const std::vector<int>& joints, const glm::vec3& point, float weight,
                         float max_degrees) {
  const glm::vec3 local =
      glm::vec3(glm::inverse(object().transform().LocalToWorld()) * glm::vec4(point, 1));
  Ensure().SetLookAt(joints, local, weight, max_degrees);
}

void Animator::ClearLookAt() { Ensure().ClearLookAt(); }

glm::mat4 Animator::BoneWorldTransform(std::string_view bone) const {
  return object().transform().LocalToWorld() * Ensure().BoneTransform(bone);
}

const std::vector<glm::mat4>& Animator::Palette() const { return Ensure().Palette(); }

void BoneAttachment::OnLateUpdate(float) {
  SceneObject* parent = object().parent();
  if (parent != parent_ || !animator_) {
    parent_ = parent;
    animator_ = parent ? parent->GetComponentInParent<Animator>() : nullptr;
    skeleton_key_ = nullptr;
  }
  Animator* animator = animator_.Get();
  if (!animator) return;
  // The bone is looked up again only when the skeleton played is another.
  if (const void* key = animator->SkeletonKey(); key != skeleton_key_) {
    skeleton_key_ = key;
    joint_ = animator->JointIndex(bone);
  }
  if (joint_ < 0) {
    // Nothing to follow until the skeleton played is another: looking again every frame would
    // find the same, once asking builds nothing (a player may still be due its model).
    if (animator->Settled()) Sleep(*animator);
    return;
  }
  const std::vector<glm::mat4>& joints = animator->Player()->JointMatrices();
  if (static_cast<std::size_t>(joint_) >= joints.size()) return;
  glm::mat4 place = animator->object().transform().LocalToWorld() * joints[joint_];
  glm::mat3 turn(glm::normalize(glm::vec3(place[0])), glm::normalize(glm::vec3(place[1])),
                 glm::normalize(glm::vec3(place[2])));
  glm::vec3 at = glm::vec3(place * glm::vec4(position, 1));
  object().transform().SetPositionAndRotation(at, glm::quat_cast(turn) * rotation);
}

void BoneAttachment::Sleep(const Animator& animator) {
  animator.WaitForAnotherPlayer(*this, [this] { ResumeLateUpdates(); });
  PauseLateUpdates();
}

}  // namespace Engine
