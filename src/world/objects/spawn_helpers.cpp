/*
 * Makes scene objects from templates and gives them their ids, for the factories of props and item
 * stacks. A new object draws a run-time id, while a re-created one takes the id it was saved
 * under.
 */
#include "world/objects/spawn_helpers.h"

#include "core/ids/unique_id.h"
#include "engine/content/database.h"
#include "engine/scene/scene.h"

namespace Vessaro {

Engine::SceneObject* InstantiateTemplate(const Engine::TemplateRef& source, const glm::vec3& pos,
                                         const glm::quat& rot) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  // Everything is tested before the copy is made, so a refusal leaves nothing behind in the scene.
  if (source.path.empty() || !content || !world || !content->HasTemplate(source.path))
    return nullptr;
  return content->Instantiate(source, world->scene(), pos, rot);
}

std::string AssignRuntimeUID(Engine::SceneObject& object) {
  UniqueID* id = object.GetComponent<UniqueID>();
  // The empty result tells the caller that no save record can be kept for this object.
  if (!id) return {};
  id->uid = UniqueID::GenerateRuntimeUID();
  return id->uid;
}

void AssignUID(Engine::SceneObject& object, std::string_view uid) {
  if (UniqueID* id = object.GetComponent<UniqueID>()) id->uid = std::string(uid);
}

glm::quat TemplateRotation(const Engine::TemplateRef& source) {
  if (const Engine::SceneObject* prototype = source.Get())
    return prototype->transform().localRotation();
  // glm takes w first, so this is the identity.
  return glm::quat(1, 0, 0, 0);
}

}  // namespace Vessaro
