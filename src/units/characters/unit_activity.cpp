/*
 * Gives the unit kinds shared helpers for making an object from a template, reading a saved
 * rotation, playing order sounds and testing Shift. Each looks up the current content, scene,
 * audio or controls when called, and does nothing or answers null or false when that is absent.
 */
#include "units/characters/unit_activity.h"

#include "core/audio/the_audio.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "engine/content/database.h"
#include "engine/scene/scene.h"

namespace Vessaro::UnitActivity {

namespace {
constexpr float kOrderVolume = 0.4f;
}

glm::quat SavedRotation(const QuaternionData& rot) {
  const glm::quat value = rot.ToQuaternion();
  // The test is on the squared length, so a quaternion shorter than 0.001 becomes the identity
  // rotation.
  if (glm::dot(value, value) < 0.000001f) return glm::quat(1, 0, 0, 0);
  return value;
}

Engine::SceneObject* Instantiate(const Engine::TemplateRef& source, const glm::vec3& pos,
                                 const glm::quat& rot, const std::string& id) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!source || !content || !world) return nullptr;
  Engine::SceneObject* made = content->Instantiate(source, world->scene(), pos, rot);
  if (!made) return nullptr;
  // An object without a UniqueID is still returned, but the id is then stored nowhere.
  if (auto* unique = made->GetComponent<UniqueID>()) unique->uid = id;
  return made;
}

void PlayOrderSound(std::string_view channel, const Engine::SoundRef& sound) {
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(channel, sound, kOrderVolume, true);
}

bool HoldingShift() {
  TheControls* controls = TheControls::Get();
  return controls && controls->hold_shift;
}

}  // namespace Vessaro::UnitActivity
