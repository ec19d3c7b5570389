#pragma once

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class SoldierItemData;
class Team;

/// Assembles one battle fighter of a soldier kind: the kind's template with its armour wired to
/// the skeleton's bones, its side, its mount, its weapons and its division. The kind's scratch
/// references describe the fighter built last.
class SoldierBuilder {
 public:
  /// Builds a fighter of the kind for the side, standing (or its mount standing) at the local
  /// position of `parent`; `mount` receives the mount made, or none. None when the kind has no
  /// template.
  static Engine::SceneObject* InstantiateSoldier(SoldierItemData& kind, Team& team,
                                                 Engine::SceneObject*& mount,
                                                 Engine::SceneObject* parent,
                                                 const glm::vec3& position);
  static void SetTeam(SoldierItemData& kind, Engine::SceneObject& soldier, Team& team);
  static void InitArmors(SoldierItemData& kind, Engine::SceneObject& soldier);
  static void ConnectBones(SoldierItemData& kind, Engine::SceneObject& soldier,
                           Engine::SceneObject& armor);
  static void InitWeapons(SoldierItemData& kind, Engine::SceneObject& soldier);
  static Engine::SceneObject* InitMount(SoldierItemData& kind, Engine::SceneObject& soldier,
                                        Engine::SceneObject* parent, const glm::vec3& position);
};

}  // namespace Vessaro
