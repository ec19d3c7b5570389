/*
 * Carries a shot from its shooter to its target and deals its damage once. Launch builds the shot
 * from a template and fills in target, shooter and damage; each update then moves it, along a
 * blended curve first if one was set, and looks for contacts on the stretch just flown. Contacts
 * from the trigger volume and from that sweep both end in OnContact, where the spent flag lets one
 * hit count and stops the rest. A shot that hits nothing destroys itself once its flight time
 * exceeds its duration.
 */
#include "units/combat/projectile.h"

#include <algorithm>
#include <cmath>

#include "core/audio/the_audio.h"
#include "core/game/the_game.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/combat/destructible.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// A shot with a tiny contact sphere looks at its stretch in no more steps than this.
constexpr int kMaxSweepSteps = 64;

// Yaw turns +Z towards the direction on the ground plane, and pitch then tilts it; the pitch is
// negated because a positive turn about X tips +Z downwards. For (1, 0, 0) this gives a yaw of 90
// degrees and no pitch.
glm::quat LookAlong(const glm::vec3& dir) {
  if (glm::length(dir) <= 0.00001f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 d = glm::normalize(dir);
  const float yaw = std::atan2(d.x, d.z);
  const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

// Gives a zero vector when the points all but coincide, which keeps the division away from a zero
// length.
glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  return length > 0.00001f ? d / length : glm::vec3(0);
}

}  // namespace

Projectile* Projectile::Launch(const Engine::TemplateRef& source, const glm::vec3& from,
                               Destructible& target, Selectable* shooter, Character* character,
                               int damage) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!source || !content || !world) return nullptr;
  const glm::vec3 dir = Direction(from, target.GetCenter());
  Engine::SceneObject* shot = content->Instantiate(source, world->scene(), from, LookAlong(dir));
  Projectile* flight = shot ? shot->GetComponent<Projectile>() : nullptr;
  if (!flight) return nullptr;
  flight->target = &target;
  flight->shooter = shooter;
  flight->shooter_character = character;
  flight->dir = dir;
  flight->damage = damage;
  return flight;
}

void Projectile::Describe(Engine::Schema<Projectile>& schema) {
  schema.Field("damage", &Projectile::damage)
      .Field("speed", &Projectile::speed)
      .Field("duration", &Projectile::duration)
      .Field("gravity", &Projectile::gravity)
      .Field("shoot_sound", &Projectile::shoot_sound);
}

void Projectile::OnCreate() {
  if (const auto* sphere = object().GetComponentInChildren<Engine::SphereCollider>(true))
    radius = std::max(sphere->radius, 0.01f);
  for (Engine::Collider* collider : object().GetComponentsInChildren<Engine::Collider>(true)) {
    collider->onTriggerEnter.Subscribe(
        this, [this](Engine::Collider& other) { OnContact(other.object()); });
  }
}

void Projectile::OnFirstFrame() {
  if (!shoot_sound) return;
  if (TheAudio* audio = TheAudio::Get()) {
    audio->PlaySFX3D("projectile", shoot_sound, object().transform().position(), 0.5f, 10, 40,
                     false);
  }
}

void Projectile::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if ((game && game->IsPaused()) || spent) return;
  // A shot flies in game time, as its shooter strikes and its target walks: at four times the
  // speed, a shot flying in real time arrives where a walking raider stood.
  frame_time *= game ? game->speed_multiplier : 1.0f;
  Engine::Transform& transform = object().transform();
  const glm::vec3 from = transform.position();
  glm::vec3 look;
  const float travelled = timer * speed;
  if (curve_dist > 0.01f && travelled < curve_dist) {
    // The heading blends from curve_dir to dir as the distance flown grows: with a curve_dist of
    // 10 and a speed of 20, a timer of 0.25 gives t = 0.5, an even mix. Gravity stays out of this
    // part and bends dir only after it.
    const float t = std::clamp(travelled / curve_dist, 0.0f, 1.0f);
    const glm::vec3 v = curve_dir * (1 - t) + dir * t;
    transform.SetPosition(transform.position() + v * speed * frame_time);
    look = v;
  } else {
    transform.SetPosition(transform.position() + dir * speed * frame_time);
    dir += glm::vec3(0, -1, 0) * gravity * frame_time;
    look = dir;
  }
  transform.SetRotation(LookAlong(look));
  SweepContacts(from, transform.position());
  // A hit during the sweep has already destroyed the object, so the timeout below must not destroy
  // it again.
  if (spent) return;
  timer += frame_time;
  if (timer > duration) {
    spent = true;
    object().Destroy();
  }
}

void Projectile::SweepContacts(const glm::vec3& from, const glm::vec3& to) {
  // Within its own reach of a frame the trigger volume meets what the shot passes; beyond, the
  // stretch is looked at in steps of about that reach.
  const float length = glm::distance(from, to);
  if (length <= radius) return;
  Engine::World* world = Engine::World::Current();
  Engine::PhysicsWorld* physics = world ? Engine::PhysicsWorld::Find(*world) : nullptr;
  if (!physics) return;
  // With a radius of 0.3, a stretch of 1.33 gives 5 steps, so the four points between the ends are
  // looked at; the ends themselves are left to the trigger volume.
  const int steps = std::min(static_cast<int>(std::ceil(length / radius)), kMaxSweepSteps);
  for (int i = 1; i < steps; ++i) {
    const glm::vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    for (Engine::Collider* other : physics->OverlapSphere(at, radius)) {
      if (&other->object() == &object()) continue;
      OnContact(other->object());
      if (spent) return;
    }
  }
}

void Projectile::OnContact(Engine::SceneObject& other) {
  if (spent) return;
  Destructible* hit = other.GetComponent<Destructible>();
  if (!hit) return;
  // A shot whose target is gone hits whatever it meets.
  if (hit != target.Get() && target) return;
  // Set before the damage is dealt, so that nothing the damage sets off can make this shot hit a
  // second time.
  spent = true;
  if (Character* unit = shooter_character.Get()) {
    hit->TakeDamage(unit, damage);
  } else {
    hit->TakeDamage(shooter.Get(), damage);
  }
  object().Destroy();
}

}  // namespace Vessaro
