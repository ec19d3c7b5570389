#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/ordered_map.h"
#include "engine/content/references.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "units/characters/player_unit.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ActionBasic;
class Character;
class CraftData;
class CraftGroupData;
class GroupData;
class Interactable;
class Inventory;
class ItemData;
class Selectable;
class SoldierAttribute;
class SoldierData;
class SoldierSkinData;
class SoldierWorkBasic;
class TheControls;
class UniqueID;
struct SaveSoldierData;

class Soldier;

template <>
struct UnitKinds<Soldier> {
  using Data = SoldierData;
  using Work = SoldierWorkBasic;
  using Attributes = SoldierAttribute;
};

/// One soldier of the colony: its kind and look, its one name, its saved activity, the automatic
/// work the soldier manager gives it, the player's orders (in a square formation when several
/// are selected), its meals and its growth into another kind.
class Soldier : public PlayerUnit<Soldier> {
 public:
  SoldierData* data = nullptr;
  SoldierSkinData* skin = nullptr;
  Engine::SoundRef select_audio;
  Engine::SoundRef order_move_audio;
  Engine::SoundRef order_target_audio;

  Engine::Event<Soldier*, SoldierWorkBasic*> onStartWork;
  Engine::Event<Soldier*> onStopWork;

  static void Describe(Engine::Schema<Soldier>& schema);

  // Creation. Each returns the new soldier, or null.
  static Soldier* Create(SoldierData* data, SoldierSkinData* skin, const glm::vec3& pos,
                         const glm::quat& rot);
  static Soldier* Create(SoldierData* data, const glm::vec3& pos, const glm::quat& rot);
  /// Also adds one unit of the kind's soldier item to the army stock.
  static Soldier* Create(SoldierData* data, const glm::vec3& pos);
  /// The kind that shares the soldier item's id; the army stock is not touched.
  static Soldier* Create(ItemData* item, const glm::vec3& pos, const glm::quat& rot);
  static Soldier* Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot);
  /// Re-creates a saved soldier of this scene; null for another scene or a lost kind.
  static Soldier* Spawn(std::string_view uid, const SaveSoldierData& record);

  // Registry.
  static int CountWorkingOn(const Interactable* target);

  // State.
  SaveSoldierData& SData() const;
  std::string GetName() const;
  void Rename(const std::string& name);
  VessaroData* GetData() const override;

  /// A square of rows and columns 4 apart, trailing the click point along the way the group goes.
  glm::vec3 GetFormationPos(const glm::vec3& pos) const;

  // Consumables.
  void UseItem(Inventory* inventory, const ItemData* item);
  void UseItem(Inventory* inventory, const GroupData* group);
  void UseItem(Inventory* inventory, const GroupData* group, AttributeType attribute);

  void Kill() override;
  /// Sends the soldier away: its Health drops to 0 and it dies on its next unpaused frame.
  void DestroySodlier();
  /// Takes the soldier out of the save for good, as the army does when it marches out: it will
  /// not come back on a reload, and its end takes no unit from the army stock.
  void Discharge();
  bool IsDischarged() const { return discharged; }
  void AfterLoad() override;
  void AfterNew() override;
  /// Resumes the saved work, action or walk of a record of this scene.
  void ResumeActions(const SaveSoldierData& record);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;

 private:
  friend class PlayerUnit<Soldier>;

  void UpdateGrowth(float frame_time);

  // Joined the scene on its first frame, so its end takes its unit from the army stock.
  bool counted = false;
  bool discharged = false;
  mutable RecordCache<SaveSoldierData> record_cache;
};

}  // namespace Vessaro
