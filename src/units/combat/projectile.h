#pragma once

#include <glm/glm.hpp>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Collider;
}  // namespace Engine

namespace Vessaro {

class Character;
class Destructible;
class Selectable;

/// A shot in flight that damages its target on contact.
class Projectile : public Engine::Component {
 public:
  /// The step in which a shot looks along its stretch when its template gives it no sphere.
  static constexpr float kDefaultRadius = 0.3f;

  int damage = 1;
  float speed = 20;
  float duration = 20;
  float gravity = 0.1f;
  Engine::SoundRef shoot_sound;

  glm::vec3 dir{0};
  Engine::Handle<Selectable> shooter;
  Engine::Handle<Character> shooter_character;
  Engine::Handle<Destructible> target;

  static void Describe(Engine::Schema<Projectile>& schema);

  /// Makes a shot from the template at `from`, aimed at the target's centre.
  static Projectile* Launch(const Engine::TemplateRef& source, const glm::vec3& from,
                            Destructible& target, Selectable* shooter, Character* character,
                            int damage);

  void SetInitialCurve(const glm::vec3& curve, float dist) {
    curve_dir = curve;
    curve_dist = dist * 1.25f;
  }
  /// A collider entered the shot's trigger volume.
  void OnContact(Engine::SceneObject& other);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  /// Looks for contacts along the stretch flown this frame, which a fast shot may otherwise cross
  /// without its volume overlapping a figure at either end.
  void SweepContacts(const glm::vec3& from, const glm::vec3& to);

  glm::vec3 curve_dir{0};
  float radius = kDefaultRadius;
  float curve_dist = 0;
  float timer = 0;
  bool spent = false;
};

}  // namespace Vessaro
