#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"
#include "core/save/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}  // namespace Engine

namespace Vessaro {

class AttachFX;
class Character;
class CharacterAnim;
class Interactable;
class Inventory;
class ItemEquipData;
class UniqueID;
struct InventoryData;

/// An attachment point on a unit's body for the models of one equipment slot.
class EquipAttach : public Engine::Component {
 public:
  EquipSlot slot = EquipSlot::None;
  float scale = 1;

  static void Describe(Engine::Schema<EquipAttach>& schema);

  Character* GetCharacter() const;

 protected:
  void OnCreate() override;

 private:
  Engine::Handle<Character> character;
};

/// The visible model of an equipment item; it follows its attachment point.
class EquipItem : public Engine::Component {
 public:
  EquipSlot slot = EquipSlot::None;
  Engine::Handle<Engine::SceneObject> child_left;
  Engine::Handle<Engine::SceneObject> child_right;
  ItemData* data = nullptr;
  Engine::Handle<EquipAttach> target;
  Engine::Handle<EquipAttach> target_left;
  Engine::Handle<EquipAttach> target_right;

  static void Describe(Engine::Schema<EquipItem>& schema);

  virtual float Windup() const { return 0; }
  virtual float Windout() const { return 0; }
  virtual std::string AttackAnim() const { return ""; }
  virtual std::string GatherAnim() const { return ""; }
  Character* GetCharacter() const;

 protected:
  void OnFirstFrame() override;
  void OnLateUpdate(float frame_time) override;

 private:
  glm::vec3 start_scale{1};
};

/// A weapon model, with the weapon's timing and animation names.
class EquipWeapon : public EquipItem {
 public:
  std::string attack_animation;
  std::string gather_animation;
  float windup = 0;
  float windout = 0;

  static void Describe(Engine::Schema<EquipWeapon>& schema);

  float Windup() const override { return windup; }
  float Windout() const override { return windout; }
  std::string AttackAnim() const override { return attack_animation; }
  std::string GatherAnim() const override { return gather_animation; }
};

/// A unit's equipment: items moved out of an inventory into an equipment record of its own, items
/// it always counts as carrying, their bonuses, the models shown on its body, the tools shown while
/// it works, and the carrying pose.
class CharacterEquip : public Engine::Component {
 public:
  std::vector<ItemEquipData*> starting_items;
  std::vector<ItemEquipData*> default_items;

  static void Describe(Engine::Schema<CharacterEquip>& schema);

  std::string GetEquipUID() const;
  bool HasUID() const;
  InventoryData& EquipData() const;

  void EquipItem(ItemEquipData* item);
  void EquipItem(Inventory* from, ItemEquipData* item);
  void UnequipItem(ItemEquipData* item);
  void UnequipItem(EquipSlot slot);
  void UnequipItem(Inventory* to, ItemEquipData* item);
  void UnequipItem(Inventory* to, EquipSlot slot);
  static int GetEquipStack(const InventoryData& record, const ItemEquipData* item);
  ItemEquipData* GetEquippedItem(EquipSlot slot) const;
  ItemEquipData* GetEquippedItem(const GroupData* group) const;
  std::vector<ItemSet> GetEquippedItems() const;
  std::vector<ItemEquipData*> GetItems() const;
  bool HasEquip(const GroupData* group) const;
  bool HasEquippedItem(const ItemEquipData* item) const;
  float GetEquipBonus(BonusType bonus, Interactable* target, CraftData* itarget) const;
  int GetEquipAttackBonus() const;
  int GetEquipArmorBonus() const;
  EquipAttach* GetEquipAttachment(EquipSlot slot) const;
  Vessaro::EquipItem* GetEquipItemObject(EquipSlot slot) const;
  /// The object of the unit's attachment effect with that id, or null.
  Engine::SceneObject* GetAttachFX(const std::string& id) const;
  ItemEquipData* GetDefaultItem(const GroupData* group) const;
  void ShowTool(GroupData* group);
  void HideTool(GroupData* group);
  void HideTools() { active_tools.clear(); }
  bool IsToolVisible(GroupData* group) const;
  const std::vector<GroupData*>& GetActiveTools() const { return active_tools; }
  void AddVisibleItem(const std::string& id);
  void RemoveVisibleItem(const std::string& id);
  bool IsItemVisible(const std::string& id) const { return visible_items.contains(id); }
  Character* GetCharacter() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void UpdateVisibleItems();
  void UpdateCarry();

  Engine::Handle<Character> character;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<UniqueID> uid;
  // The animation controller is reached through the unit's animation component.
  Engine::Handle<CharacterAnim> animator;
  std::vector<Engine::Handle<EquipAttach>> equip_attachments;
  // On the object and all its children, inactive ones included.
  std::vector<Engine::Handle<AttachFX>> attachments_fx;
  std::map<std::string, Engine::Handle<Vessaro::EquipItem>> visible_items;
  std::vector<std::string> visible_order;
  std::vector<GroupData*> active_tools;
  std::vector<const ItemEquipData*> shown_scratch;
  std::vector<EquipSlot> taken_scratch;
  Engine::Handle<Engine::SceneObject> carry_mesh;
  mutable RecordCache<InventoryData> record_cache;

  /// The key of the equipment record, made again only when the id changes: the bonuses read the
  /// record many times a frame.
  const std::string& EquipKey() const;
  /// Visits the default items, then the equipped ones in the record's order.
  template <typename Visit>
  void ForEachItem(Visit visit) const;

  mutable std::string equip_key_uid;
  mutable std::string equip_key;
};

}  // namespace Vessaro
