#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Light;
}  // namespace Engine

namespace Vessaro {

/// Day and night: fades the sky's light, the sun, its shadows and colour between their day and
/// night values, and may turn the sun once round per game day.
class LightFX : public Engine::Component {
 public:
  /// The speed of the jump to the present values on the first frame.
  static constexpr float kJumpSpeed = 100;

  float light_ambient_day = 1;
  float light_directional_day = 1;
  float light_ambient_night = 0.5f;
  float light_directional_night = 0.5f;
  float shadow_night = 0.2f;
  glm::vec4 color_day{1, 1, 1, 1};
  glm::vec4 color_night{1, 1, 1, 1};
  float transition_speed = 0.2f;
  bool rotate_shadows = false;
  Engine::Handle<Engine::Light> dir_light;
  glm::quat start_rot{1, 0, 0, 0};

  static void Describe(Engine::Schema<LightFX>& schema);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void Step(float frame_time, float speed);
  void FadeSun(bool night, float step);
  void TurnSun();

  glm::vec4 color_{1, 1, 1, 1};
};

/// Dims a light through the evening and brings it back through the morning.
class LightControl : public Engine::Component {
 public:
  static constexpr float kEveningIntensity = 0.25f;
  static constexpr float kMorningIntensity = 1;
  /// The share of the remaining difference closed per second.
  static constexpr float kFadeRate = 0.08f;

  Engine::Handle<Engine::Light> light;

  static void Describe(Engine::Schema<LightControl>& schema);

 protected:
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
