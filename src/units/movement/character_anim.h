#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
}  // namespace Engine

namespace Vessaro {

class Character;
class Destructible;

/// Drives a unit's animation controller: the walking flag, the attack and death triggers, one
/// custom animation held by the running action, playback at the game's speed, and the named
/// events that clips raise.
class CharacterAnim : public Engine::Component {
 public:
  std::string move_anim = "move";
  std::string attack_anim = "attack";
  std::string death_anim = "death";
  Engine::Event<const std::string&> onTrigger;

  static void Describe(Engine::Schema<CharacterAnim>& schema);

  void PlayAnim(const std::string& id);
  void Animate(const std::string& id, bool active);
  void StopAnimate();
  /// Sets a bool parameter of the controller (the carrying pose), when there is one.
  void SetFlag(const std::string& name, bool value);
  bool IsCustomAnim() const { return !custom_anim.empty(); }
  const std::string& GetCustomAnim() const { return custom_anim; }
  void OnAttack(Destructible* target);
  void OnDeath();
  void SetEvent(const std::string& id, std::function<void()> callback);
  void TriggerEvent(const std::string& id);

  Character* GetCharacter() const;
  Engine::Animator* GetAnimator() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Handle<Character> character;
  Engine::Handle<Engine::Animator> animator;
  bool was_paused = false;
  float prev_speed = 1;
  float speed = 1;
  std::string custom_anim;
  std::map<std::string, std::function<void()>> trigger_list;

  /// A bool parameter set every frame, by its index in the controller, which is found again
  /// only when the name, the controller or the controller's player changes.
  struct Flag {
    const Engine::Animator* controller = nullptr;
    std::uint64_t player = 0;
    std::string name;
    int index = -1;
  };
  void SetFlagOf(Flag& flag, Engine::Animator& controller, const std::string& name, bool value);
  Flag move_flag;
  Flag set_flag;
};

}  // namespace Vessaro
