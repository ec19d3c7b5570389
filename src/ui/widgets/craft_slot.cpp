#include "ui/widgets/craft_slot.h"

#include <string>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

constexpr Engine::Colour kRed{1, 0, 0, 1};

void SetIcon(Engine::UiImage* image, const Engine::SpriteRef& sprite) {
  if (image) image->SetSprite(sprite.path);
}

void SetTitle(Engine::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void SetQuantityLabel(Engine::Label* label, int quantity) {
  if (!label) return;
  label->SetText(std::to_string(quantity));
  label->SetEnabled(quantity > 0);
}

void CraftSlot::Describe(Engine::Schema<CraftSlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &CraftSlot::title)
      .Field("icon", &CraftSlot::icon)
      .Field("highlight", &CraftSlot::highlight)
      .Field("quantity", &CraftSlot::quantity);
}

void CraftSlot::OnCreate() {
  UISlot::OnCreate();
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
  onMouseEnter.Subscribe(this, [this](UISlot*) { hover = true; });
  onMouseExit.Subscribe(this, [this](UISlot*) { hover = false; });
}

void CraftSlot::SetSlot(CraftData* craft, int count) {
  item = craft;
  group = nullptr;
  if (craft) {
    SetIcon(icon.Get(), craft->icon);
    SetTitle(title.Get(), craft->GetTitle());
  }
  ShowFilled(count);
}

void CraftSlot::SetSlot(GroupData* tag, int count) {
  item = nullptr;
  group = tag;
  if (tag) {
    SetIcon(icon.Get(), tag->icon);
    SetTitle(title.Get(), tag->title);
  }
  active = true;
  ShowFilled(count);
}

void CraftSlot::ShowFilled(int count) {
  valid = true;
  Show();
  SetHighlight(false);
  if (canvas_group) canvas_group->alpha = 1;
  SetQuantityLabel(quantity.Get(), count);
}

void CraftSlot::SetValid(bool is_valid) {
  if (canvas_group) canvas_group->alpha = is_valid ? 1.0f : 0.5f;
  valid = is_valid;
}

void CraftSlot::SetHighlight(bool on) {
  if (highlight) highlight->SetEnabled(on);
}

void CraftSlot::SetQuantityValid(bool enough) {
  if (quantity) quantity->colour = enough ? Engine::Colour::White() : kRed;
}

void CraftSlot::SetBuildingIconValid(const ConstructionData* building) {
  if (!icon) return;
  bool at_limit = false;
  if (building && building->build_limit < 0) {
    at_limit = true;
  } else if (building && building->build_limit > 0) {
    const auto& count = ColonyQueries::Get().count_constructions;
    at_limit = count && count(*building) >= building->build_limit;
  }
  icon->colour = at_limit ? kRed : Engine::Colour::White();
}

void ItemSlot::Describe(Engine::Schema<ItemSlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &ItemSlot::title)
      .Field("icon", &ItemSlot::icon)
      .Field("quantity", &ItemSlot::quantity);
}

void ItemSlot::SetSlot(ItemData* shown, int quant) {
  item = shown;
  if (shown) {
    SetIcon(icon.Get(), shown->icon);
    SetTitle(title.Get(), shown->GetTitle());
  }
  SetQuantityLabel(quantity.Get(), quant);
  Show();
}

void ItemIcon::Describe(Engine::Schema<ItemIcon>& schema) {
  schema.Field("icon", &ItemIcon::icon)
      .Field("title", &ItemIcon::title)
      .Field("quantity", &ItemIcon::quantity);
}

void ItemIcon::SetItem(ItemData* shown, int count) {
  item = shown;
  if (shown) {
    SetIcon(icon.Get(), shown->icon);
    SetTitle(title.Get(), shown->title);
  }
  SetQuantityLabel(quantity.Get(), count);
  object().SetActive(true);
}

void ShowCostInSlots(const std::vector<Engine::Handle<CraftSlot>>& slots,
                     const CraftData& cost_of) {
  for (const auto& slot : slots) {
    if (CraftSlot* cell = slot.Get()) cell->Hide();
  }
  const CraftCostData cost = cost_of.GetCraftCost();
  const Inventory* stock = Inventory::GetGlobal();
  std::size_t next = 0;
  auto next_slot = [&]() -> CraftSlot* {
    while (next < slots.size()) {
      if (CraftSlot* cell = slots[next++].Get()) return cell;
    }
    return nullptr;
  };
  for (const auto& [item, quantity] : cost.items) {
    CraftSlot* cell = next_slot();
    if (!cell) return;
    cell->SetSlot(item, quantity);
    cell->SetQuantityValid(stock && stock->HasItem(item, quantity));
  }
  for (const auto& [group, quantity] : cost.fillers) {
    CraftSlot* cell = next_slot();
    if (!cell) return;
    cell->SetSlot(group, quantity);
    cell->SetQuantityValid(stock && stock->HasItemGroup(group, quantity));
  }
  for (const auto& requirement : cost.requirements) {
    CraftSlot* cell = next_slot();
    if (!cell) return;
    cell->SetSlot(requirement.first, 0);
  }
}

}  // namespace Vessaro
