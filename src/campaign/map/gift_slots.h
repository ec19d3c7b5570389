#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class SceneObject;
class TextField;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class Inventory;
class ItemData;
class ItemSlot;

/// One good the colony can give a city: its icon, title and the number held, lit while chosen.
class GiftItemSlot : public UISlot {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::UiImage> highlight;
  ItemData* item = nullptr;

  static void Describe(Engine::Schema<GiftItemSlot>& schema);

  /// Shows the good (faded unless `active`), or an empty slot without one.
  void SetSlot(ItemData* shown, int quant, bool active);
  ItemData* GetItem() const { return item; }

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// A list of the gift goods and how many of each the colony holds, for display only.
class MapGiftPanel : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> GiftItems;
  Engine::Handle<Engine::SceneObject> warn1;
  Engine::Handle<Engine::TextField> gifiCountInput;
  std::vector<Engine::Handle<ItemSlot>> itemSlots;
  std::vector<ItemData*> giftItems;
  Engine::Handle<Inventory> globalInventory;

  static inline Engine::Handle<MapGiftPanel> instance;

  static void Describe(Engine::Schema<MapGiftPanel>& schema);
  static MapGiftPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void Refresh();

 protected:
  void OnCreate() override;
};

/// The gift goods: every item tagged "resource_gift", in definition order.
std::vector<ItemData*> GiftGoods();

}  // namespace Vessaro
