#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/collision_types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "world/objects/nearest.h"

namespace Engine {
template <typename T>
class Schema;
class Asset;
}  // namespace Engine

namespace Vessaro {

class Character;
class Selectable;
class UniqueID;

/// Makes a world object a target of the characters' actions: what it offers, in priority order,
/// how near a character must be, and standing slots on a circle round it, so that several workers
/// spread round one target instead of piling up.
class Interactable : public Engine::Component {
 public:
  float use_range = 5;
  std::int32_t use_max = 8;
  /// The actions offered, first choice first; each is an action definition of the units.
  std::vector<Engine::Asset*> actions;
  std::vector<Engine::Handle<Engine::SceneObject>> interact_points;

  Engine::Event<Character*> onTarget;
  Engine::Event<Character*> onInteract;

  static void Describe(Engine::Schema<Interactable>& schema);

  void Interact(Character* character);
  /// Blinks the selection ring, then tells the listeners.
  void Target(Character* character);

  /// At most `use_range` away (the boundary counts).
  bool IsInRange(const glm::vec3& pos) const { return IsInRange(pos, use_range); }
  bool IsInRange(const glm::vec3& pos, float range) const;
  bool IsInUseRange(const glm::vec3& pos) const { return IsInRange(pos, use_range); }
  bool IsInteractFull() const;

  glm::vec3 GetInteractCenter() const;
  glm::vec3 GetInteractCenter(int index) const;
  /// Slot `index` on the circle, dropped onto the ground below or above it; the point on the
  /// circle itself where there is no ground.
  glm::vec3 GetInteractPosition(Engine::LayerMask layers, int index) const;
  std::vector<glm::vec3> GetInteractPositions(Engine::LayerMask layers) const;
  /// The free slot nearest to the character; slot 0 when none is free.
  std::int32_t GetInteractPositionIndex(const Engine::SceneObject& character,
                                        Engine::LayerMask layers) const;

  Selectable* GetSelectable() const;
  glm::vec3 Position() const;
  std::string UID() const;

  static Interactable* Get(std::string_view uid);
  static Engine::InstanceList<Interactable>& GetAll() { return interact_list; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<UniqueID> uid;
  bool listed = false;

  static inline Engine::InstanceList<Interactable> interact_list;
};

}  // namespace Vessaro
