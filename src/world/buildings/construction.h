#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

#include "core/save/ordered_map.h"
#include "engine/content/call_list.h"
#include "engine/content/references.h"
#include "world/objects/vessaro_object.h"

namespace Vessaro {

class BonusAura;
class Buildable;
class ConstructionData;
class GroupData;
class Interactable;
class Selectable;
class UniqueID;
struct SaveConstructionData;

/// The component of every building. It runs the building's life: ghost, placed and paid,
/// built by colonists stage by stage, finished; upgraded into another kind or cancelled with a
/// refund; re-created from its record when the scene starts. The building's other behaviours sit
/// beside it and act once `IsCompleted()` holds.
class Construction : public VessaroObject {
 public:
  static constexpr std::string_view kLandmarkId = "civilized_landmark";
  static constexpr float kLandmarkHappiness = 20;

  ConstructionData* data = nullptr;
  Engine::Handle<Engine::SceneObject> built_mesh;
  std::vector<Engine::Handle<Engine::SceneObject>> building_mesh;
  Engine::SoundRef built_audio;
  Engine::TemplateRef built_fx;
  /// Authored listeners, run when construction completes.
  Engine::CallList OnConstructionComplete;
  /// Raised with every building that completes, for the notification feed.
  static inline Engine::Event<Construction&> onAnyConstructionComplete;

  static void Describe(Engine::Schema<Construction>& schema);

  VessaroData* GetData() const override;
  void Kill() override;

  void StartBuild();
  void OnPlaced();
  void CreateCopy();
  void StartConstruct();
  void PayBuildCost();
  bool CanPayBuildCost() const;
  void AddProgress(float value);
  void UpdateBuildingMesh();
  void ShowBuildingMesh(int index);
  void HideAllMesh();
  void FinishProgress();
  void Upgrade(ConstructionData* upgrade);
  void CancelConstruct();
  void OnDeath();
  void OnSelect();
  void OnUnselect();

  /// A removed building (cancelled, upgraded away, dead) is none of these.
  bool IsCompleted() const;
  bool IsConstructing() const;
  bool IsBuildMode() const;
  bool HasPaidCost() const;
  bool IsRemoved() const;
  bool IsUnassigned() const;
  float GetProgress() const;
  float GetProgressDuration() const;

  /// The building's record, made (as built and paid) when absent; null once the building is
  /// removed, so that a dying building never writes a record again.
  SaveConstructionData* SData() const;
  Selectable* GetSelectable() const;
  Interactable* GetInteractable() const;
  Buildable* GetBuildable() const;
  BonusAura* Bonue() const;
  std::string UID() const;

  static Construction* CreateBuildMode(ConstructionData* data);
  static Construction* Create(ConstructionData* data, const glm::vec3& pos, const glm::quat& rot);
  static Construction* Create(ConstructionData* data, const glm::vec3& pos);
  static Construction* Spawn(std::string_view uid, SaveConstructionData& record);
  static Engine::InstanceList<Construction>& GetAll() { return building_list; }
  static int CountConstructions(const ConstructionData* data);
  static int CountConstructions(const GroupData* group);
  static Construction* GetNearestUnassigned(const glm::vec3& pos, float range);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetMeshActive(Engine::SceneObject* mesh, bool active);
  void MarkRemoved();

  Engine::Handle<Selectable> select;
  Engine::Handle<Interactable> interact;
  Engine::Handle<Buildable> buildable;
  Engine::Handle<BonusAura> bonus;
  Engine::Handle<UniqueID> uid;
  bool removed = false;
  bool building_listed = false;
  mutable RecordCache<SaveConstructionData> record_cache;

  static inline Engine::InstanceList<Construction> building_list;
};

}  // namespace Vessaro
