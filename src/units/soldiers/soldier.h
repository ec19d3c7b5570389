#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "engine/content/references.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "world/objects/vessaro_object.h"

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

/// One soldier of the colony: its kind and look, its one name, its saved activity, the automatic
/// work the soldier manager gives it, the player's orders (in a square formation when several
/// are selected), its meals and its growth into another kind.
class Soldier : public VessaroObject {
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
  static Engine::InstanceList<Soldier>& GetAll() { return soldier_list; }
  static int CountPopulation() { return static_cast<int>(soldier_list.Count()); }
  static int CountWorkingOn(const Interactable* target);
  static Soldier* Get(const SoldierData* data);
  static std::vector<Soldier*> GetAllGroup(const GroupData* group);
  static const std::vector<Soldier*>& GetSelected() { return selected_list; }

  // State.
  std::string UID() const;
  SaveSoldierData& SData() const;
  std::string GetName() const;
  void Rename(const std::string& name);
  ActionBasic* GetAction() const;
  Interactable* GetActionTarget() const;
  ActionBasic* GetCurrentAction() const;
  Interactable* GetCurrentActionTarget() const;
  SoldierWorkBasic* GetWork() const { return soldier_current_work; }
  Interactable* GetWorkTarget() const;
  bool IsWorking() const { return soldier_current_work != nullptr; }
  bool IsIdle() const;
  bool IsAuto() const;
  bool IsManual() const { return !IsAuto(); }
  bool IsActive() const;
  bool IsDead() const;
  Selectable* GetSelectable() const;
  Character* GetCharacter() const;
  Inventory* GetInventory() const;
  SoldierAttribute* GetAttributes() const;
  VessaroData* GetData() const override;

  // Work.
  bool CanDoWork(SoldierWorkBasic* work, Interactable* target);
  void StartWork(SoldierWorkBasic* work, Interactable* target);
  void StopWork();

  // Orders.
  void Order(ActionBasic* action, Interactable* target);
  void Order(ActionBasic* action) { Order(action, nullptr); }
  void OrderInterupt(ActionBasic* action, Interactable* target);
  void OrderNext(ActionBasic* action, Interactable* target);
  void AutoOrder(ActionBasic* action, Interactable* target);
  void AutoOrderInterupt(ActionBasic* action, Interactable* target);
  void AutoOrderNext(ActionBasic* action, Interactable* target);
  void StopAutoAction();

  // Player commands.
  void Interact(Interactable* target);
  void MoveTo(const glm::vec3& pos);
  glm::vec3 GetFormationPos(const glm::vec3& pos) const;
  void OnRightClick(const glm::vec3& pos);
  void OnRClickFloor(const glm::vec3& pos);
  void OnRClickSelect(Selectable* selectable, const glm::vec3& pos);
  void OnSelect();
  void OnUnselect();
  int GetSelectionIndex() const;
  static int GetSelectionCount() { return static_cast<int>(selected_list.size()); }
  static glm::vec3 GetCentralPos();

  // Consumables.
  void UseItem(Inventory* inventory, const ItemData* item);
  void UseItem(Inventory* inventory, const GroupData* group);
  void UseItem(Inventory* inventory, const GroupData* group, AttributeType attribute);

  // Bonuses.
  float GetClassBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetTechBonus(BonusType type, Interactable* target, CraftData* item) const;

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
  void OnUpdate(float frame_time) override;

 private:
  void SlowUpdate();
  void UpdateGrowth(float frame_time);

  Engine::Handle<Selectable> select;
  Engine::Handle<Character> character;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<SoldierAttribute> attributes;
  Engine::Handle<UniqueID> uid;
  SoldierWorkBasic* soldier_current_work = nullptr;
  Engine::Handle<Interactable> work_target;
  float update_timer = 0;
  bool listed = false;
  bool grown = false;
  bool placed_by_game = false;
  // Joined the scene on its first frame, so its end takes its unit from the army stock.
  bool counted = false;
  bool discharged = false;
  Engine::Handle<TheControls> controls_bound;

  static inline Engine::InstanceList<Soldier> soldier_list;
  static inline std::vector<Soldier*> selected_list;
};

}  // namespace Vessaro
