/*
 * Turns the player's devices into a hero that moves, fights, shoots, rides and swaps weapons, with
 * a following camera and shots that fly on their own. PlayerKeys writes axes and presses into the
 * ActorInput; HeroController reads them, turns the camera, acts on presses, runs its timers and
 * moves last. The cooldown is shared: it blocks a new attack and also keeps Move from replacing
 * the attack's motion. The camera places itself in the late update, and a launched Shot needs
 * nothing more from the hero.
 */
#include "engine/actors/hero.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/actors/weapons.h"
#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kMotionFade = 0.15f;
constexpr float kShotLinger = 4;
constexpr float kShotRadius = 0.15f;
constexpr float kShootCooldown = 0.9f;
constexpr float kFistDamage = 8;
constexpr float kTerrainReach = 500;

// Yaw comes from the ground direction and pitch from the height. Pitch is negated because a
// positive turn about x tips the forward z axis down. A direction too short to normalise gives the
// identity rotation.
glm::quat LookAlong(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (length < 1e-5f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 d = direction / length;
  const float yaw = std::atan2(d.x, d.z);
  // Rounding can leave d.y slightly beyond 1, where asin would give NaN; the clamp prevents that.
  const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
  return glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

// A vector with no ground part, such as a look straight up, falls back to world z, so callers
// always get a unit direction.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0, 0, 1);
}

// Empty when the world has no physics or no terrain height is known there; callers then keep the
// height they have.
std::optional<float> GroundUnder(World& world, const glm::vec3& at) {
  PhysicsWorld* physics = PhysicsWorld::Find(world);
  return physics ? physics->TerrainHeight(at.x, at.z) : std::nullopt;
}

/// The weapon's own hit rules when it has them, else the hero's.
DamageDealer* DealerOf(Weapon* weapon, SceneObject& hero) {
  if (weapon) {
    if (auto* dealer = weapon->object().GetComponentInChildren<DamageDealer>(true)) return dealer;
  }
  return hero.GetComponent<DamageDealer>();
}

bool IsSpear(const Weapon* weapon) {
  if (!weapon || !weapon->identity) return false;
  const std::string& name = weapon->identity->name;
  // The search is case-sensitive and matches anywhere in the name: "longspear" counts, "Spear"
  // does not.
  return name.find("spear") != std::string::npos || name.find("lance") != std::string::npos;
}

}  // namespace

// ---- PlayerKeys ---------------------------------------------------------------------------

void PlayerKeys::Describe(Schema<PlayerKeys>&) {}

void PlayerKeys::OnUpdate(float) {
  ActorInput* actor = GetComponent<ActorInput>();
  if (!actor) return;
  const Input& input = world().input();
  // Keys and stick add up but stay within one full push: 1 from a key and 0.5 from the stick give
  // 1.
  actor->SetAxis("Horizontal", std::clamp(Horizontal.GetValue(world()) + stick_.x, -1.0f, 1.0f));
  actor->SetAxis("Vertical", std::clamp(Vertical.GetValue(world()) + stick_.y, -1.0f, 1.0f));
  // With the pointer free, zeros are still written, so the last locked motion does not go on
  // turning the view.
  const glm::vec2 look = input.IsPointerLocked() ? input.MouseMotion() : glm::vec2(0);
  actor->SetAxis("LookX", look.x);
  actor->SetAxis("LookY", look.y);
  // Sprint is a held state and is written both ways each frame, unlike the presses below, which
  // are only ever set to true here.
  actor->SetButton(HeroButtons::Sprint, input.GetKey(Key::LeftShift));
  // Presses wait in the input until the hero takes them.
  auto press = [&](const char* name, bool down) {
    if (down) actor->SetButton(name, true);
  };
  // With the pointer free, a click is meant for the screen, not a blow.
  press(HeroButtons::MainAttack,
        input.IsPointerLocked() && input.GetMouseButtonDown(MouseButton::Left));
  press(HeroButtons::Jump, input.GetKeyDown(Key::Space));
  press(HeroButtons::Mount, input.GetKeyDown(Key::F));
  press(HeroButtons::Use, input.GetKeyDown(Key::E));
  press(HeroButtons::NextWeapon, input.GetKeyDown(Key::Q) || input.Wheel().y != 0);
}

// ---- HeroController -----------------------------------------------------------------------

void HeroController::Describe(Schema<HeroController>& schema) {
  schema.Field("walkSpeed", &HeroController::walkSpeed)
      .Field("runSpeed", &HeroController::runSpeed)
      .Field("rideSpeed", &HeroController::rideSpeed)
      .Field("turnSpeed", &HeroController::turnSpeed)
      .Field("reach", &HeroController::reach)
      .Field("strikeDelay", &HeroController::strikeDelay)
      .Field("strikeCooldown", &HeroController::strikeCooldown)
      .Field("shotSpeed", &HeroController::shotSpeed)
      .Field("shotLife", &HeroController::shotLife)
      .Field("mountReach", &HeroController::mountReach)
      .Field("shotTemplate", &HeroController::shotTemplate)
      .Field("hitLayers", &HeroController::hitLayers)
      .Field("view", &HeroController::view)
      .Field("animator", &HeroController::animator);
}

void HeroController::OnCreate() {
  if (!animator) animator = object().GetComponentInChildren<Animator>(true);
  // Remembered at creation, before any mounting, so that ToggleMount can put the hero back under
  // this parent after a ride.
  home_ = object().parent();
}

void HeroController::SetInputAxis(const glm::vec3& axis) {
  axis_ = axis;
  // Nothing in this class clears the flag: after the first call the hero follows axis_ alone, even
  // at zero, and ignores the input's movement axes. Buttons and look still come from the input.
  axis_set_ = true;
}

AnimalController* HeroController::Animal() const { return GetComponent<AnimalController>(); }
WeaponManager* HeroController::Weapons() const { return GetComponent<WeaponManager>(); }
Rider* HeroController::RiderRole() const { return GetComponent<Rider>(); }

// Movement, blows and shots all start from this object, so while riding they use the mount's
// position and facing instead of the hero's.
SceneObject& HeroController::Body() const {
  Rider* rider = RiderRole();
  Mount* mount = rider ? rider->CurrentMount() : nullptr;
  return mount ? mount->object() : object();
}

float HeroController::Speed() const {
  Rider* rider = RiderRole();
  // Riding has a single speed; sprint is not consulted.
  if (rider && rider->IsRiding()) return rideSpeed;
  const ActorInput* input = GetComponent<ActorInput>();
  return input && input->GetButton(HeroButtons::Sprint) ? runSpeed : walkSpeed;
}

glm::vec3 HeroController::Heading() const {
  if (SceneObject* eye = view.Get()) {
    // The camera's yaw is used rather than its transform, so the heading is already level and
    // includes a turn made earlier in the same frame.
    if (auto* camera = eye->GetComponent<ThirdPersonCamera>()) return camera->Forward();
    return Flat(eye->transform().forward());
  }
  // Without a view the axes are the world's: z ahead, x to the right.
  return glm::vec3(0, 0, 1);
}

void HeroController::OnUpdate(float frame_time) {
  AnimalController* animal = Animal();
  // Death stops everything below: presses are not taken, timers stand still, and a blow still
  // waiting does not land.
  if (animal && !animal->IsAlive()) {
    PlayMotion("death");
    return;
  }
  ActorInput* input = GetComponent<ActorInput>();
  glm::vec3 axis = axis_;
  // A networked game sets the axes itself; otherwise they come from the input.
  if (!axis_set_ && input)
    axis = glm::vec3(input->GetAxis("Horizontal"), 0, input->GetAxis("Vertical"));
  if (input) {
    // Turned before Move, which reads the camera's heading for this frame's direction.
    if (auto* camera = view ? view->GetComponent<ThirdPersonCamera>() : nullptr)
      camera->Turn(input->GetAxis("LookX") * camera->sensitivity,
                   input->GetAxis("LookY") * camera->sensitivity);
    if (input->TakeButton(HeroButtons::MainAttack)) Attack();
    if (input->TakeButton(HeroButtons::Mount)) ToggleMount();
    if (input->TakeButton(HeroButtons::NextWeapon)) NextWeapon();
    if (input->TakeButton(HeroButtons::Jump) && animal) animal->ActivateState(StateId::Jump);
  }
  cooldown_ = std::max(0.0f, cooldown_ - frame_time);
  // A negative value means no blow is pending. Attack sets the strike delay, and the single
  // crossing below zero calls Blow once.
  if (blow_in_ >= 0) {
    blow_in_ -= frame_time;
    if (blow_in_ < 0) Blow();
  }
  Move(frame_time, axis);
}

void HeroController::Move(float frame_time, const glm::vec3& axis) {
  SceneObject& body = Body();
  Transform& transform = body.transform();
  const glm::vec3 forward = Heading();
  const glm::vec3 right(forward.z, 0, -forward.x);
  glm::vec3 direction = right * axis.x + forward * axis.z;
  // Capping the length keeps diagonals from being faster: two full axes have length 1.41 but count
  // as 1. A half-pushed stick gives 0.5 and so half speed.
  const float amount = std::min(1.0f, glm::length(direction));
  const bool moving = amount > 0.05f;
  AnimalController* animal = Animal();
  if (animal) animal->SetMoving(moving);
  glm::vec3 position = transform.position();
  if (moving) {
    direction = glm::normalize(direction);
    position += direction * Speed() * amount * frame_time;
    const float target = std::atan2(direction.x, direction.z);
    const glm::vec3 facing = Flat(transform.forward());
    const float current = std::atan2(facing.x, facing.z);
    // The difference is wrapped to the shorter way round: from 170 to -170 degrees the raw turn is
    // -340, which becomes 20.
    float turn = target - current;
    while (turn > glm::pi<float>()) turn -= glm::two_pi<float>();
    while (turn < -glm::pi<float>()) turn += glm::two_pi<float>();
    // The turn is limited per frame: at 540 degrees a second, a frame of 0.02 s turns at most 10.8
    // degrees. The hero already moves in the full input direction while its facing catches up.
    const float step = glm::radians(turnSpeed) * frame_time;
    const float yaw = current + std::clamp(turn, -step, step);
    transform.SetRotation(glm::angleAxis(yaw, kUp));
  }
  // Applied while standing still too, so the body keeps to the terrain whether or not there is
  // input.
  if (auto ground = GroundUnder(world(), position)) position.y = *ground;
  transform.SetPosition(position);

  // The attack's motion plays until the cooldown ends. Choosing idle, walk or run afterwards also
  // changes motion_, which lets PlayMotion accept the same strike clip again.
  if (cooldown_ > 0) return;
  Rider* rider = RiderRole();
  if (rider && rider->IsRiding()) {
    PlayMotion("ride");
    if (Mount* mount = rider->CurrentMount()) {
      if (auto* horse = mount->object().GetComponentInChildren<Animator>()) {
        const char* gait = moving ? "run" : "idle";
        // This runs every frame, so the state check keeps the crossfade from being restarted while
        // the horse is already in that gait.
        if (!horse->IsInState(gait)) horse->CrossFade(gait, kMotionFade);
      }
    }
    return;
  }
  PlayMotion(!moving ? "idle" : Speed() > walkSpeed ? "run" : "walk");
}

void HeroController::PlayMotion(const std::string& clip) {
  // Callers ask for their clip each frame; only a change starts a fade. The name is remembered
  // even when there is no animator to play it.
  if (motion_ == clip) return;
  motion_ = clip;
  if (Animator* model = animator.Get()) model->CrossFade(clip, kMotionFade);
  if (auto* actor = GetComponent<ActorAnimator>()) actor->Play(ActorAnimator::BaseLayer, clip);
}

// A strike only starts here: the motion and cooldown begin now, while the damage waits for Blow.
// With the defaults the blow falls at 0.3 s and the next strike may start at 0.75 s.
bool HeroController::Attack() {
  AnimalController* animal = Animal();
  if (cooldown_ > 0 || (animal && !animal->IsAlive())) return false;
  Weapon* weapon = Weapons() ? Weapons()->CurrentWeapon() : nullptr;
  if (weapon && weapon->IsShootable()) {
    Shoot(*weapon);
    return true;
  }
  const bool spear = IsSpear(weapon);
  PlayMotion(spear ? "stab" : "strike");
  if (auto* actor = GetComponent<ActorAnimator>(); actor && spear)
    actor->Play("Modes (Full Body)", "H_Spear_Attack_Stab");
  // Held until Blow, which clears it before anything that could make it return early.
  if (animal) animal->SetMode(true);
  cooldown_ = strikeCooldown;
  blow_in_ = strikeDelay;
  onStrike.Raise();
  return true;
}

void HeroController::Blow() {
  if (AnimalController* animal = Animal()) animal->SetMode(false);
  PhysicsWorld* physics = PhysicsWorld::Find(world());
  if (!physics) return;
  SceneObject& body = Body();
  // With a reach of 1.9 the sphere's centre is 1.14 ahead and 1 up, and its radius is 1.33, so it
  // extends to 2.47 in front.
  const glm::vec3 centre =
      body.transform().position() + Flat(body.transform().forward()) * (reach * 0.6f) + kUp;
  // The weapon is looked up when the blow falls, so a change during the delay decides which dealer
  // strikes.
  Weapon* weapon = Weapons() ? Weapons()->CurrentWeapon() : nullptr;
  DamageDealer* dealer = DealerOf(weapon, object());
  // An owner lets the dealer refuse the hero's own body and name the hero as attacker. One already
  // set is kept.
  if (dealer && !dealer->Owner()) dealer->SetOwner(&object());
  std::vector<DamageReceiver*> struck;
  for (Collider* other : physics->OverlapSphere(centre, reach * 0.7f, hitLayers)) {
    if (&other->object() == &object() || other->object().IsChildOf(&object())) continue;
    // While riding, the body is the mount, which must not be struck by its own rider.
    if (&other->object() == &body || other->object().IsChildOf(&body)) continue;
    auto* receiver = other->object().GetComponentInParent<DamageReceiver>();
    // One character may have several colliders in the sphere; the list gives each receiver at most
    // one try per blow.
    if (!receiver || std::find(struck.begin(), struck.end(), receiver) != struck.end()) continue;
    struck.push_back(receiver);
    bool landed = false;
    if (dealer) {
      landed = dealer->TryHit(*other);
    } else {
      Hit hit;
      hit.attacker = &object();
      hit.value = kFistDamage;
      landed = receiver->ReceiveDamage(hit);
    }
    if (landed) ++blows_;
  }
}

void HeroController::Shoot(Weapon& bow) {
  auto* shootable = dynamic_cast<ShootableWeapon*>(&bow);
  // An empty weapon stops here, before the motion and the cooldown. A shootable weapon that is not
  // a ShootableWeapon has no ammunition count and is not limited.
  if (shootable && shootable->totalAmmo <= 0) return;
  if (shootable) --shootable->totalAmmo;
  PlayMotion("shoot");
  cooldown_ = kShootCooldown;
  SceneObject& body = Body();
  glm::vec3 aim = Flat(body.transform().forward());
  if (SceneObject* eye = view.Get()) {
    // Along the camera's look, so the pitch of the view lifts or lowers the shot.
    aim = glm::normalize(eye->transform().forward() + glm::vec3(0, 0.08f, 0));
    body.transform().SetRotation(glm::angleAxis(std::atan2(aim.x, aim.z), kUp));
  }
  // The shot starts at 1.5 above the body's origin and 0.8 ahead on the level, however steep the
  // aim.
  const glm::vec3 from = body.transform().position() + kUp * 1.5f + Flat(aim) * 0.8f;
  DamageDealer* dealer = DealerOf(&bow, object());
  const float damage = dealer ? dealer->damage : kFistDamage;
  Shot::Launch(shotTemplate, from, aim * shotSpeed, &object(), damage, hitLayers);
  onShoot.Raise();
}

bool HeroController::ToggleMount() {
  Rider* rider = RiderRole();
  if (!rider) return false;
  if (rider->IsRiding()) {
    rider->DismountNow();
    // Off the horse the hero belongs with its own objects again, shown and hidden with them.
    if (SceneObject* home = home_.Get(); home && object().parent() != home)
      object().SetParent(home, true);
    if (auto ground = GroundUnder(world(), object().transform().position())) {
      glm::vec3 p = object().transform().position();
      p.y = *ground;
      object().transform().SetPosition(p);
    }
    return true;
  }
  PhysicsWorld* physics = PhysicsWorld::Find(world());
  if (!physics) return false;
  const glm::vec3 here = object().transform().position();
  Mount* nearest = nullptr;
  // Distances are compared squared, so a reach of 3 starts the search at 9.
  float best = mountReach * mountReach;
  for (Collider* other : physics->OverlapSphere(here + kUp, mountReach)) {
    auto* mount = other->object().GetComponentInParent<Mount>();
    // A mount whose rider is set but not riding still counts as free.
    if (!mount || (mount->rider && mount->rider->IsRiding())) continue;
    if (mount->Animal() && !mount->Animal()->IsAlive()) continue;
    const glm::vec3 offset = mount->object().transform().position() - here;
    const float distance = glm::dot(offset, offset);
    // The overlap finds colliders, but the reach is measured to the mount's own origin: a horse
    // touched by the sphere with its origin 3.5 away gives 12.25 and is passed over.
    if (distance > best) continue;
    best = distance;
    nearest = mount;
  }
  if (!nearest) return false;
  rider->MountNow(nearest);
  return true;
}

Weapon* HeroController::NextWeapon() {
  WeaponManager* weapons = Weapons();
  if (!weapons) return nullptr;
  std::vector<Weapon*> carried = weapons->HolsteredWeapons();
  Weapon* held = weapons->CurrentWeapon();
  // The held weapon joins the list if the holsters do not report it, so that its place in the
  // order can be found.
  if (held && std::find(carried.begin(), carried.end(), held) == carried.end())
    carried.push_back(held);
  if (carried.empty()) return nullptr;
  std::sort(carried.begin(), carried.end(),
            [](const Weapon* a, const Weapon* b) { return a->holster < b->holster; });
  auto at = std::find(carried.begin(), carried.end(), held);
  // The order wraps round: with holsters 1, 2 and 3 and the second held, the next is 3, then 1.
  // With nothing held the first is taken, and a lone held weapon is returned without being
  // equipped again.
  Weapon* next = at == carried.end() || at + 1 == carried.end() ? carried.front() : *(at + 1);
  if (next != held) weapons->Equip(next);
  return next;
}

// ---- ThirdPersonCamera --------------------------------------------------------------------

void ThirdPersonCamera::Describe(Schema<ThirdPersonCamera>& schema) {
  schema.Field("target", &ThirdPersonCamera::target)
      .Field("distance", &ThirdPersonCamera::distance)
      .Field("height", &ThirdPersonCamera::height)
      .Field("sensitivity", &ThirdPersonCamera::sensitivity)
      .Field("minPitch", &ThirdPersonCamera::minPitch)
      .Field("maxPitch", &ThirdPersonCamera::maxPitch)
      .Field("yaw", &ThirdPersonCamera::yaw)
      .Field("pitch", &ThirdPersonCamera::pitch)
      .Field("lockPointer", &ThirdPersonCamera::lockPointer);
}

glm::vec3 ThirdPersonCamera::Forward() const {
  const float radians = glm::radians(yaw);
  // Yaw 0 looks along z and yaw 90 along x, the same convention as the atan2(x, z) used for the
  // hero's facing. Pitch plays no part.
  return glm::vec3(std::sin(radians), 0, std::cos(radians));
}

void ThirdPersonCamera::Turn(float yaw_degrees, float pitch_degrees) {
  // The remainder keeps yaw small over long play: 350 plus 20 becomes 10. It keeps its sign, so
  // -10 stays -10, which is the same heading as 350.
  yaw = std::fmod(yaw + yaw_degrees, 360.0f);
  pitch = std::clamp(pitch + pitch_degrees, minPitch, maxPitch);
}

void ThirdPersonCamera::OnEnable() {
  if (lockPointer && !world().input().IsTouchDevice()) world().input().SetPointerLocked(true);
  // Placing at once avoids showing a frame from wherever the object stood before.
  Place();
}

// Frees the pointer whether this camera or the Tab key locked it.
void ThirdPersonCamera::OnDisable() { world().input().SetPointerLocked(false); }

void ThirdPersonCamera::OnLateUpdate(float) {
  Input& input = world().input();
  if (input.GetKeyDown(Key::Tab) && !input.IsTouchDevice())
    input.SetPointerLocked(!input.IsPointerLocked());
  // On a touch screen a drag on the right half turns the view.
  for (const Touch& touch : input.Touches()) {
    if (touch.position.x > input.ScreenSize().x * 0.5f && touch.phase == TouchPhase::Moved)
      Turn(touch.delta.x * sensitivity, -touch.delta.y * sensitivity);
  }
  Place();
}

void ThirdPersonCamera::Place() {
  SceneObject* followed = target.Get();
  if (!followed) return;
  const glm::quat turn = glm::angleAxis(glm::radians(yaw), kUp) *
                         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  const glm::vec3 focus = followed->transform().position() + kUp * height * 0.7f;
  // A positive pitch lifts the eye. With the defaults, the focus is 1.68 above the target and the
  // eye about 6.3 behind it and 3.97 above it.
  glm::vec3 eye = focus - turn * glm::vec3(0, 0, distance) + kUp * height * 0.3f;
  // The eye is raised before the rotation is computed, so a camera pushed up by a slope still
  // looks at the focus.
  if (auto ground = GroundUnder(world(), eye); ground && eye.y < *ground + 0.5f)
    eye.y = *ground + 0.5f;
  object().transform().SetPositionAndRotation(eye, LookAlong(focus - eye));
}

// ---- Shot ---------------------------------------------------------------------------------

void Shot::Describe(Schema<Shot>& schema) {
  schema.Field("gravity", &Shot::gravity).Field("life", &Shot::life);
}

Shot* Shot::Launch(const TemplateRef& source, const glm::vec3& from, const glm::vec3& velocity,
                   SceneObject* owner, float damage, LayerMask hit_layers) {
  ContentDatabase* content = ContentDatabase::Current();
  World* world = World::Current();
  // Null when there is no template, content database or world to make the shot in; the caller must
  // allow for that.
  if (!source || !content || !world) return nullptr;
  SceneObject* made = content->Instantiate(source, world->scene(), from, LookAlong(velocity));
  Shot* shot = made ? made->GetComponent<Shot>() : nullptr;
  if (!shot) return nullptr;
  shot->velocity = velocity;
  shot->hitLayers = hit_layers;
  if (auto* dealer = made->GetComponent<DamageDealer>()) {
    // The owner is what makes CanHit refuse the shooter's own colliders, which lie close to where
    // the shot starts.
    dealer->SetOwner(owner);
    dealer->damage = damage;
  }
  return shot;
}

void Shot::OnUpdate(float frame_time) {
  // Life also runs down for a spent shot, which is how one that is stuck gets removed in the end.
  life -= frame_time;
  if (life <= 0) {
    object().Destroy();
    return;
  }
  if (spent_) return;
  Transform& transform = object().transform();
  const glm::vec3 from = transform.position();
  // Gravity changes the velocity before the step is taken, so the path tested below and the final
  // rotation both use the new velocity.
  velocity.y -= gravity * frame_time;
  const glm::vec3 step = velocity * frame_time;
  const float length = glm::length(step);
  if (length < 1e-6f) return;
  const glm::vec3 direction = step / length;
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
    auto* dealer = GetComponent<DamageDealer>();
    std::vector<std::pair<Collider*, glm::vec3>> met;
    // The whole step is swept, not just its end: at speed 45 a frame of 0.02 s covers 0.9, enough
    // to jump over a thin body.
    for (const RaycastHit& hit : physics->RaycastAll(from, direction, length, hitLayers))
      met.emplace_back(hit.collider, hit.point);
    // A ray that starts inside a body does not see it: the point's own overlap does.
    for (Collider* inside : physics->OverlapSphere(from + step, kShotRadius, hitLayers))
      met.emplace_back(inside, from + step);
    for (const auto& [collider, point] : met) {
      // Refused colliders and those without a receiver are flown through. Whether the damage is
      // then accepted does not matter: the shot also sticks in a receiver that takes no more hits.
      if (dealer && !dealer->CanHit(*collider)) continue;
      if (!collider->object().GetComponentInParent<DamageReceiver>()) continue;
      if (dealer) dealer->TryHit(*collider);
      spent_ = true;
      // This only shortens the life, never extends it: 10 left becomes 4, while 2 left stays 2.
      life = std::min(life, kShotLinger);
      transform.SetPosition(point);
      // Parented to what it hit, so that it is carried along as that body moves.
      object().SetParent(&collider->object());
      return;
    }
    // The ground is tested only when no receiver stopped the shot, and by the height under the end
    // of the step.
    if (auto ground = physics->TerrainHeight(from.x + step.x, from.z + step.z);
        ground && from.y + step.y <= *ground) {
      spent_ = true;
      life = std::min(life, kShotLinger);
      transform.SetPosition(glm::vec3(from.x + step.x, *ground, from.z + step.z));
      return;
    }
  }
  // Turning along the velocity makes the nose dip as the shot falls.
  transform.SetPositionAndRotation(from + step, LookAlong(velocity));
}

}  // namespace Engine::Actors
