#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Engine::Actors {

/// A named axis of the player's keys, from -1 to 1: "Horizontal" is A/D and the side arrows,
/// "Vertical" W/S and the up and down arrows.
struct InputAxis {
  std::string name;
  /// Reads the keys as they are, without easing towards the value.
  bool raw = true;
  /// Adds the arrows to the letter keys.
  bool arrows = true;

  float GetValue(const World& world) const;
};

/// The buttons and axes a character acts on, set by whoever controls it: the player's devices, a
/// network session, or a brain.
class ActorInput : public Component {
 public:
  static void Describe(Schema<ActorInput>& schema);

  void SetButton(std::string_view name, bool down);
  bool GetButton(std::string_view name) const;
  /// True once for a button set since the last call.
  bool TakeButton(std::string_view name);
  void SetAxis(std::string_view name, float value);
  float GetAxis(std::string_view name) const;

 private:
  std::map<std::string, bool, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
};

/// What moves a character: the direction it is asked to go, in its own frame (x right, z ahead).
class ICharacterMove {
 public:
  virtual ~ICharacterMove() = default;
  virtual void SetInputAxis(const glm::vec3& axis) = 0;
  virtual glm::vec3 InputAxisValue() const = 0;
};

}  // namespace Engine::Actors

namespace Engine {
void RegisterActorTypes();
}  // namespace Engine
