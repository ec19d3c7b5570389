/*
 * Small scene helpers that tie objects to the game's state: animators that follow pause and speed,
 * button clicks, visibility by device, timed removal, one object kept over scene loads, and
 * countdown text. PauseAnim works on every update and compares the game with what it saw last
 * time. AnimFX inherits that update but binds its animator on creation and passes clip events on
 * through onTrigger. ButtonAudio, DeviceVisibility, SpawnFX and ScriptDontDestroy are set up once,
 * on the first frame.
 */
#include "core/presentation/effects.h"

#include <fmt/format.h>

#include "core/audio/the_audio.h"
#include "core/game/the_game.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"

namespace Vessaro {

void PauseAnim::Describe(Engine::Schema<PauseAnim>& schema) {
  schema.Field("animator", &PauseAnim::animator);
}

void PauseAnim::OnFirstFrame() {
  if (!animator) animator = GetComponent<Engine::Animator>();
  if (animator) speed = animator->speed;
}

void PauseAnim::OnUpdate(float) { FollowGame(); }

void PauseAnim::FollowGame() {
  const TheGame* game = TheGame::Get();
  if (!game) return;
  const bool paused = game->IsPaused();
  const float multiplier = game->GetSpeedMultiplier();
  // The product starts from the stored own speed, not the animator's present one, so changes do
  // not pile up: 1.5 at multiplier 2 gives 3, then 1.5 again at 1.
  if (animator && (paused != was_paused || multiplier != prev_speed)) {
    animator->SetSpeed(paused ? 0 : multiplier * speed);
  }
  was_paused = paused;
  prev_speed = multiplier;
}

void AnimFX::Describe(Engine::Schema<AnimFX>& schema) {
  schema.Base<PauseAnim>().Operation("Trigger", &AnimFX::Trigger);
}

// Binds here because AnimFX empties OnFirstFrame; without an animator nothing is subscribed,
// though Trigger can still be called directly.
void AnimFX::OnCreate() {
  if (!animator) animator = GetComponent<Engine::Animator>();
  if (!animator) return;
  speed = animator->speed;
  animator->onEvent.Subscribe(this, [this](const std::string& id) { Trigger(id); });
}

void AnimFX::Trigger(const std::string& id) { onTrigger.Raise(id); }

void AttachFX::Describe(Engine::Schema<AttachFX>& schema) { schema.Field("id", &AttachFX::id); }

void ButtonAudio::Describe(Engine::Schema<ButtonAudio>& schema) {
  schema.Field("click_audio", &ButtonAudio::click_audio);
}

void ButtonAudio::OnFirstFrame() {
  auto* button = GetComponent<Engine::Button>();
  if (!button) return;
  button->onClick.Subscribe(this, [this] {
    if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX("ui", click_audio, kClickVolume, true);
  });
}

void DeviceVisibility::Describe(Engine::Schema<DeviceVisibility>& schema) {
  schema.Field("desktop", &DeviceVisibility::desktop).Field("mobile", &DeviceVisibility::mobile);
}

void DeviceVisibility::OnFirstFrame() {
  const bool shown = TheGame::IsMobile() ? mobile : desktop;
  if (!shown) object().SetActive(false);
}

void SpawnFX::Describe(Engine::Schema<SpawnFX>& schema) {
  schema.Field("lifetime", &SpawnFX::lifetime);
}

void SpawnFX::OnFirstFrame() { object().Destroy(lifetime); }

void ScriptDontDestroy::Describe(Engine::Schema<ScriptDontDestroy>&) {}

void ScriptDontDestroy::OnFirstFrame() {
  if (_scriptDontDestroy) return;
  _scriptDontDestroy = this;
  object().KeepOverLoads();
  Engine::Log::Info("创建");
}

std::string FloatExtension::ToTimeFormat(float time) {
  // The cast cuts towards zero: 3725.9 becomes 3725, so 1 hour, 125 / 60 = 2 minutes and 5
  // seconds, shown as 01:02:05.
  const auto total = static_cast<long long>(time);
  const long long hours = total / 3600;
  const long long minutes = total % 3600 / 60;
  const long long seconds = total % 60;
  if (total < 60) return fmt::format("{:02}", seconds);
  if (total < 3600) return fmt::format("{:02}:{:02}", minutes, seconds);
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

}  // namespace Vessaro
