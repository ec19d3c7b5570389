#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Rigidbody;
}  // namespace Engine

namespace Engine::Actors {

class Rider;
class Mount;
class ActorInput;

/// Ids of the states every character has.
namespace StateId {
inline constexpr int Idle = 0;
inline constexpr int Locomotion = 1;
inline constexpr int Jump = 2;
inline constexpr int Death = 10;
}  // namespace StateId

/// One state of a character's controller, such as idle, jump or death.
struct ActorState {
  int id = 0;
  std::string name;
  /// Raised each time the controller enters the state.
  Event<> onEnterState;
};

/// The names of what a character's body plays, by layer: the controller and the attacks write
/// them, the renderer and the rules that react to a motion read them.
class ActorAnimator : public Component {
 public:
  static constexpr std::string_view BaseLayer = "Base Layer";

  static void Describe(Schema<ActorAnimator>& schema);

  void Play(std::string_view layer, std::string_view state);
  /// The state playing on the layer, empty when none.
  std::string_view CurrentState(std::string_view layer) const;
  bool IsPlaying(std::string_view layer, std::string_view state) const {
    return CurrentState(layer) == state;
  }
  /// The clips playing now on the layer, first the main one; empty when nothing plays.
  const std::vector<std::string>& CurrentClips(std::string_view layer) const;
  void SetClips(std::string_view layer, std::vector<std::string> clips);
  void Stop(std::string_view layer);

 private:
  struct LayerState {
    std::string state;
    std::vector<std::string> clips;
  };
  std::map<std::string, LayerState, std::less<>> layers_;
};

/// Drives one character, man or horse: its states, its facing, and what it is asked to do. The
/// player's own character is the main one.
class AnimalController : public Component {
 public:
  /// The character the player steers; set when a player-controlled one is enabled.
  static inline Handle<AnimalController> MainAnimal;

  bool isPlayer = false;
  bool sprint = false;
  /// Degrees a second of the turn towards a facing; 0 turns at once.
  float turnSpeed = 0;
  /// Calls bound in content, run once on entering the death state.
  CallList onDeath;

  static void Describe(Schema<AnimalController>& schema);
  AnimalController();

  bool IsPlayerControlled() const { return isPlayer; }
  /// Alive until the death state is entered.
  bool IsAlive() const { return active_state_ != StateId::Death; }

  ActorState* FindState(int id);
  const std::vector<std::unique_ptr<ActorState>>& States() const { return states_; }
  int ActiveStateId() const { return active_state_; }
  /// Enters the state (also again when it is the active one) and raises its event; nothing for an
  /// unknown id, and nothing leaves the death state but `Revive`.
  void ActivateState(int id);
  void Revive() { active_state_ = StateId::Idle; }

  void StopMoving();
  bool IsMoving() const { return moving_; }
  void SetMoving(bool moving) { moving_ = moving; }
  /// Ends the attack or other mode under way.
  void StopMode();
  bool InMode() const { return in_mode_; }
  void SetMode(bool in_mode) { in_mode_ = in_mode; }
  /// Turns on the ground towards the direction (its height is dropped); nothing for none.
  void RotateTowards(const glm::vec3& direction);

  SceneObject* RootBone() const;
  void SetRootBone(SceneObject* bone) { root_bone_ = bone; }
  SceneObject* Head() const { return head_.Get(); }
  void SetHead(SceneObject* head) { head_ = head; }

  Rigidbody* Body() const;
  ActorAnimator* Animator() const;
  Rider* RiderRole() const;
  Mount* MountRole() const;

 protected:
  void OnEnable() override;

 private:
  /// The parts of the character that every update asks for, looked up again whenever the object
  /// gains or loses a component.
  struct RoleCache {
    std::size_t components = static_cast<std::size_t>(-1);
    Handle<Rigidbody> body;
    Handle<ActorAnimator> animator;
    Handle<Rider> rider;
    Handle<Mount> mount;
  };
  const RoleCache& Roles() const;

  mutable RoleCache roles_;
  std::vector<std::unique_ptr<ActorState>> states_;
  int active_state_ = StateId::Idle;
  bool moving_ = false;
  bool in_mode_ = false;
  Handle<SceneObject> root_bone_;
  Handle<SceneObject> head_;
};

/// A horse or other beast that carries a rider.
class Mount : public Component {
 public:
  /// Where the rider sits; the seated rider is parented below it.
  Handle<SceneObject> mountPoint;
  Handle<Rider> rider;

  static void Describe(Schema<Mount>& schema);

  AnimalController* Animal() const { return GetComponent<AnimalController>(); }
  /// The source of the beast's own steering, switched off while something else holds it.
  ActorInput* Input() const;
  /// Whether its rider is the player's own character.
  bool RiderIsPlayer() const;
};

/// A character that can ride a mount.
class Rider : public Component {
 public:
  Handle<SceneObject> spine, chest, rightHand, leftHand;
  bool startMounted = false;
  /// The mount it rides or will ride.
  Handle<Mount> mountStored;
  /// Stay parented to the mount point while riding.
  bool parentToMount = true;

  Event<> onEndMounting;
  Event<> onEndDismounting;

  static void Describe(Schema<Rider>& schema);

  bool IsRiding() const { return riding_ && mountStored; }
  Mount* CurrentMount() const { return riding_ ? mountStored.Get() : nullptr; }
  /// Seats the rider on the mount at once; works while the rider is inactive too.
  void MountNow(Mount* mount);
  /// Leaves the mount at once; the rider stands beside it.
  void DismountNow();
  /// Throws the rider off, as when the mount falls.
  void ForceDismount() { DismountNow(); }

 protected:
  void OnFirstFrame() override;

 private:
  bool riding_ = false;
};

/// The velocity of a character: its mount's while it rides, else its own; zero for none.
glm::vec3 GetSpeed(const AnimalController* animal);

}  // namespace Engine::Actors
