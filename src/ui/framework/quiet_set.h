#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"

namespace Vessaro {

// Screens refresh their parts every frame; these change a part only when it differs, so a label
// is not laid out again and an object is not activated again for nothing. A missing part is left
// alone.

inline void SetLabel(Engine::Label* label, const std::string& shown) {
  if (label && label->text() != shown) label->SetText(shown);
}

inline void SetActive(Engine::SceneObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

template <typename T>
void SetActive(const Engine::Handle<T>& part, bool active) {
  if (part) SetActive(&part->object(), active);
}

}  // namespace Vessaro
