/*
 * Runs the recruiting screen of a barracks and the item stores kept in the save. A store holds no
 * items itself: UID names its record, reads go through ReadRecord, which never creates one, and
 * changes go through SData. That split matters because OnFirstFrame takes an existing record as
 * the sign that the starting items were already given. Both components list themselves in OnCreate
 * and leave their list in OnDestroy, which the static lookups rely on.
 */
#include "units/soldiers/barrack.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "world/inventory/item_counts.h"
#include "world/objects/nearest.h"
#include "world/objects/vessaro_object.h"
#include "world/selection/selectable.h"

namespace Vessaro {

// ---------------------------------------------------------------------------------------------
// Barrack

void Barrack::Describe(Engine::Schema<Barrack>& schema) {
  // OpenTrade is overloaded, so the cast picks the version without a character.
  schema.Base<TradeBuilding>()
      .Operation("OpenTrade", static_cast<void (Barrack::*)()>(&Barrack::OpenTrade))
      .Operation("CloseTrade", &Barrack::CloseTrade);
}

void Barrack::OnCreate() {
  selectable = GetComponent<Selectable>();
  barrack_inventory = GetComponent<BarrackInventory>();
  barracks.Add(this);
  listed = true;
}

// The flag keeps an object that was never listed, or was already removed, from being taken off the
// list again.
void Barrack::OnDestroy() {
  if (listed) barracks.Remove(this);
  listed = false;
}

Selectable* Barrack::GetSelectable() const { return selectable.Get(); }
BarrackInventory* Barrack::GetBarrackInventory() const { return barrack_inventory.Get(); }

// The game is paused before the panel appears, and CloseTrade is the counterpart that resumes it.
// Either step is skipped when there is no game or no panel is set.
void Barrack::OpenTrade(Character* character) {
  if (TheGame* game = TheGame::Get()) game->PauseScript();
  if (show_panel) show_panel(*this, character);
}

void Barrack::CloseTrade() {
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
  if (hide_panel) hide_panel();
}

Barrack* Barrack::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(
      barracks, pos, range,
      [](const Barrack& barrack) { return barrack.object().transform().position(); },
      [](const Barrack&) { return true; });
}

// The main barracks is the one nearest the world origin within 9999 units, so moving or adding
// barracks can change the answer.
Barrack* Barrack::GetMain() { return GetNearest(glm::vec3(0), 9999); }

// ---------------------------------------------------------------------------------------------
// BarrackInventory

namespace {

/// The record of a store, for reading: one never written to reads as empty and stays absent, so
/// that an early read cannot keep the starting items from being given.
const BarrackInventoryData& ReadRecord(std::string_view key) {
  // Static, so the reference handed out stays valid after the call.
  static const BarrackInventoryData kEmpty;
  const SaveData* save = SaveData::Get();
  if (!save) return kEmpty;
  const BarrackInventoryData* found = save->barrack_inventories.Find(key);
  return found ? *found : kEmpty;
}

ItemCounts<BarrackInventoryData> Counts(std::string_view key) {
  return ItemCounts<BarrackInventoryData>(ReadRecord(key));
}

}  // namespace

void BarrackInventory::Describe(Engine::Schema<BarrackInventory>& schema) {
  schema.Field("global", &BarrackInventory::global)
      .Field("cargo_max", &BarrackInventory::cargo_max)
      .Field("starting_items", &BarrackInventory::starting_items);
}

// Until `uid` is found here, UID answers with the global key, so nothing should ask for a store's
// own record earlier.
void BarrackInventory::OnCreate() {
  barrack_inventory_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  uid = GetComponent<UniqueID>();
}

void BarrackInventory::OnDestroy() {
  if (listed) barrack_inventory_list.Remove(this);
  listed = false;
}

// The presence of the record decides, not its contents: a store that was emptied is not filled
// again. Stores that share a key share the record, so only the first to get here gives its
// starting items.
void BarrackInventory::OnFirstFrame() {
  SaveData* save = SaveData::Get();
  const std::string key = UID();
  if (!save || save->HasBarrackInventory(key)) return;
  BarrackInventoryData& record = save->GetBarrackInventory(key);
  for (const ItemSet& set : starting_items) {
    if (set.item) record.AddItem(set.item->id, set.quantity);
  }
}

Selectable* BarrackInventory::GetSelectable() const { return select.Get(); }

// A store that is not marked global but has no UniqueID also falls back to the global key, and so
// reads and changes the army stock.
std::string BarrackInventory::UID() const {
  if (global || !uid) return std::string(SaveData::kGlobalBarrackInventory);
  return uid->uid;
}

// Meant for changes; reading methods use ReadRecord instead. Without a save, every store writes
// into one common spare record, which the counts never show.
BarrackInventoryData& BarrackInventory::SData() const {
  static BarrackInventoryData detached;
  SaveData* save = SaveData::Get();
  return save ? save->GetBarrackInventory(UID()) : detached;
}

// A negative quantity takes items out, which is how dropping and paying work. Callers limit the
// amount beforehand.
void BarrackInventory::AddItem(const ItemData* item, std::int32_t quantity) {
  if (item) SData().AddItem(item->id, quantity);
}

void BarrackInventory::DropItem(ItemData* item, const glm::vec3& pos, std::int32_t quantity) {
  const std::int32_t held = CountItem(item);
  if (held <= 0 || quantity <= 0) return;
  // No more is dropped than the store holds: with 3 held and 5 asked for, 3 leave the store and 3
  // appear in the world.
  const std::int32_t dropped = std::min(held, quantity);
  AddItem(item, -dropped);
  Item::Create(item, pos, dropped);
}

std::optional<ItemSet> BarrackInventory::GetItem(const ItemData* item) const {
  return Counts(UID()).GetItem(item);
}

std::optional<ItemSet> BarrackInventory::GetItem(ItemType type, const GroupData* group) const {
  return Counts(UID()).GetItem(type, group);
}

std::optional<ItemSet> BarrackInventory::GetItem(ItemType type, const GroupData* group,
                                                 AttributeType attr) const {
  return Counts(UID()).GetItem(type, group, attr);
}

std::optional<ItemSet> BarrackInventory::GetItem(const GroupData* group) const {
  return Counts(UID()).GetItem(group);
}

std::vector<ItemSet> BarrackInventory::GetItems(const GroupData* group) const {
  return Counts(UID()).GetItems(group);
}

std::vector<ItemSet> BarrackInventory::GetItems() const { return GetItems(nullptr); }

std::vector<ItemSet> BarrackInventory::GetItemsByOrder() const {
  std::vector<ItemSet> sets;
  for (const ItemSet& set : Counts(UID()).Held()) {
    if (set.item->HasRequirements()) sets.push_back(set);
  }
  return sets;
}

std::int32_t BarrackInventory::CountItem(const ItemData* item) const {
  return Counts(UID()).CountItem(item);
}

std::int32_t BarrackInventory::CountItemGroup(const GroupData* group) const {
  return Counts(UID()).CountItemGroup(group);
}

std::int32_t BarrackInventory::CountItems() const { return ReadRecord(UID()).GetTotal(); }

// A quantity of 0 is met even by an empty store.
bool BarrackInventory::HasItem(const ItemData* item, std::int32_t quantity) const {
  return CountItem(item) >= quantity;
}

bool BarrackInventory::HasItemGroup(const GroupData* group, std::int32_t quantity) const {
  return CountItemGroup(group) >= quantity;
}

bool BarrackInventory::HasCraftCost(const CraftData* craftable, std::int32_t multiply) const {
  return Counts(UID()).HasCraftCost(craftable, multiply);
}

// Nothing is returned, so a caller who must know whether the cost is covered asks HasCraftCost
// first.
void BarrackInventory::PayCraftCost(const CraftData* craftable, std::int32_t multiply) {
  ItemStorePayments::PayCraftCost(*this, craftable, multiply);
}

void BarrackInventory::RefundCraftCost(const CraftData* craftable, std::int32_t multiply) {
  ItemStorePayments::RefundCraftCost(*this, craftable, multiply);
}

// The whole plan is made before the first item is taken, so the withdrawals cannot alter it. A
// plan of 2 of one item and 1 of another becomes two AddItem calls, with -2 and -1.
void BarrackInventory::PayItemGroup(const GroupData* group, std::int32_t quantity) {
  for (const ItemSet& set : Counts(UID()).PlanGroupPayment(group, quantity))
    AddItem(set.item, -set.quantity);
}

std::int32_t BarrackInventory::GetCargo() const { return ReadRecord(UID()).GetTotalCargo(); }

// The bonus applies only to a limited store: 100 with a bonus of 20 gives 120, while 0 means
// unlimited whatever the bonus. Adding a bonus to kUnlimited would overflow the 32-bit integer.
std::int32_t BarrackInventory::GetCargoMax() const {
  if (global || cargo_max <= 0) return kUnlimited;
  return cargo_max + cargo_bonus;
}

std::string_view BarrackInventory::GetGlobalBarrackInventoryUID() {
  return SaveData::kGlobalBarrackInventory;
}

// Goes straight to the save, so it works even when no global store is present in the scene.
BarrackInventoryData& BarrackInventory::GetGlobalData() {
  static BarrackInventoryData detached;
  SaveData* save = SaveData::Get();
  return save ? save->GetGlobalBarrackInventory() : detached;
}

// Null when no global store is listed, which callers must check. If several are marked global the
// first is returned, and all of them share one record.
BarrackInventory* BarrackInventory::GetGlobal() {
  for (BarrackInventory* store : barrack_inventory_list.All()) {
    if (store->global) return store;
  }
  return nullptr;
}

// Compares the effective key, so the global key can also find a store that merely falls back to
// it.
BarrackInventory* BarrackInventory::Get(std::string_view id) {
  for (BarrackInventory* store : barrack_inventory_list.All()) {
    if (store->UID() == id) return store;
  }
  return nullptr;
}

}  // namespace Vessaro
