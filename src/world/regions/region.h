#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
class Collider;
template <typename T>
class Schema;
}  // namespace Engine

namespace Vessaro {

class GroupData;

/// An invisible volume with an id, for the story: it counts the characters of a tag inside it,
/// says when one enters and when the last one leaves, and answers point tests and random points.
class Region : public Engine::Component, public Engine::Registered<Region> {
 public:
  /// Every live region, in creation order.
  static inline Engine::Registry<Region>& region_list = Engine::Registered<Region>::List();
  /// An axis-aligned box.
  struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
  };

  std::string region_id;
  GroupData* trigger_group = nullptr;
  Engine::Event<Engine::SceneObject*> onEnterRegion;
  Engine::Event<Engine::SceneObject*> onExitRegion;
  int nb_in_region = 0;
  /// The trigger volume beside the region, cached when created.
  Engine::Handle<Engine::Collider> collide;
  Bounds bounds;

  static void Describe(Engine::Schema<Region>& schema);

  /// A character's object entered the volume; null when the entering body is no character.
  void OnEnter(Engine::SceneObject* actor);
  void OnExit(Engine::SceneObject* actor);
  void TriggerRegionEffects(Engine::SceneObject* triggerer);
  void TriggerRegionEffectsExit(Engine::SceneObject* triggerer);
  bool IsActivated() const { return nb_in_region > 0; }
  bool IsInside(const glm::vec3& position) const;
  bool IsInsideXY(const glm::vec3& position) const;
  bool IsInsideXZ(const glm::vec3& position) const;
  /// A point drawn in the box; with `ground`, at the height of the terrain there (the drawn height
  /// stays when the scene has no terrain).
  glm::vec3 PickRandomPosition(bool ground) const;

  static Region* Get(std::string_view id);
  static std::vector<Region*> GetAll(std::string_view id);
  static std::vector<Region*> GetAll();
  static Region* GetNearest(const glm::vec3& pos, float range);

 protected:
  void OnCreate() override;

 private:
  bool Counts(Engine::SceneObject* actor) const;
};

}  // namespace Vessaro
