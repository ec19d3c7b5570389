#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "world/objects/vessaro_object.h"

namespace Vessaro {

class ActionBasic;
class Character;
class CraftData;
class GroupData;
class Interactable;
class Inventory;
class ItemData;
class Selectable;
class TheControls;
class UniqueID;

/// The definition (`Data`), automatic job kind (`Work`) and needs component (`Attributes`) of a
/// kind of unit the player commands.
template <typename Self>
struct UnitKinds;

/// What a colonist and a soldier share as units the player commands: their siblings, the
/// registry and selection of their kind, the automatic work they hold, the player's and the
/// automatic orders, the right-click handlers, the per-frame and slow updates, growth's
/// bookkeeping and the class, level and research bonuses. `Self` is the unit kind; its
/// `UnitKinds` name its definition, automatic job kind and needs component.
template <typename Self>
class PlayerUnit : public VessaroObject {
 public:
  using Data = typename UnitKinds<Self>::Data;
  using Work = typename UnitKinds<Self>::Work;
  using Attributes = typename UnitKinds<Self>::Attributes;

  // Registry.
  static Engine::InstanceList<Self>& GetAll() { return unit_list; }
  static int CountPopulation() { return static_cast<int>(unit_list.Count()); }
  static Self* Get(const Data* kind);
  static std::vector<Self*> GetAllGroup(const GroupData* group);
  static const std::vector<Self*>& GetSelected() { return selected_list; }

  // State.
  std::string UID() const;
  ActionBasic* GetAction() const;
  Interactable* GetActionTarget() const;
  ActionBasic* GetCurrentAction() const;
  Interactable* GetCurrentActionTarget() const;
  Work* GetWork() const { return current_work; }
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
  Attributes* GetAttributes() const;

  // Work.
  bool CanDoWork(Work* work, Interactable* target);
  void StartWork(Work* work, Interactable* target);
  void StopWork();

  // Orders. The player's forms end the automatic work first; the automatic ones keep it.
  void Order(ActionBasic* action, Interactable* target);
  void Order(ActionBasic* action) { Order(action, nullptr); }
  void OrderInterupt(ActionBasic* action, Interactable* target);
  void OrderNext(ActionBasic* action, Interactable* target);
  void AutoOrder(ActionBasic* action, Interactable* target);
  void AutoOrderInterupt(ActionBasic* action, Interactable* target);
  void AutoOrderNext(ActionBasic* action, Interactable* target);
  void StopAutoAction();

  // Player commands. Every selected unit receives the same click, so group orders fall out of
  // the per-unit handlers; the kind spreads them with its own `GetFormationPos`.
  void Interact(Interactable* target);
  void MoveTo(const glm::vec3& pos);
  void OnRightClick(const glm::vec3& pos);
  void OnRClickFloor(const glm::vec3& pos);
  void OnRClickSelect(Selectable* selectable, const glm::vec3& pos);
  void OnSelect();
  void OnUnselect();
  int GetSelectionIndex() const;
  static int GetSelectionCount() { return static_cast<int>(selected_list.size()); }
  static glm::vec3 GetCentralPos();

  // Bonuses.
  float GetTechBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetClassBonus(BonusType type, Interactable* target, CraftData* item) const;
  float GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const;

 protected:
  /// Base hook, joins the registry and finds the siblings.
  void OnCreate() override;
  /// Base hook, leaves the registry and the selection and drops the input handlers.
  void OnDestroy() override;
  /// The held work's update, growth, then the record's slow update every 0.5 s.
  void OnUpdate(float frame_time) override;

  /// Subscribes the selection and right-click handlers (on the first frame).
  void BindInput();
  /// Adds this frame's game hours to the record's growth; true once it exceeds the kind's
  /// `grow_time`, for a kind and a skin that both grow into something.
  bool AdvanceGrowth(float frame_time);
  /// The grown unit takes over this one's record under the same uid; this one goes.
  template <typename Skin>
  void HandOverGrowth(Self& grown_up, Data* next_kind, Skin* next_skin, const std::string& skin_id);
  /// Takes one of a consumable item from the inventory and adds the item's values to the needs,
  /// its `health` to the need `health_to`; nothing unless the inventory holds one.
  void UseOne(Inventory* from, const ItemData* item, AttributeType health_to);

  Engine::Handle<Selectable> select;
  Engine::Handle<Character> character;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<Attributes> attributes;
  Engine::Handle<UniqueID> uid;
  Work* current_work = nullptr;
  Engine::Handle<Interactable> work_target;
  float update_timer = 0;
  bool listed = false;
  bool grown = false;
  /// Made by the game (created, re-created or grown) rather than placed by the scene's author.
  bool placed_by_game = false;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }
  void SlowUpdate();

  Engine::Handle<TheControls> controls_bound;

  static inline Engine::InstanceList<Self> unit_list;
  static inline std::vector<Self*> selected_list;
};

template <typename Self>
template <typename Skin>
void PlayerUnit<Self>::HandOverGrowth(Self& grown_up, Data* next_kind, Skin* next_skin,
                                      const std::string& skin_id) {
  grown_up.data = next_kind;
  grown_up.skin = next_skin;
  grown_up.placed_by_game = true;
  auto& record = self().SData();
  record.growth = 0;
  record.id = next_kind->id;
  record.skin = skin_id;
  record.spawned = true;
  grown = true;
  StopWork();
  object().Destroy();
}

}  // namespace Vessaro
