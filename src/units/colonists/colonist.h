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
class ColonistAttribute;
class ColonistData;
class ColonistSkinData;
class CraftData;
class CraftGroupData;
class GroupData;
class Interactable;
class Inventory;
class ItemData;
class Selectable;
class UniqueID;
class TheControls;
class WorkBasic;
struct SaveColonistData;

/// One of the player's colonists: its kind and look, its names in both languages, its growth from
/// child to adult, its saved activity, the automatic work it holds, the player's orders given to
/// it (in formation when several are selected), its meals and its class, level and research
/// bonuses.
class Colonist : public VessaroObject {
 public:
  ColonistData* data = nullptr;
  ColonistSkinData* skin = nullptr;
  Engine::SoundRef select_audio;
  Engine::SoundRef order_move_audio;
  Engine::SoundRef order_target_audio;

  Engine::Event<Colonist*, WorkBasic*> onStartWork;
  Engine::Event<Colonist*> onStopWork;

  static void Describe(Engine::Schema<Colonist>& schema);

  // Creation and lookup.
  static Colonist* Create(ColonistData* data, const glm::vec3& pos);
  static Colonist* Create(ColonistData* data, const glm::vec3& pos, const glm::quat& rot);
  static Colonist* Create(ColonistData* data, ColonistSkinData* skin, const glm::vec3& pos,
                          const glm::quat& rot);
  static Colonist* Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot);
  static Colonist* Spawn(std::string_view uid, const SaveColonistData& record);
  static Colonist* Get(const ColonistData* data);
  static std::vector<Colonist*> GetAllGroup(const GroupData* group);
  static Engine::InstanceList<Colonist>& GetAll() { return colonist_list; }
  static int CountPopulation() { return static_cast<int>(colonist_list.Count()); }
  static int CountWorkingOn(const Interactable* target);
  static const std::vector<Colonist*>& GetSelected() { return selected_list; }

  // State.
  std::string UID() const;
  SaveColonistData& SData() const;
  std::string GetName() const;
  void Rename(const std::string& name);
  ActionBasic* GetAction() const;
  Interactable* GetActionTarget() const;
  ActionBasic* GetCurrentAction() const;
  Interactable* GetCurrentActionTarget() const;
  WorkBasic* GetWork() const { return current_work; }
  Interactable* GetWorkTarget() const;
  bool IsWorking() const { return current_work != nullptr; }
  bool IsIdle() const;
  bool IsAuto() const;
  bool IsManual() const { return !IsAuto(); }
  bool IsActive() const;
  bool IsDead() const;
  Selectable* GetSelectable() const;
  Character* GetCharacter() const;
  Inventory* GetInventory() const;
  ColonistAttribute* GetAttributes() const;

  // Work.
  bool CanDoWork(WorkBasic* work, Interactable* target);
  void StartWork(WorkBasic* work, Interactable* target);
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
  void UseItem(Inventory* inventory, const GroupData* group);
  void UseItem(Inventory* inventory, const ItemData* item, bool auto_eat);
  void UseItem(Inventory* inventory, const GroupData* group, AttributeType attribute,
               bool auto_eat);

  // Bonuses.
  float GetTechBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetClassBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const;

  void Kill() override;
  void AfterLoad() override;
  void AfterNew() override;
  /// Resumes the saved work, action or walk of a record of this scene.
  void ResumeActions(const SaveColonistData& record);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void SlowUpdate();
  void UpdateGrowth(float frame_time);
  void FixBagGatherWork();

  Engine::Handle<Selectable> select;
  Engine::Handle<Character> character;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<ColonistAttribute> attributes;
  Engine::Handle<UniqueID> uid;
  WorkBasic* current_work = nullptr;
  Engine::Handle<Interactable> work_target;
  float update_timer = 0;
  bool listed = false;
  bool grown = false;
  bool placed_by_game = false;
  Engine::Handle<TheControls> controls_bound;

  static inline Engine::InstanceList<Colonist> colonist_list;
  static inline std::vector<Colonist*> selected_list;
};

}  // namespace Vessaro
