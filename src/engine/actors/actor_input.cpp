/*
 * Turns held keys into axis values, stores the named buttons and axes a character acts on, and
 * registers the actor component types. Buttons and axes sit in two separate maps: a writer adds a
 * name the first time it sets it, and a reader looks it up without adding anything. A name nobody
 * has set reads as released or 0, so writers and readers need no set-up order between them.
 */
#include "engine/actors/actor_input.h"

#include "engine/actors/ai.h"
#include "engine/actors/animal.h"
#include "engine/actors/channels.h"
#include "engine/actors/damage.h"
#include "engine/actors/hero.h"
#include "engine/actors/look_at.h"
#include "engine/actors/weapons.h"

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace Engine::Actors {

// Opposite keys cancel: D and A together give 1 - 1 = 0. A letter and its arrow count once, so D
// with the right arrow is still 1, and a name other than the two tested gives 0.
float InputAxis::GetValue(const World& world) const {
  const Input& input = world.input();
  auto held = [&](Key letter, Key arrow) {
    return input.GetKey(letter) || (arrows && input.GetKey(arrow));
  };
  float value = 0;
  if (name == "Horizontal") {
    value = (held(Key::D, Key::RightArrow) ? 1.0f : 0.0f) -
            (held(Key::A, Key::LeftArrow) ? 1.0f : 0.0f);
  } else if (name == "Vertical") {
    value =
        (held(Key::W, Key::UpArrow) ? 1.0f : 0.0f) - (held(Key::S, Key::DownArrow) ? 1.0f : 0.0f);
  }
  return value;
}

void ActorInput::Describe(Schema<ActorInput>&) {}

// The map compares with std::less<>, so the lookup takes the string_view as it is and a
// std::string is built only for a new name.
void ActorInput::SetButton(std::string_view name, bool down) {
  auto found = buttons_.find(name);
  if (found == buttons_.end()) {
    buttons_.emplace(std::string(name), down);
  } else {
    found->second = down;
  }
}

bool ActorInput::GetButton(std::string_view name) const {
  auto found = buttons_.find(name);
  return found != buttons_.end() && found->second;
}

// Clears the flag as it reads it; the entry stays, and two SetButton calls with true before a take
// still give a single true.
bool ActorInput::TakeButton(std::string_view name) {
  auto found = buttons_.find(name);
  if (found == buttons_.end() || !found->second) return false;
  found->second = false;
  return true;
}

void ActorInput::SetAxis(std::string_view name, float value) {
  auto found = axes_.find(name);
  if (found == axes_.end()) {
    axes_.emplace(std::string(name), value);
  } else {
    found->second = value;
  }
}

float ActorInput::GetAxis(std::string_view name) const {
  auto found = axes_.find(name);
  return found == axes_.end() ? 0.0f : found->second;
}

}  // namespace Engine::Actors

namespace Engine {

void RegisterActorTypes() {
  auto& types = TypeRegistry::Global();
  types.Register<Actors::ActorAnimator>("ActorAnimator");
  types.Register<Actors::ActorInput>("ActorInput");
  types.Register<Actors::AIBrain>("AIBrain");
  types.Register<Actors::AIMovement>("AIMovement");
  types.Register<Actors::AnimalController>("AnimalController");
  types.Register<Actors::DamageDealer>("DamageDealer");
  types.Register<Actors::DamageReceiver>("DamageReceiver");
  types.Register<Actors::FadeInOut>("FadeInOut");
  types.Register<Actors::HeroController>("HeroController");
  types.Register<Actors::LookAt>("LookAt");
  types.Register<Actors::Mount>("Mount");
  types.Register<Actors::PlayerKeys>("PlayerKeys");
  types.Register<Actors::Rider>("Rider");
  types.Register<Actors::ShootableWeapon>("ShootableWeapon");
  types.Register<Actors::Shot>("Shot");
  types.Register<Actors::Stats>("Stats");
  types.Register<Actors::ThirdPersonCamera>("ThirdPersonCamera");
  types.Register<Actors::Weapon>("Weapon");
  types.Register<Actors::WeaponManager>("WeaponManager");
}

}  // namespace Engine
