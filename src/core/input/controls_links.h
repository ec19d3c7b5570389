#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace Engine {
class Component;
struct Ray;
}  // namespace Engine

namespace Vessaro {

class Selectable;

/// What the input components ask of the selection, the placement ghost and the novice guide, which
/// live in other parts of the game. Each of those fills its entries where it starts or is
/// registered; an entry left empty does nothing (or finds nothing), so a scene without that part
/// still runs.
struct ControlsLinks {
  // The selection of world objects.
  std::function<bool()> is_colonist_selected;
  std::function<void()> unselect_all;
  /// The object whose size reaches `position`, searched within `range`.
  std::function<Selectable*(const glm::vec3& position, float range)> get_nearest_by_size;
  /// The object a ray from the camera meets.
  std::function<Selectable*(const Engine::Ray& ray)> get_raycast;
  std::function<void(Selectable* selectable)> select;
  /// Box selection from a corner along the camera's flat front and right sides.
  std::function<void(const glm::vec3& start, const glm::vec3& front, const glm::vec3& side)>
      select_all;

  // The placement ghost.
  std::function<void(Engine::Component* buildable)> cancel_build;

  // The novice guide: empty while the scene has no guide panel.
  std::function<void()> next_guide_step;

  static ControlsLinks& Get();
};

}  // namespace Vessaro
