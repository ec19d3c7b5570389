#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/actors/actor_input.h"
#include "engine/content/references.h"
#include "engine/physics/collision_types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
}  // namespace Engine

namespace Engine::Actors {

class AnimalController;
class DamageDealer;
class Mount;
class Rider;
class Weapon;
class WeaponManager;

/// The names of the hero's buttons in its input.
namespace HeroButtons {
inline constexpr const char* MainAttack = "MainAttack";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Sprint = "Sprint";
inline constexpr const char* Mount = "Mount";
inline constexpr const char* Use = "Use";
inline constexpr const char* NextWeapon = "NextWeapon";
}  // namespace HeroButtons

/// Writes the player's keys and mouse into the character's input each frame: the axes
/// "Horizontal" and "Vertical", "MainAttack" on the left button, the action keys, and the mouse's
/// motion as "LookX" and "LookY" while the pointer is locked.
class PlayerKeys : public Component {
 public:
  InputAxis Horizontal{"Horizontal"};
  InputAxis Vertical{"Vertical"};

  static void Describe(Schema<PlayerKeys>& schema);

  /// A thumb stick's value, added to the keys' axes.
  void SetStick(const glm::vec2& stick) { stick_ = stick; }

 protected:
  void OnUpdate(float frame_time) override;

 private:
  glm::vec2 stick_{0};
};

/// The player's own character in battle: it walks, runs or rides where its input points, seen
/// from behind, strikes with the held weapon or looses a shot from a bow, mounts and leaves a
/// horse, and changes weapons. Its input comes from the player's devices, touch controls or a
/// networked game alike.
class HeroController : public Component, public ICharacterMove {
 public:
  float walkSpeed = 2.2f;
  float runSpeed = 5.5f;
  float rideSpeed = 10;
  /// Degrees a second of the turn towards the way it goes.
  float turnSpeed = 540;
  /// How far a strike reaches in front of the hero.
  float reach = 1.9f;
  /// Seconds from the start of a strike to its blow, and to the next strike.
  float strikeDelay = 0.3f;
  float strikeCooldown = 0.75f;
  /// A bow's shot: its speed and how long it flies before it falls spent.
  float shotSpeed = 45;
  float shotLife = 3;
  /// How near a mount must stand to be mounted.
  float mountReach = 3;
  /// The shot made by a bow or a thrown weapon.
  TemplateRef shotTemplate;
  /// Layers that the hero's blows and shots can hit.
  LayerMask hitLayers = kAllLayers;
  /// The camera whose heading turns the input; without one the axes are the world's.
  Handle<SceneObject> view;
  /// The model that plays the hero's motions.
  Handle<Animator> animator;

  Event<> onStrike;
  Event<> onShoot;

  static void Describe(Schema<HeroController>& schema);

  void SetInputAxis(const glm::vec3& axis) override;
  glm::vec3 InputAxisValue() const override { return axis_; }

  AnimalController* Animal() const;
  WeaponManager* Weapons() const;
  Rider* RiderRole() const;
  /// What moves over the ground: the mount while riding, else the hero.
  SceneObject& Body() const;
  float Speed() const;

  /// A blow or a shot with the held weapon; none while the last one is under way.
  bool Attack();
  /// Mounts the nearest free mount within reach, or leaves the one ridden.
  bool ToggleMount();
  /// Holds the weapon of the next holster, in order, after the one held.
  Weapon* NextWeapon();
  /// The shots fired so far and the blows that hit.
  int BlowsLanded() const { return blows_; }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void Move(float frame_time, const glm::vec3& axis);
  void PlayMotion(const std::string& clip);
  void Blow();
  void Shoot(Weapon& bow);
  glm::vec3 Heading() const;

  glm::vec3 axis_{0};
  bool axis_set_ = false;
  /// Where the hero stands in the scene when on foot.
  Handle<SceneObject> home_;
  float cooldown_ = 0;
  float blow_in_ = -1;
  int blows_ = 0;
  std::string motion_;
};

/// A camera that follows the hero from behind and above, turned by the mouse while the pointer is
/// locked and by a drag on a touch screen, kept above the ground. Tab locks or frees the pointer.
class ThirdPersonCamera : public Component {
 public:
  Handle<SceneObject> target;
  float distance = 6.5f;
  float height = 2.4f;
  /// Degrees per pixel of mouse motion.
  float sensitivity = 0.15f;
  float minPitch = -10;
  float maxPitch = 55;
  float yaw = 0;
  float pitch = 14;
  /// Lock the pointer when the camera comes on.
  bool lockPointer = true;

  static void Describe(Schema<ThirdPersonCamera>& schema);

  /// The way ahead on the ground.
  glm::vec3 Forward() const;
  void Turn(float yaw_degrees, float pitch_degrees);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate(float frame_time) override;

 private:
  void Place();
};

/// A loosed arrow or thrown javelin in flight: it falls under gravity and deals its dealer's
/// damage to the first receiver its path meets, then stays stuck there a little.
class Shot : public Component {
 public:
  glm::vec3 velocity{0};
  float gravity = 9.8f;
  float life = 3;
  LayerMask hitLayers = kAllLayers;

  static void Describe(Schema<Shot>& schema);

  /// Makes a shot from the template at `from`, flying along `velocity`, dealt by `owner`.
  static Shot* Launch(const TemplateRef& source, const glm::vec3& from, const glm::vec3& velocity,
                      SceneObject* owner, float damage, LayerMask hit_layers);
  bool Spent() const { return spent_; }

 protected:
  void OnUpdate(float frame_time) override;

 private:
  bool spent_ = false;
};

}  // namespace Engine::Actors
