#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
}  // namespace Engine

namespace Vessaro {

class AttributeUI;
class Colonist;
class Inventory;
class ItemData;
class ItemSlot;
class UISlot;

/// A colonist's bag beside the colony stock and what it has equipped: a click equips or consumes
/// an item, or takes off an equipped one; a right click drops the whole stack at its feet.
class BagPanel : public UIPanel {
 public:
  static constexpr float kRefreshSeconds = 1;

  Engine::Handle<Engine::Label> cargo;
  std::vector<Engine::Handle<ItemSlot>> bag_slots;
  std::vector<Engine::Handle<ItemSlot>> global_slots;
  std::vector<Engine::Handle<ItemSlot>> equipped_slots;
  Engine::Handle<Colonist> colonist;
  float timer = 0;

  static inline Engine::Handle<BagPanel> instance;

  static void Describe(Engine::Schema<BagPanel>& schema);
  static BagPanel* Get() { return instance.Get(); }

  Colonist* GetColonist() const;
  void ShowColonist(Colonist* shown);
  void RefreshPanel();

  void UseItem(Inventory* inventory, ItemData* item);
  void UnequipItem(Inventory* inventory, ItemData* item);
  void DropItem(Inventory* inventory, ItemData* item);

  void OnClickBagSlot(UISlot* slot);
  void OnClickGlobalSlot(UISlot* slot);
  void OnClickEquipped(UISlot* slot);
  void OnClickRightBagSlot(UISlot* slot);
  void OnClickRightGlobalSlot(UISlot* slot);
  void OnClickRightEquipped(UISlot* slot);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  Inventory* ColonistInventory() const;
};

/// A plainer bag: only the colonist's own stacks, each dropped whole at its feet by a click.
class BagPanel2 : public UIPanel {
 public:
  Engine::Handle<Engine::Label> cargo;
  std::vector<Engine::Handle<ItemSlot>> slots;
  Engine::Handle<Colonist> colonist;
  float timer = 0;

  static inline Engine::Handle<BagPanel2> instance;

  static void Describe(Engine::Schema<BagPanel2>& schema);
  static BagPanel2* Get() { return instance.Get(); }

  Colonist* GetColonist() const;
  void ShowColonist(Colonist* shown);
  void RefreshPanel();
  void OnClickSlot(UISlot* slot);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// A colonist's skill levels, as they stand when the panel opens.
class LevelsPanel : public UIPanel {
 public:
  std::vector<Engine::Handle<AttributeUI>> levels;
  Engine::Handle<Colonist> colonist;

  static inline Engine::Handle<LevelsPanel> instance;

  static void Describe(Engine::Schema<LevelsPanel>& schema);
  static LevelsPanel* Get() { return instance.Get(); }

  void ShowColonist(Colonist* shown);
  void RefreshPanel();

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
