#include "units/characters/unit_activity.h"

#include "core/audio/the_audio.h"
#include "core/input/the_controls.h"

namespace Vessaro::UnitActivity {

namespace {
constexpr float kOrderVolume = 0.4f;
}

glm::quat SavedRotation(const QuaternionData& rot) {
  const glm::quat value = rot.ToQuaternion();
  if (glm::dot(value, value) < 0.000001f) return glm::quat(1, 0, 0, 0);
  return value;
}

void PlayOrderSound(std::string_view channel, const Engine::SoundRef& sound) {
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(channel, sound, kOrderVolume, true);
}

bool HoldingShift() {
  TheControls* controls = TheControls::Get();
  return controls && controls->hold_shift;
}

}  // namespace Vessaro::UnitActivity
