#pragma once

#include <string>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
}  // namespace Engine

namespace Vessaro {

/// Keeps an animator in step with the game: still while paused, faster at higher speeds. The
/// animator is only touched when pause or speed change, so other code may set it in between.
class PauseAnim : public Engine::Component {
 public:
  Engine::Handle<Engine::Animator> animator;
  bool was_paused = false;
  float prev_speed = 1;
  /// The animator's own speed, which the game's speed multiplies.
  float speed = 1;

  static void Describe(Engine::Schema<PauseAnim>& schema);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

  /// Applies the game's pause and speed to the animator when either changed.
  void FollowGame();
};

/// The same for a unit's animator, which also passes its clips' named events on to the unit.
class AnimFX : public PauseAnim {
 public:
  Engine::Event<const std::string&> onTrigger;

  static void Describe(Engine::Schema<AnimFX>& schema);

  void Trigger(const std::string& id);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override {}
};

/// A named point on a unit's model where carried goods and gear hang, such as "carry".
class AttachFX : public Engine::Component, public Engine::Registered<AttachFX> {
 public:
  std::string id;

  static void Describe(Engine::Schema<AttachFX>& schema);
};

/// Plays a click on the interface channel when the button on its object is pressed.
class ButtonAudio : public Engine::Component {
 public:
  static constexpr float kClickVolume = 0.8f;

  Engine::SoundRef click_audio;

  static void Describe(Engine::Schema<ButtonAudio>& schema);

 protected:
  void OnFirstFrame() override;
};

/// Shows its object only on the kinds of device it is meant for.
class DeviceVisibility : public Engine::Component {
 public:
  bool desktop = true;
  bool mobile = true;

  static void Describe(Engine::Schema<DeviceVisibility>& schema);

 protected:
  void OnFirstFrame() override;
};

/// An effect that removes its object after a while.
class SpawnFX : public Engine::Component {
 public:
  float lifetime = 5;

  static void Describe(Engine::Schema<SpawnFX>& schema);

 protected:
  void OnFirstFrame() override;
};

/// An object that lives for the whole run: the first one is kept over scene loads, later copies
/// stay with their scenes.
class ScriptDontDestroy : public Engine::Component {
 public:
  static inline Engine::Handle<ScriptDontDestroy> _scriptDontDestroy;

  static void Describe(Engine::Schema<ScriptDontDestroy>& schema);

 protected:
  void OnFirstFrame() override;
};

/// Durations as the HUD's countdowns show them.
struct FloatExtension {
  /// "ss" under a minute, "mm:ss" under an hour, else "hh:mm:ss"; the fraction of a second drops.
  static std::string ToTimeFormat(float time);
};

}  // namespace Vessaro
