/*
 * Shows a colonist's belongings and skills in three separate panels: a full bag with colony stock
 * and equipment, a plain bag, and a list of levels. ShowColonist stores the colonist in a handle,
 * and opens and draws the panel if the parts it needs exist. A redraw hides all slots and then
 * fills them from the front, so leftover slots stay hidden. The two bags also redraw on a timer
 * while visible, since stacks can change without a click. A slot click is turned into an item and
 * then into an action on an inventory or on the equipment.
 */
#include "ui/colonist/bag_panel.h"

#include <fmt/format.h>

#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/small_widgets.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/equipment/character_equip.h"
#include "units/needs/colonist_attribute.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

/// A drop of this many takes the whole stack.
constexpr std::int32_t kWholeStack = Inventory::kUnlimited;

void ShowCargo(Engine::Label* label, const Inventory& inventory) {
  if (!label) return;
  const std::string shown = fmt::format("{} / {}", inventory.GetCargo(), inventory.GetCargoMax());
  // The text is replaced only when it differs, so the regular redraws leave an unchanged label
  // alone.
  if (label->text() != shown) label->SetText(shown);
}

void HideSlots(const std::vector<Engine::Handle<ItemSlot>>& slots) {
  for (const auto& slot : slots) {
    if (slot) slot->Hide();
  }
}

/// Fills the slots in order with the stacks, as far as the slots reach.
void FillSlots(const std::vector<Engine::Handle<ItemSlot>>& slots,
               const std::vector<ItemSet>& stacks) {
  std::size_t next = 0;
  for (const ItemSet& stack : stacks) {
    // With 25 stacks and 20 slots, the last five stacks are not shown.
    if (next >= slots.size()) break;
    if (ItemSlot* slot = slots[next++].Get()) slot->SetSlot(stack.item, stack.quantity);
  }
}

ItemData* ItemOf(UISlot* slot) {
  // Gives null for a null slot or one that is not an ItemSlot; the handlers below pass that on,
  // and the actions ignore a null item.
  auto* item_slot = dynamic_cast<ItemSlot*>(slot);
  return item_slot ? item_slot->GetItem() : nullptr;
}

// Null if the colonist, its character or the equipment is missing, so callers test only the final
// result.
CharacterEquip* EquipmentOf(const Colonist* colonist) {
  Character* character = colonist ? colonist->GetCharacter() : nullptr;
  return character ? character->GetEquip() : nullptr;
}

/// Runs the panel's redraw once a second of real time while it shows a colonist.
template <typename Panel>
void TickRefresh(Panel& panel, float frame_time) {
  // The timer stands still while the panel is hidden or has no colonist, and continues from its
  // old value afterwards.
  if (!panel.visible || !panel.colonist) return;
  panel.timer += frame_time;
  // The surplus is dropped, not carried over. With frames of 0.4 seconds the timer reads 0.4, 0.8
  // and 1.2, so the third frame redraws and counting restarts at 0. Both bags share this interval.
  if (panel.timer <= BagPanel::kRefreshSeconds) return;
  panel.timer = 0;
  panel.RefreshPanel();
}

}  // namespace

// The bag panel.

void BagPanel::Describe(Engine::Schema<BagPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("cargo", &BagPanel::cargo)
      .Field("bag_slots", &BagPanel::bag_slots)
      .Field("global_slots", &BagPanel::global_slots)
      .Field("equipped_slots", &BagPanel::equipped_slots);
}

void BagPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  // Wires one list of slots to a pair of member functions. It runs once, at creation, so a redraw
  // must not subscribe again.
  auto listen = [this](const std::vector<Engine::Handle<ItemSlot>>& slots,
                       void (BagPanel::*left)(UISlot*), void (BagPanel::*right)(UISlot*)) {
    for (const auto& slot : slots) {
      if (!slot) continue;
      // The member pointer is captured by value, because the parameters of listen are gone by the
      // time a click arrives.
      slot->onClick.Subscribe(this, [this, left](UISlot* clicked) { (this->*left)(clicked); });
      slot->onClickRight.Subscribe(this,
                                   [this, right](UISlot* clicked) { (this->*right)(clicked); });
      slot->Hide();
    }
  };
  listen(bag_slots, &BagPanel::OnClickBagSlot, &BagPanel::OnClickRightBagSlot);
  listen(global_slots, &BagPanel::OnClickGlobalSlot, &BagPanel::OnClickRightGlobalSlot);
  listen(equipped_slots, &BagPanel::OnClickEquipped, &BagPanel::OnClickRightEquipped);
}

void BagPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  TickRefresh(*this, frame_time);
}

Colonist* BagPanel::GetColonist() const { return colonist.Get(); }

void BagPanel::ShowColonist(Colonist* shown) {
  colonist = shown;
  // The panel opens only for a colonist that has both an inventory and equipment.
  if (!shown || !shown->GetInventory() || !EquipmentOf(shown)) return;
  Show(false);
  // Draws at once; otherwise the slots would show old contents until the timer next fires.
  RefreshPanel();
}

Inventory* BagPanel::ColonistInventory() const {
  const Colonist* shown = colonist.Get();
  return shown ? shown->GetInventory() : nullptr;
}

void BagPanel::RefreshPanel() {
  HideSlots(bag_slots);
  HideSlots(global_slots);
  HideSlots(equipped_slots);
  Inventory* own = ColonistInventory();
  // The slots are already hidden here, so a colonist that has gone leaves an empty panel and not
  // its last items.
  if (!own) return;
  ShowCargo(cargo.Get(), *own);
  FillSlots(bag_slots, own->GetItems());
  // The colony stock and the equipment are each optional; if one is missing, only its own slots
  // stay empty.
  if (const Inventory* stock = Inventory::GetGlobal()) FillSlots(global_slots, stock->GetItems());
  if (const CharacterEquip* equip = EquipmentOf(colonist.Get()))
    FillSlots(equipped_slots, equip->GetEquippedItems());
}

void BagPanel::UseItem(Inventory* inventory, ItemData* item) {
  Colonist* shown = colonist.Get();
  if (!inventory || !item || !shown) return;
  if (auto* equipment = dynamic_cast<ItemEquipData*>(item);
      equipment && inventory->HasItem(item, 1)) {
    if (CharacterEquip* equip = EquipmentOf(shown)) equip->EquipItem(inventory, equipment);
    RefreshPanel();
  }
  // A separate test and not an else; the inventory is asked afresh, as equipping above may have
  // changed it. An item of neither type is ignored.
  if (dynamic_cast<ItemUseData*>(item) && inventory->HasItem(item, 1)) {
    shown->UseItem(inventory, item, false);
    RefreshPanel();
  }
}

void BagPanel::UnequipItem(Inventory* inventory, ItemData* item) {
  auto* equipment = dynamic_cast<ItemEquipData*>(item);
  CharacterEquip* equip = EquipmentOf(colonist.Get());
  // Checks that the item is still worn, since the equipped slots may be out of date.
  if (!inventory || !equipment || !equip || !equip->HasEquippedItem(equipment)) return;
  equip->UnequipItem(inventory, equipment);
  RefreshPanel();
}

void BagPanel::DropItem(Inventory* inventory, ItemData* item) {
  const Colonist* shown = colonist.Get();
  if (!inventory || !item || !shown) return;
  // The position is the colonist's even if the stack comes from the colony stock. There is no
  // redraw here; the slot changes at the next timed one.
  inventory->DropItem(item, shown->object().transform().position(), kWholeStack);
}

void BagPanel::OnClickBagSlot(UISlot* slot) { UseItem(ColonistInventory(), ItemOf(slot)); }
void BagPanel::OnClickGlobalSlot(UISlot* slot) { UseItem(Inventory::GetGlobal(), ItemOf(slot)); }
// The inventory passed along is the colony stock, not the colonist's own bag.
void BagPanel::OnClickEquipped(UISlot* slot) { UnequipItem(Inventory::GetGlobal(), ItemOf(slot)); }
void BagPanel::OnClickRightBagSlot(UISlot* slot) { DropItem(ColonistInventory(), ItemOf(slot)); }
void BagPanel::OnClickRightGlobalSlot(UISlot* slot) {
  DropItem(Inventory::GetGlobal(), ItemOf(slot));
}
// Does the same as a left click: an equipped item is taken off, not dropped on the ground.
void BagPanel::OnClickRightEquipped(UISlot* slot) {
  UnequipItem(Inventory::GetGlobal(), ItemOf(slot));
}

// The plain bag.

void BagPanel2::Describe(Engine::Schema<BagPanel2>& schema) {
  schema.Base<UIPanel>().Field("cargo", &BagPanel2::cargo).Field("slots", &BagPanel2::slots);
}

void BagPanel2::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  for (const auto& slot : slots) {
    if (!slot) continue;
    slot->onClick.Subscribe(this, [this](UISlot* clicked) { OnClickSlot(clicked); });
    slot->Hide();
  }
}

void BagPanel2::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  TickRefresh(*this, frame_time);
}

Colonist* BagPanel2::GetColonist() const { return colonist.Get(); }

void BagPanel2::ShowColonist(Colonist* shown) {
  colonist = shown;
  // Only an inventory is needed here, as this bag shows no equipment.
  if (!shown || !shown->GetInventory()) return;
  Show(false);
  RefreshPanel();
}

void BagPanel2::RefreshPanel() {
  HideSlots(slots);
  const Colonist* shown = colonist.Get();
  const Inventory* own = shown ? shown->GetInventory() : nullptr;
  if (!own) return;
  FillSlots(slots, own->GetItems());
  ShowCargo(cargo.Get(), *own);
}

void BagPanel2::OnClickSlot(UISlot* slot) {
  ItemData* item = ItemOf(slot);
  const Colonist* shown = colonist.Get();
  Inventory* own = shown ? shown->GetInventory() : nullptr;
  if (!item || !own) return;
  own->DropItem(item, shown->object().transform().position(), kWholeStack);
  // Redraws straight away, so the dropped stack disappears without waiting for the timer.
  RefreshPanel();
}

// The levels panel.

void LevelsPanel::Describe(Engine::Schema<LevelsPanel>& schema) {
  schema.Base<UIPanel>().Field("levels", &LevelsPanel::levels);
}

void LevelsPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
}

void LevelsPanel::ShowColonist(Colonist* shown) {
  colonist = shown;
  // Requires equipment as well as attributes, although the gauges are filled from the attributes
  // alone.
  if (!shown || !shown->GetAttributes() || !EquipmentOf(shown)) return;
  Show(false);
  // The only call that fills the gauges in this code; there is no timer, so levels gained while
  // the panel is open appear after the next ShowColonist.
  RefreshPanel();
}

void LevelsPanel::RefreshPanel() {
  for (auto& gauge : levels) {
    if (gauge) gauge->Hide();
  }
  const Colonist* shown = colonist.Get();
  const ColonistAttribute* skills = shown ? shown->GetAttributes() : nullptr;
  if (!skills) return;
  std::size_t next = 0;
  for (LevelData* level : skills->levels) {
    if (next >= levels.size()) break;
    // The index advances for a null level too, so gauges keep the positions of the list: if the
    // second of three levels is null, the second gauge stays hidden and the third level uses the
    // third gauge.
    AttributeUI* gauge = levels[next++].Get();
    if (level && gauge) gauge->SetLevel(level, skills->GetLevel(level->id), level->level_max);
  }
}

}  // namespace Vessaro
