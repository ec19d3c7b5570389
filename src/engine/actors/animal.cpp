/*
 * Keeps what a character is doing: the animation names by layer, the active state with its moving
 * and mode flags, and the link between a rider and its mount. State changes go through
 * ActivateState, which treats death as final until Revive. Rider and Mount hold handles to each
 * other, which MountNow and DismountNow write together, and GetSpeed follows that link to report
 * the velocity of whichever body really carries the character.
 */
#include "engine/actors/animal.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/actors/actor_input.h"
#include "engine/content/schema.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

namespace {
// CurrentClips returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::string> kNoClips;
}

void ActorAnimator::Describe(Schema<ActorAnimator>&) {}

// Resets the clips to a single one named like the state, so a caller with its own clip list has to
// call SetClips after Play.
void ActorAnimator::Play(std::string_view layer, std::string_view state) {
  auto found = layers_.find(layer);
  if (found == layers_.end()) found = layers_.emplace(std::string(layer), LayerState{}).first;
  found->second.state = std::string(state);
  found->second.clips = {std::string(state)};
}

std::string_view ActorAnimator::CurrentState(std::string_view layer) const {
  auto found = layers_.find(layer);
  return found == layers_.end() ? std::string_view{} : std::string_view(found->second.state);
}

const std::vector<std::string>& ActorAnimator::CurrentClips(std::string_view layer) const {
  auto found = layers_.find(layer);
  return found == layers_.end() ? kNoClips : found->second.clips;
}

void ActorAnimator::SetClips(std::string_view layer, std::vector<std::string> clips) {
  auto found = layers_.find(layer);
  if (found == layers_.end()) found = layers_.emplace(std::string(layer), LayerState{}).first;
  found->second.clips = std::move(clips);
}

void ActorAnimator::Stop(std::string_view layer) {
  auto found = layers_.find(layer);
  if (found != layers_.end()) layers_.erase(found);
}

void AnimalController::Describe(Schema<AnimalController>& schema) {
  schema.Field("isPlayer", &AnimalController::isPlayer)
      .Field("turnSpeed", &AnimalController::turnSpeed)
      .Field("onDeath", &AnimalController::onDeath);
}

// The states exist from construction, so handlers can be attached early; each is held by
// unique_ptr, which keeps pointers from FindState valid when the vector grows.
AnimalController::AnimalController() {
  auto add = [this](int id, const char* name) {
    auto state = std::make_unique<ActorState>();
    state->id = id;
    state->name = name;
    states_.push_back(std::move(state));
  };
  add(StateId::Idle, "Idle");
  add(StateId::Locomotion, "Locomotion");
  add(StateId::Jump, "Jump");
  add(StateId::Death, "Death");
}

void AnimalController::OnEnable() {
  if (isPlayer) MainAnimal = this;
}

ActorState* AnimalController::FindState(int id) {
  for (auto& state : states_) {
    if (state->id == id) return state.get();
  }
  return nullptr;
}

// The active id changes before the event is raised, so handlers of the death state already see
// IsAlive as false, and a second activation from inside one returns at the first line.
void AnimalController::ActivateState(int id) {
  if (!IsAlive()) return;
  ActorState* state = FindState(id);
  if (!state) return;
  active_state_ = id;
  if (id == StateId::Death) {
    moving_ = false;
    in_mode_ = false;
  }
  // A handler may destroy this controller; the handle is tested before onDeath and the object are
  // touched again.
  Handle<AnimalController> self(this);
  state->onEnterState.Raise();
  if (id == StateId::Death && self && !onDeath.empty()) onDeath.Invoke(object());
}

void AnimalController::StopMoving() { moving_ = false; }

void AnimalController::StopMode() { in_mode_ = false; }

void AnimalController::RotateTowards(const glm::vec3& direction) {
  glm::vec3 flat(direction.x, 0, direction.z);
  // A direction straight up or down flattens to zero length, which normalize would turn into NaN.
  if (glm::dot(flat, flat) < 1e-10f) return;
  Transform& t = object().transform();
  t.LookAt(t.position() + glm::normalize(flat));
}

SceneObject* AnimalController::RootBone() const {
  SceneObject* bone = root_bone_.Get();
  return bone ? bone : &object();
}

// The starting count of -1 matches no real count, so the first call does the lookup. Absent parts
// are cached as null too, and are not searched for again until the count changes.
const AnimalController::RoleCache& AnimalController::Roles() const {
  const std::size_t count = object().ComponentCount();
  if (roles_.components == count) return roles_;
  roles_.components = count;
  roles_.body = GetComponent<Rigidbody>();
  roles_.animator = GetComponent<ActorAnimator>();
  roles_.rider = GetComponent<Rider>();
  roles_.mount = GetComponent<Mount>();
  return roles_;
}

Rigidbody* AnimalController::Body() const { return Roles().body.Get(); }
ActorAnimator* AnimalController::Animator() const { return Roles().animator.Get(); }
Rider* AnimalController::RiderRole() const { return Roles().rider.Get(); }
Mount* AnimalController::MountRole() const { return Roles().mount.Get(); }

void Mount::Describe(Schema<Mount>& schema) { schema.Field("mountPoint", &Mount::mountPoint); }

ActorInput* Mount::Input() const { return GetComponent<ActorInput>(); }

// Both ends of the link have to agree: the mount's handle alone does not show that its rider is
// still riding, or riding this mount.
bool Mount::RiderIsPlayer() const {
  Rider* seated = rider.Get();
  if (!seated || !seated->IsRiding() || seated->CurrentMount() != this) return false;
  auto* animal = seated->GetComponent<AnimalController>();
  return animal && animal->IsPlayerControlled();
}

void Rider::Describe(Schema<Rider>& schema) {
  schema.Field("startMounted", &Rider::startMounted).Field("parentToMount", &Rider::parentToMount);
}

void Rider::OnFirstFrame() {
  if (startMounted && !riding_ && mountStored) MountNow(mountStored.Get());
}

// Changing mounts dismounts first, so onEndDismounting is raised before onEndMounting; mounting
// the current mount again does nothing and raises nothing.
void Rider::MountNow(Mount* mount) {
  if (!mount) return;
  if (riding_ && mountStored.Get() == mount) return;
  if (riding_) DismountNow();
  mountStored = mount;
  mount->rider = this;
  riding_ = true;
  SceneObject* seat = mount->mountPoint ? mount->mountPoint.Get() : &mount->object();
  if (parentToMount) {
    object().SetParent(seat, false);
    object().transform().SetLocalPosition(glm::vec3(0));
    // The glm constructor takes w first, so this is the identity rotation: the rider faces as the
    // seat does.
    object().transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  } else {
    object().transform().SetPositionAndRotation(seat->transform().position(),
                                                seat->transform().rotation());
  }
  onEndMounting.Raise();
}

void Rider::DismountNow() {
  if (!riding_) return;
  Mount* mount = mountStored.Get();
  riding_ = false;
  if (mount) {
    // Clears the link only while it still names this rider, since another may have taken the
    // mount.
    if (mount->rider == this) mount->rider = nullptr;
    // One unit against the mount's right axis: at (5, 0, 0) with right (1, 0, 0) the rider lands
    // at (4, 0, 0).
    glm::vec3 beside =
        mount->object().transform().position() + mount->object().transform().right() * -1.0f;
    if (object().parent() && object().IsChildOf(&mount->object())) object().SetParent(nullptr);
    object().transform().SetPosition(beside);
  }
  onEndDismounting.Raise();
}

// A mount without a rigidbody gives zero, not the rider's own velocity; a mount without a
// controller falls through to the rider's body.
glm::vec3 GetSpeed(const AnimalController* animal) {
  if (!animal) return glm::vec3(0);
  if (Rider* rider = animal->RiderRole(); rider && rider->IsRiding()) {
    if (Mount* mount = rider->CurrentMount(); mount && mount->Animal()) {
      Rigidbody* body = mount->Animal()->Body();
      return body ? body->velocity() : glm::vec3(0);
    }
  }
  Rigidbody* body = animal->Body();
  return body ? body->velocity() : glm::vec3(0);
}

}  // namespace Engine::Actors
