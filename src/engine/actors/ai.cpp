/*
 * Walks characters to destinations and runs the state machine that decides where they go. On an
 * update the brain runs its state's tasks and then its transitions; a target or destination given
 * to the brain is passed on to the movement, whose own update takes the steps. Both look up their
 * character on first use and stop acting once it is dead.
 */
#include "engine/actors/ai.h"

#include <algorithm>

#include "engine/actors/animal.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

void AIMovement::Describe(Schema<AIMovement>& schema) {
  schema.Field("speed", &AIMovement::speed)
      .Field("stoppingDistance", &AIMovement::stoppingDistance)
      .Field("slowingDistance", &AIMovement::slowingDistance)
      .Field("slowFloor", &AIMovement::slowFloor);
}

AnimalController* AIMovement::Animal() const {
  if (!animal_) animal_ = object().GetComponentInParent<AnimalController>();
  return animal_.Get();
}

void AIMovement::SetDestination(const glm::vec3& destination, bool move) {
  destination_ = destination;
  arrived_ = false;
  moving_ = move;
}

// A null target drops the old one but leaves the destination and the moving flag, so a walk under
// way goes on to the last point.
void AIMovement::SetTarget(SceneObject* target, bool move) {
  target_ = target;
  if (target) SetDestination(target->transform().position(), move);
}

void AIMovement::Stop() {
  moving_ = false;
  if (auto* animal = Animal()) animal->StopMoving();
}

float AIMovement::RemainingDistance() const {
  glm::vec3 here = object().transform().position();
  glm::vec3 to = destination_ - here;
  to.y = 0;
  return glm::length(to);
}

void AIMovement::OnUpdate(float frame_time) {
  AnimalController* animal = Animal();
  if (animal && !animal->IsAlive()) {
    moving_ = false;
    return;
  }
  // Runs before the moving check, so the destination tracks the target even while standing;
  // walking starts again only through SetDestination or SetTarget.
  if (SceneObject* target = target_.Get(); target && updateDestination && MayChaseTarget()) {
    destination_ = target->transform().position();
  }
  if (!moving_) return;
  const float remaining = RemainingDistance();
  const float own_speed = glm::length(GetSpeed(animal));
  // The margin grows with speed: at 3.5 units a second the defaults stop at 0.5 + 0.2 * 3.5 = 1.2.
  const float stop = stoppingDistance + 0.2f * own_speed;
  if (remaining <= stop) {
    moving_ = false;
    arrived_ = true;
    if (animal) animal->SetMoving(false);
    // Raised after the flags are set, with nothing written afterwards, so a handler can give a new
    // destination and have it kept.
    onArrived.Raise(destination_);
    return;
  }
  float factor = 1;
  if (slowingDistance + 0.2f * own_speed > stop && remaining < slowingDistance) {
    // With the defaults, 1.5 left gives 1.5 / 2 = 0.75 of the speed; below 0.6 left the floor of
    // 0.3 holds.
    factor = std::max(remaining / slowingDistance, slowFloor);
    if (animal) animal->sprint = false;
  }
  // A seated rider steers its mount: the mount is what moves and turns.
  AnimalController* body = animal;
  if (Rider* rider = animal ? animal->RiderRole() : nullptr; rider && rider->IsRiding()) {
    if (Mount* mount = rider->CurrentMount(); mount && mount->Animal()) body = mount->Animal();
  }
  Transform& moved = body ? body->object().transform() : object().transform();
  glm::vec3 here = object().transform().position();
  glm::vec3 to = destination_ - here;
  to.y = 0;
  // Capped by the distance left, so a long frame does not carry it past the destination.
  const float step = std::min(remaining, speed * factor * frame_time);
  if (step > 0) {
    glm::vec3 dir = to / remaining;
    moved.SetPosition(moved.position() + dir * step);
    if (animal) animal->SetMoving(true);
    if (body) {
      body->SetMoving(true);
      body->RotateTowards(dir);
    }
  }
}

void AIBrain::Describe(Schema<AIBrain>&) {}

void AIBrain::OnCreate() {
  if (!mover_) mover_ = object().GetComponentInChildren<AIMovement>(true);
}

AnimalController* AIBrain::Animal() const {
  if (!animal_) animal_ = object().GetComponentInParent<AnimalController>();
  return animal_.Get();
}

void AIBrain::PlayState(std::shared_ptr<AIState> state) {
  state_ = std::move(state);
  // One check time per transition, counted from entry: entering at clock 10 with an interval of 2
  // puts the first check at 12, unless firstDecide is set.
  last_checks_.assign(state_ ? state_->transitions.size() : 0, clock_);
  if (!state_) return;
  // A task's Start may call PlayState and replace state_; this copy keeps the task list alive
  // during the loop.
  auto keep = state_;
  for (auto& task : keep->tasks) task->Start(*this);
}

void AIBrain::SetTarget(SceneObject* target, bool move) {
  target_ = target;
  if (auto* mover = Mover()) mover->SetTarget(target, move);
}

void AIBrain::SetDestination(const glm::vec3& destination, bool move) {
  if (auto* mover = Mover()) mover->SetDestination(destination, move);
}

AnimalController* AIBrain::TargetAnimal() const {
  SceneObject* target = target_.Get();
  return target ? target->GetComponentInParent<AnimalController>() : nullptr;
}

void AIBrain::OnUpdate(float frame_time) {
  clock_ += frame_time;
  if (!state_) return;
  if (auto* animal = Animal(); animal && !animal->IsAlive()) return;
  std::shared_ptr<AIState> keep = state_;
  for (auto& task : keep->tasks) task->Update(*this, frame_time);
  if (state_ != keep) return;
  const bool all = firstDecide;
  for (std::size_t i = 0; i < keep->transitions.size(); ++i) {
    const AITransition& transition = keep->transitions[i];
    if (!transition.decision) continue;
    if (!all && clock_ - last_checks_[i] < transition.decision->interval) continue;
    last_checks_[i] = clock_;
    const bool result = transition.decision->Decide(*this, static_cast<int>(i));
    const auto& next = result ? transition.trueState : transition.falseState;
    if (next && next != keep) {
      // Cleared before PlayState, so a task started by the new state can set it again for that
      // state's first check.
      firstDecide = false;
      PlayState(next);
      return;
    }
  }
  firstDecide = false;
}

}  // namespace Engine::Actors
