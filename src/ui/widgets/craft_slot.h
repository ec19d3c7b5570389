#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "ui/framework/ui_slot.h"

namespace Engine {
class CanvasGroup;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CraftData;
class ConstructionData;
class GroupData;
class ItemData;

/// The icon slot of something craftable, or of an item group, with a quantity: the cell of
/// build catalogues, cost rows, stocks, rewards and loot lists.
class CraftSlot : public UISlot {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::UiImage> highlight;
  Engine::Handle<Engine::Label> quantity;
  CraftData* item = nullptr;
  GroupData* group = nullptr;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool valid = true;
  bool hover = false;

  static void Describe(Engine::Schema<CraftSlot>& schema);

  void SetSlot(CraftData* item, int quantity);
  void SetSlot(GroupData* group, int quantity);
  void SetValid(bool active);
  void SetHighlight(bool active);
  void SetQuantityValid(bool valid);
  /// Red while the building's build limit is reached.
  void SetBuildingIconValid(const ConstructionData* building);

  CraftData* GetItem() const { return item; }
  GroupData* GetGroup() const { return group; }
  bool IsValid() const { return valid; }
  bool IsHover() const { return hover; }

 protected:
  void OnCreate() override;
  void OnDisable() override { hover = false; }
  void OnUpdate(float frame_time) override { UISlot::OnUpdate(frame_time); }

 private:
  void ShowFilled(int quantity);
};

/// The icon slot of an item with a quantity: the cell of bags and storage grids.
class ItemSlot : public UISlot {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> quantity;
  ItemData* item = nullptr;

  static void Describe(Engine::Schema<ItemSlot>& schema);

  void SetSlot(ItemData* item, int quant);
  ItemData* GetItem() const { return item; }
};

/// A passive icon of an item with a quantity.
class ItemIcon : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> quantity;
  ItemData* item = nullptr;

  static void Describe(Engine::Schema<ItemIcon>& schema);

  void SetItem(ItemData* item, int quantity);
  void Hide() { object().SetActive(false); }
  ItemData* GetItem() const { return item; }
};

/// Shows a count on a label that is on only for a positive count.
void SetQuantityLabel(Engine::Label* label, int quantity);

/// Shows a cost in a row of slots: all hidden first, then its items, its tag fillers (both marked
/// by whether the colony stock holds them) and its requirements, in that order, as far as the
/// slots go.
void ShowCostInSlots(const std::vector<Engine::Handle<CraftSlot>>& slots, const CraftData& cost_of);

}  // namespace Vessaro
