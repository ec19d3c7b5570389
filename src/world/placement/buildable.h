#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/physics/collision_types.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Collider;
class MeshRenderer;
}  // namespace Engine

namespace Vessaro {

class GroupData;
class Selectable;
class UniqueID;

/// How a ghost finds its spot.
enum class BuildableType {
  /// Wherever the pointer is.
  Default = 0,
  /// Position and heading snap to a grid.
  Grid = 10,
  /// The ghost jumps onto a nearby object of a tag and is valid only there.
  Snap = 20,
};

/// Lets the player place a new building or harvest zone: while in build mode the object is a
/// ghost that follows the pointer, turns with the keys and the camera, snaps, climbs onto floors
/// and shows white where the spot is free, flat and on a floor and red where it is not. Releasing
/// over a valid spot places it and raises `onBuild`; a right click cancels it.
class Buildable : public Engine::Component {
 public:
  static constexpr glm::vec4 kValidColor{1, 1, 1, 0.5f};
  static constexpr glm::vec4 kInvalidColor{0.9f, 0, 0, 0.5f};
  static constexpr float kRotateSpeed = 100;
  static constexpr float kSnapRange = 5;

  BuildableType type = BuildableType::Default;
  float grid_size = 1;
  GroupData* snap_group = nullptr;
  Engine::LayerMask floor_layer = 512;
  Engine::LayerMask obstacle_layer = 1;
  float build_obstacle_radius = 1;
  float build_ground_dist = 0.4f;
  bool build_obstacle_trigger = true;
  Engine::SoundRef build_audio;
  Engine::TemplateRef build_fx;

  Engine::Event<> onBuild;

  static void Describe(Engine::Schema<Buildable>& schema);

  void StartBuild();
  void FinishBuild();
  void CancelBuild();
  void RotateManually(float angle_y);

  bool CheckIfCanBuild();
  /// True when the spot is blocked.
  bool CheckIfOverlap();
  bool CheckIfFlatGround();
  bool CheckValidFloor();
  bool CheckValidSnap();
  bool CheckValidFloorBuilt();

  void SetBuildVisible(bool visible);
  void SetModelColor(const glm::vec4& color, bool replace);
  void FindAutoPosition();
  glm::vec3 FindGridPosition(const glm::vec3& pos) const;
  glm::quat FindGridRotation(const glm::quat& rot) const;
  Selectable* FindSnapTarget(const glm::vec3& pos) const;
  glm::vec3 FindSnapPosition(const glm::vec3& pos) const;
  glm::quat FindSnapRotation(const glm::vec3& pos, const glm::quat& rot) const;
  glm::vec3 FindBuildPosition(const glm::vec3& pos, Engine::LayerMask mask) const;

  void OnClick(const glm::vec3& wpos);
  void OnRelease(const glm::vec3& wpos);
  void OnRightClick(const glm::vec3& wpos);

  bool IsBuilding() const { return build_mode; }
  bool IsKilled() const { return killed; }
  bool IsGrid() const { return type == BuildableType::Grid; }
  bool IsSnap() const { return type == BuildableType::Snap; }
  Selectable* GetSelectable() const;
  std::string GetUID() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  /// A material slot of one of the renderers.
  struct Slot {
    Engine::Handle<Engine::MeshRenderer> renderer;
    int index = 0;
  };

  void CollectRenderers();
  void CollectMaterials();
  void Subscribe();
  void Unsubscribe();
  void SetSiblingsEnabled(bool enabled);
  /// The five points of the cross round the pivot, at `start`.
  std::vector<glm::vec3> ProbeStarts(const glm::vec3& start) const;

  Engine::Handle<Selectable> selectable;
  Engine::Handle<UniqueID> uid;
  bool build_mode = false;
  bool visible_set = true;
  bool killed = false;
  glm::vec4 prev_color{1, 1, 1, 1};
  float manual_rotate = 0;
  std::vector<Engine::Handle<Engine::Collider>> colliders;
  std::vector<Engine::Handle<Engine::MeshRenderer>> renders;
  // Parallel over every material slot of every renderer, renderer by renderer: the slot, its
  // opaque copy, its fading copy and its authored colour.
  std::vector<Slot> slots;
  std::vector<Engine::Material> materials;
  std::vector<Engine::Material> materials_transparent;
  std::vector<glm::vec4> materials_color;
  bool subscribed = false;
};

}  // namespace Vessaro
