/*
 * Writes a building's hit points into the widgets the caller filled in, and turns coins from the
 * global inventory into healing. The view keeps no copy of the hit points or the coins, so it has
 * to be shown again after a repair. Null widgets are skipped, which lets a caller fill in just
 * part of the view.
 */
#include "ui/workshop/building_health.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/definitions/item_data.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/widgets/small_widgets.h"
#include "units/combat/destructible.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

constexpr const char* kCoinId = "coin";

void SetActive(Engine::SceneObject& object, bool active) {
  if (object.activeSelf() != active) object.SetActive(active);
}

int CoinsInStock() {
  const Inventory* stock = Inventory::GetGlobal();
  const ItemData* coin = ItemData::Get(kCoinId);
  return stock && coin ? stock->CountItem(coin) : 0;
}

}  // namespace

void BuildingHealthView::Show(const Destructible& building) const {
  const int hp = building.GetHP();
  const int max_hp = building.GetMaxHP();
  if (bar) SetActive(bar->object(), true);
  ShowFixButton(hp < max_hp);
  if (value_text) {
    const std::string shown = fmt::format("{} / {}", hp, max_hp);
    if (value_text->text() != shown) value_text->SetText(shown);
  }
  if (!bar) return;
  // The limit itself counts as low: with a maximum of 50 points, 10 is low and 11 is high.
  const bool low = static_cast<float>(hp) <= kLowShare * static_cast<float>(max_hp);
  const Engine::SpriteRef* fill_sprite = low ? low_sprite : high_sprite;
  if (bar->fill && fill_sprite && bar->fill->sprite != fill_sprite->path)
    bar->fill->SetSprite(fill_sprite->path);
  bar->value = static_cast<float>(hp);
  bar->value_max = static_cast<float>(max_hp);
}

void BuildingHealthView::ShowFixButton(bool show) const {
  if (!fix_button) return;
  if (show) {
    SetActive(fix_button->object(), true);
    fix_button->SetEnabled(CoinsInStock() >= 1);
  } else if (fix_button->object().activeSelf()) {
    fix_button->object().SetActive(false);
  }
}

int RepairBuilding(Destructible* building) {
  if (!building || building->IsDead()) return 0;
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* coin = ItemData::Get(kCoinId);
  if (!stock || !coin) return 0;
  // A building at 80 of 100 with 30 coins in stock pays 20; with 5 coins it pays 5 and stays
  // damaged.
  const int paid = std::min(stock->CountItem(coin), building->GetMaxHP() - building->GetHP());
  // Ends the call for an empty stock or an undamaged building, before a zero or negative payment
  // could reach the stock.
  if (paid <= 0) return 0;
  stock->AddItem(coin, -paid);
  building->Heal(paid);
  return paid;
}

}  // namespace Vessaro
