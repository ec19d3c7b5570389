#pragma once

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace Vessaro {

class ActionBasic;
class Interactable;

/// One queued order of a unit: what to do, on what, or where to walk.
struct CharacterOrder {
  ActionBasic* action = nullptr;
  Engine::Handle<Interactable> target;
  glm::vec3 pos{0};
  bool automatic = false;

  CharacterOrder() = default;
  explicit CharacterOrder(const glm::vec3& pos) : pos(pos) {}
  CharacterOrder(ActionBasic* action, Engine::Handle<Interactable> target, const glm::vec3& pos,
                 bool automatic)
      : action(action), target(target), pos(pos), automatic(automatic) {}
};

}  // namespace Vessaro
