#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class SceneObject;
}  // namespace Engine

namespace Vessaro {
class GroupData;
}

namespace Vessaro::Events {

/// How an effect finds the thing it acts on.
enum class TargetType {
  None = 0,
  SceneObject = 5,
  Region = 10,
  RandomInGroup = 15,
  PercentageInGroup = 18,
  LastCreated = 20,
  EventTriggerer = 25,
  CustomTarget = 30,
};

/// A thing in the world named by an effect, resolved each time the effect asks.
struct EventTarget {
  TargetType type = TargetType::None;
  std::string target_id;
  bool target_bool = false;
  float target_percent = 0;
  Engine::Handle<Engine::SceneObject> target_object;
  GroupData* target_group = nullptr;

  static void Describe(Engine::Schema<EventTarget>& schema);

  Engine::SceneObject* GetTarget() const;
  /// The random share of a group; empty for every other kind.
  std::vector<Engine::SceneObject*> GetTargetList() const;
  /// A place to put things: a random point of a region, the target's position, or the origin.
  glm::vec3 GetTargetPos(bool at_ground) const;
  bool HasTarget() const { return GetTarget() != nullptr; }
};

/// The text tags of messages: "[i:id]", "[f:id]", "[s:id]" for event variables and "[t:id]" for
/// the title of a remembered target.
class EventTool {
 public:
  static std::string Translate(std::string_view txt) { return std::string(txt); }
  static std::string ReplaceCodes(std::string_view txt);
  /// The replacement of one tag, brackets included; "" for an unknown kind.
  static std::string GetCodeValue(std::string_view code);
};

}  // namespace Vessaro::Events
