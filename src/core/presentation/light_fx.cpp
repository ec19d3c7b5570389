/*
 * Moves the lights between day and night values in small steps on each update. LightFX picks its
 * sun once, on the first frame, and takes one large step; after that Step asks the game whether it
 * is night and fades sky and sun by the same amount, with color_ carrying the sun's colour between
 * updates. LightControl shares no state with it and eases one given light by the hour in the save.
 */
#include "core/presentation/light_fx.h"

#include <glm/gtc/quaternion.hpp>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/interpolation.h"
#include "engine/render/components/lighting.h"
#include "engine/scene/registered.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {
namespace {

/// The first light of a type that lights the world now.
Engine::Light* FirstActiveLight(Engine::LightType type) {
  for (Engine::Light* light : Engine::Light::Snapshot()) {
    if (light->type == type && light->IsActiveAndEnabled()) return light;
  }
  return nullptr;
}

// Moves all four channels along one straight line, so they arrive together, and returns the target
// itself once it is within reach. From 0 to 1 in one channel with max_delta 0.25 takes four calls.
glm::vec4 MoveTowards(const glm::vec4& current, const glm::vec4& target, float max_delta) {
  const glm::vec4 to_target = target - current;
  const float distance = glm::length(to_target);
  if (distance <= max_delta || distance == 0) return target;
  return current + to_target / distance * max_delta;
}

}  // namespace

void LightFX::Describe(Engine::Schema<LightFX>& schema) {
  schema.Field("light_ambient_day", &LightFX::light_ambient_day)
      .Field("light_directional_day", &LightFX::light_directional_day)
      .Field("light_ambient_night", &LightFX::light_ambient_night)
      .Field("light_directional_night", &LightFX::light_directional_night)
      .Field("shadow_night", &LightFX::shadow_night)
      .Field("color_day", &LightFX::color_day)
      .Field("color_night", &LightFX::color_night)
      .Field("transition_speed", &LightFX::transition_speed)
      .Field("rotate_shadows", &LightFX::rotate_shadows)
      // After any LightControl, so that its targets hold when both drive the sun.
      .Priority(10);
}

void LightFX::OnFirstFrame() {
  dir_light = FirstActiveLight(Engine::LightType::Directional);
  if (dir_light) {
    start_rot = dir_light->object().transform().rotation();
    color_ = glm::vec4(dir_light->colour, 1);
  }
  // The step is frame time times speed: a 0.02 s frame gives 2 here, enough to cross a range of 0
  // to 1, against 0.004 at the default transition speed.
  Step(world().frame_time(), kJumpSpeed);
}

void LightFX::OnUpdate(float frame_time) { Step(frame_time, transition_speed); }

void LightFX::Step(float frame_time, float speed) {
  const TheGame* game = TheGame::Get();
  const bool night = game && game->IsNight();
  const float step = frame_time * speed;
  if (Engine::Light* sky = FirstActiveLight(Engine::LightType::Ambient)) {
    const float target = night ? light_ambient_night : light_ambient_day;
    sky->intensity = Engine::Math::MoveTowards(sky->intensity, target, step);
  }
  if (!dir_light || dir_light->type != Engine::LightType::Directional) return;
  FadeSun(night, step);
  if (rotate_shadows) TurnSun();
}

void LightFX::FadeSun(bool night, float step) {
  Engine::Light& sun = *dir_light;
  sun.intensity = Engine::Math::MoveTowards(
      sun.intensity, night ? light_directional_night : light_directional_day, step);
  sun.shadow_strength =
      Engine::Math::MoveTowards(sun.shadow_strength, night ? shadow_night : 1.0f, step);
  color_ = MoveTowards(color_, night ? color_night : color_day, step);
  sun.colour = glm::vec3(color_);
}

void LightFX::TurnSun() {
  const SaveData* data = SaveData::Get();
  if (!data) return;
  // An hour is 15 degrees, so 24 hours make a full turn; noon gives 12 * 15 + 180 = 360, the
  // starting rotation.
  const float yaw = glm::radians(data->day_time * 15 + 180);
  const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  dir_light->object().transform().SetRotation(turn * start_rot);
}

void LightControl::Describe(Engine::Schema<LightControl>& schema) {
  schema.Field("light", &LightControl::light);
}

void LightControl::OnUpdate(float frame_time) {
  const SaveData* data = SaveData::Get();
  if (!light || !data) return;
  const float hour = data->day_time;
  // The clamp keeps a long frame from overshooting. A 0.5 s frame closes 0.04 of the gap, so from
  // 1 towards 0.25 the light drops to 0.97.
  const float share = Engine::Math::Clamp01(kFadeRate * frame_time);
  // Between the two windows the light is left at the intensity it has reached.
  if (hour >= 17 && hour <= 20) {
    light->intensity = Engine::Math::Lerp(light->intensity, kEveningIntensity, share);
  } else if (hour >= 4 && hour <= 7) {
    light->intensity = Engine::Math::Lerp(light->intensity, kMorningIntensity, share);
  }
}

}  // namespace Vessaro
