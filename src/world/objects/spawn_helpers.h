#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/content/references.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

/// A copy of the template in the current world's active scene, at a pose; null when the template
/// is unset, unknown, or there is no world or content.
Engine::SceneObject* InstantiateTemplate(const Engine::TemplateRef& source, const glm::vec3& pos,
                                         const glm::quat& rot);

/// Gives a run-time object its drawn id, straight onto its id component (the registry stays
/// untouched); "" when the object has no id component.
std::string AssignRuntimeUID(Engine::SceneObject& object);
/// Gives a re-created object its saved id, straight onto its id component.
void AssignUID(Engine::SceneObject& object, std::string_view uid);

/// The identity rotation, as a template without an authored rotation has it.
glm::quat TemplateRotation(const Engine::TemplateRef& source);

}  // namespace Vessaro
