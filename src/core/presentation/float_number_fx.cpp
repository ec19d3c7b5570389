/*
 * Spawns numbers that pop up in the world, turn with the camera and remove themselves. The int
 * overloads of Create lead to the string one, which copies the template from AssetData, scatters
 * it, aims it and sets its text. After that the copy looks after itself: its first frame schedules
 * the removal and each update turns it to the camera again.
 */
#include "core/presentation/float_number_fx.h"

#include <glm/geometric.hpp>

#include "core/camera/the_camera.h"
#include "core/definitions/the_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/effects.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {
namespace {

/// Where the strategy camera is; null when the scene has none.
const Engine::SceneObject* CameraObject() {
  Engine::Camera* camera = TheCamera::GetCamera();
  return camera ? &camera->object() : nullptr;
}

/// Turns `object` to look along the way from the camera to `target`, upright.
void LookAwayFromCamera(Engine::SceneObject& object, const glm::vec3& target) {
  const Engine::SceneObject* camera = CameraObject();
  if (!camera) return;
  const glm::vec3 direction = target - camera->transform().position();
  // At the camera's own position the direction has no length, so there is nothing to look along
  // and the old rotation stays.
  if (glm::dot(direction, direction) <= 0) return;
  Engine::Transform& transform = object.transform();
  transform.LookAt(transform.position() + direction);
}

}  // namespace

void FloatNumberFX::Describe(Engine::Schema<FloatNumberFX>& schema) {
  schema.Field("number", &FloatNumberFX::number).Field("duration", &FloatNumberFX::duration);
}

glm::vec3 FloatNumberFX::RandomPos(const glm::vec3& pos) {
  Engine::Random& random = Engine::Random::Shared();
  // Drawn one by one because the order in which call arguments are evaluated is not fixed; the
  // same random state thus gives the same x, y and z.
  const float x = random.Range(-kScatter, kScatter);
  const float y = random.Range(-kScatter, kScatter);
  const float z = random.Range(-kScatter, kScatter);
  return pos + glm::vec3(x, y, z);
}

FloatNumberFX* FloatNumberFX::Create(const std::string& value, const glm::vec3& pos) {
  const AssetData* assets = AssetData::Get();
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!assets || !assets->float_number || !content || !world) return nullptr;
  Engine::SceneObject* made = content->Instantiate(assets->float_number, world->scene(),
                                                   RandomPos(pos), glm::quat(1, 0, 0, 0));
  if (!made) return nullptr;
  LookAwayFromCamera(*made, pos);
  // Null when the copied template has no FloatNumberFX, so callers must check the result even
  // after a copy was made.
  auto* fx = made->GetComponent<FloatNumberFX>();
  if (fx && fx->number) fx->number->text = value;
  return fx;
}

FloatNumberFX* FloatNumberFX::Create(int value, const glm::vec3& pos) {
  return Create(std::to_string(value), pos);
}

FloatNumberFX* FloatNumberFX::Create(int value, const glm::vec3& pos, const glm::vec4& color) {
  FloatNumberFX* fx = Create(value, pos);
  if (fx && fx->number) fx->number->colour = color;
  return fx;
}

void FloatNumberFX::OnFirstFrame() { object().Destroy(duration); }

void FloatNumberFX::OnUpdate(float) { FaceCamera(); }

void FloatNumberFX::FaceCamera() { LookAwayFromCamera(object(), object().transform().position()); }

}  // namespace Vessaro
