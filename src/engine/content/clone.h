#pragma once

#include "engine/scene/scene.h"

namespace Engine {

/// Copies an object and everything below it into a scene (as a root) or under a parent: names,
/// tags, layers, local placements, activity, and every described component with its enabled flag
/// and fields. References inside the copied tree point at the copies; those leading outside keep
/// their targets. The copy's root is left inactive, so that nothing runs before it is complete.
SceneObject* CloneInactive(const SceneObject& original, Scene& scene, SceneObject* parent);

/// The same, then activated as the original is: creation hooks run in one batch, by priority and
/// creation order.
SceneObject* CloneObject(const SceneObject& original, Scene& scene, SceneObject* parent = nullptr);

}  // namespace Engine
