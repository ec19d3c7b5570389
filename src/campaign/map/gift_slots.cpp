/*
 * Draws gift goods with the number held of each. A GiftItemSlot is filled or emptied in one
 * SetSlot call, and from then on its highlight follows selection and hover frame by frame.
 * MapGiftPanel fills ItemSlots instead: it gathers them, the goods and the global inventory once
 * at creation, then hides and refills the slots on each Show. Counts are read only during a
 * refresh, so a later change in stock needs another Refresh to appear.
 */
#include "campaign/map/gift_slots.h"

#include <string>

#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

constexpr float kHeldAlpha = 1;
constexpr float kUnheldAlpha = 0.5f;

}  // namespace

std::vector<ItemData*> GiftGoods() {
  return DataTool::GetGroupItemData(ItemData::ilist, "resource_gift");
}

void GiftItemSlot::Describe(Engine::Schema<GiftItemSlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &GiftItemSlot::title)
      .Field("icon", &GiftItemSlot::icon)
      .Field("quantity", &GiftItemSlot::quantity)
      .Field("highlight", &GiftItemSlot::highlight);
}

void GiftItemSlot::OnFirstFrame() {
  if (highlight) highlight->SetEnabled(false);
}

void GiftItemSlot::OnUpdate(float frame_time) {
  UISlot::OnUpdate(frame_time);
  const bool lit = selected || key_hover;
  // Compared first, so the widget is switched only when its state changes.
  if (highlight && highlight->enabled() != lit) highlight->SetEnabled(lit);
}

void GiftItemSlot::SetSlot(ItemData* shown, int quant, bool active) {
  item = shown;
  if (shown) {
    if (icon) {
      icon->SetSprite(shown->icon.path);
      icon->SetEnabled(true);
      icon->colour.a = active ? kHeldAlpha : kUnheldAlpha;
    }
    if (quantity) {
      quantity->SetText(std::to_string(quant));
      // A count of 0 keeps the icon and title and hides just the number.
      quantity->SetEnabled(quant > 0);
    }
    if (title) title->SetText(shown->GetTitle());
  } else {
    if (quantity) quantity->SetEnabled(false);
    if (icon) icon->SetEnabled(false);
    // A slot left selected would be lit again by the next OnUpdate, although it shows nothing.
    UnselectSlot();
    if (highlight) highlight->SetEnabled(false);
  }
  Show();
}

void MapGiftPanel::Describe(Engine::Schema<MapGiftPanel>& schema) {
  schema.Base<UIPanel>().Field("GiftItems", &MapGiftPanel::GiftItems);
}

void MapGiftPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  if (Engine::SceneObject* found = object().FindDescendant("Warn1")) warn1 = found;
  gifiCountInput = object().GetComponentInChildren<Engine::TextField>(true);
  if (GiftItems) {
    for (ItemSlot* slot : GiftItems->GetComponentsInChildren<ItemSlot>(true))
      itemSlots.emplace_back(slot);
  }
  giftItems = GiftGoods();
  globalInventory = Inventory::GetGlobal();
}

void MapGiftPanel::Show(bool instant) {
  UIPanel::Show(instant);
  if (warn1) warn1->SetActive(false);
  Refresh();
}

void MapGiftPanel::Refresh() {
  for (auto& slot : itemSlots) {
    if (slot) slot->Hide();
  }
  // Without an inventory the goods are still listed, each with a count of 0.
  Inventory* stock = globalInventory.Get();
  std::size_t next = 0;
  for (ItemData* item : giftItems) {
    // A null entry uses up no slot, and goods beyond the last slot are left out.
    if (!item) continue;
    if (next >= itemSlots.size()) break;
    ItemSlot* slot = itemSlots[next++].Get();
    if (slot) slot->SetSlot(item, stock ? stock->CountItem(item) : 0);
  }
}

}  // namespace Vessaro
