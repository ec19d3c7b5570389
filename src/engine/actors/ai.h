#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Engine::Actors {

class AIBrain;
class AnimalController;

/// Walks a character to a destination or after a target, slowing near the end, and tells when
/// it has arrived.
class AIMovement : public Component {
 public:
  float speed = 3.5f;
  float stoppingDistance = 0.5f;
  float slowingDistance = 2.0f;
  /// The least fraction of the speed while slowing down.
  float slowFloor = 0.3f;
  /// Follow a moving target's position on each update.
  bool updateDestination = true;
  /// Raised with the destination on arrival.
  Event<glm::vec3> onArrived;

  static void Describe(Schema<AIMovement>& schema);

  void SetDestination(const glm::vec3& destination, bool move = true);
  void SetTarget(SceneObject* target, bool move = true);
  SceneObject* Target() const { return target_.Get(); }
  glm::vec3 Destination() const { return destination_; }
  void ClearTarget() { target_.Reset(); }
  /// Stops where it stands, keeping its destination and target.
  void Stop();
  bool IsMoving() const { return moving_; }
  bool HasArrived() const { return arrived_; }
  float RemainingDistance() const;
  AnimalController* Animal() const;

 protected:
  void OnUpdate(float frame_time) override;
  /// Whether it may follow a moving target on its own now.
  virtual bool MayChaseTarget() const { return true; }

 private:
  glm::vec3 destination_{0.0f};
  Handle<SceneObject> target_;
  bool moving_ = false;
  bool arrived_ = true;
  /// The character moved, found on first use: every update asks for it.
  mutable Handle<AnimalController> animal_;
};

/// A test of a brain's state's transition.
class Decision {
 public:
  virtual ~Decision() = default;
  /// Seconds between two checks; 0 checks every update.
  float interval = 0;
  virtual bool Decide(AIBrain& brain, int index) = 0;
};

/// Work a brain does while in a state.
class AITask {
 public:
  virtual ~AITask() = default;
  virtual void Start(AIBrain& brain) { (void)brain; }
  virtual void Update(AIBrain& brain, float frame_time) {
    (void)brain;
    (void)frame_time;
  }
};

struct AIState;

/// A decision with the states it leads to; none stays.
struct AITransition {
  std::shared_ptr<Decision> decision;
  std::shared_ptr<AIState> trueState;
  std::shared_ptr<AIState> falseState;
};

/// A state of a brain, authored as data: tasks, then transitions checked in order.
struct AIState {
  std::string name;
  std::vector<std::shared_ptr<AITask>> tasks;
  std::vector<AITransition> transitions;
};

/// Runs a character's states and decisions, and steers it through its movement.
class AIBrain : public Component {
 public:
  /// When set, the next transition check runs every decision of the state at once, ignoring
  /// intervals, and the flag clears.
  bool firstDecide = true;

  static void Describe(Schema<AIBrain>& schema);

  AIMovement* Mover() const { return mover_.Get(); }
  void SetMover(AIMovement* mover) { mover_ = mover; }
  AnimalController* Animal() const;

  const std::shared_ptr<AIState>& CurrentState() const { return state_; }
  /// Enters the state, restarting it when it is the current one.
  void PlayState(std::shared_ptr<AIState> state);
  void StartBrain(std::shared_ptr<AIState> state) { PlayState(std::move(state)); }

  virtual void SetTarget(SceneObject* target, bool move = true);
  virtual void SetDestination(const glm::vec3& destination, bool move = true);
  SceneObject* Target() const { return target_.Get(); }
  /// The controller of the current target, none without one.
  AnimalController* TargetAnimal() const;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  /// Takes the target without passing it to the movement.
  void StoreTarget(SceneObject* target) { target_ = target; }

 private:
  Handle<AIMovement> mover_;
  mutable Handle<AnimalController> animal_;
  Handle<SceneObject> target_;
  std::shared_ptr<AIState> state_;
  std::vector<float> last_checks_;
  float clock_ = 0;
};

}  // namespace Engine::Actors
