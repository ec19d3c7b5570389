#include "ui/widgets/slot_dynamic_expansion.h"

#include "core/definitions/item_data.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/widgets/craft_slot.h"

namespace Vessaro {

void SlotDynamicExpansion::Describe(Engine::Schema<SlotDynamicExpansion>& schema) {
  schema.Field("OriginalBlock", &SlotDynamicExpansion::OriginalBlock)
      .Field("Scrollbar", &SlotDynamicExpansion::Scrollbar)
      .Field("Content", &SlotDynamicExpansion::Content)
      .Field("Grid", &SlotDynamicExpansion::Grid)
      .Field("SlotTemplate", &SlotDynamicExpansion::SlotTemplate)
      .Field("slotType", &SlotDynamicExpansion::slotType);
}

void SlotDynamicExpansion::InitialSlotBlock() {
  itemSlotList.clear();
  craftSlotList.clear();
  if (SlotTemplate) SlotTemplate->SetActive(false);
  gridRowSlotNum = 0;
  if (!OriginalBlock || !Grid) return;
  float width = OriginalBlock->RectSize().x;
  if (Scrollbar) width -= Scrollbar->RectSize().x;
  const glm::vec4& padding = Grid->padding;  // left, top, right, bottom
  const float cell = Grid->cell_size.x + Grid->spacing.x;
  if (cell > 0) gridRowSlotNum = static_cast<int>((width - padding.x - padding.z) / cell);
}

template <typename Slot>
void SlotDynamicExpansion::Grow(std::vector<Engine::Handle<Slot>>& list, int count) {
  if (!SlotTemplate || !Grid) return;
  while (static_cast<int>(list.size()) < count) {
    Engine::SceneObject* made =
        Engine::CloneObject(*SlotTemplate, object().scene(), &Grid->object());
    list.emplace_back(made->GetComponent<Slot>());
  }
  for (auto& slot : list) {
    if (slot) slot->Hide();
  }
}

void SlotDynamicExpansion::InitialSlotGrid(int slotCount, SlotType type) {
  if (Content && Grid) {
    // One row more than the whole rows needed is always kept free.
    const int rows = (gridRowSlotNum > 0 ? slotCount / gridRowSlotNum : 0) + 1;
    const float height = (Grid->cell_size.y + Grid->spacing.y) * static_cast<float>(rows) +
                         Grid->padding.y + Grid->padding.w;
    Content->SetSize({0, height});
  }
  slotType = type;
  if (type == SlotType::ItemSlot) Grow(itemSlotList, slotCount);
  if (type == SlotType::CraftSlot) Grow(craftSlotList, slotCount);
}

void SlotDynamicExpansion::ShowSlotGrid(const std::vector<ItemSet>& itemSets) {
  for (std::size_t k = 0; k < itemSets.size(); ++k) {
    const ItemSet& stack = itemSets[k];
    if (slotType == SlotType::ItemSlot && k < itemSlotList.size() && itemSlotList[k]) {
      itemSlotList[k]->SetSlot(stack.item, stack.quantity);
    } else if (slotType == SlotType::CraftSlot && k < craftSlotList.size() && craftSlotList[k]) {
      craftSlotList[k]->SetSlot(stack.item, stack.quantity);
    }
  }
}

}  // namespace Vessaro
