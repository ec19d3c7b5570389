/*
 * Item stores hold no counts themselves: they work on a record in SaveData, keyed by "_GLOBAL_" or
 * the owner's unique id, so stores with the same key share one stock. Queries go through Read,
 * which never creates a record, and changes go through SData. The first frame seeds a new record
 * with the starting items; later updates follow the save's day to restock shops and report low
 * groups, while other stores pause until a new day. Storage marks buildings as drop-off points and
 * finds them by distance, asking its Inventory whether there is room.
 */
#include "world/inventory/inventory.h"

#include <algorithm>
#include <climits>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/item_counts.h"
#include "world/objects/vessaro_object.h"
#include "world/selection/selectable.h"
#include "world/trade/trade_building.h"

namespace Vessaro {

namespace {

/// The record of a store, for reading: a store never written to reads as empty and stays absent,
/// so that an early read cannot keep the colony's starting items from being given.
const InventoryData& ReadRecord(std::string_view key, RecordCache<InventoryData>& cache) {
  // Callers get a reference, so the empty record has to outlive the call.
  static const InventoryData kEmpty;
  SaveData* save = SaveData::Get();
  if (!save) return kEmpty;
  const InventoryData* found = save->inventories.Find(cache, key);
  return found ? *found : kEmpty;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Inventory

void Inventory::Describe(Engine::Schema<Inventory>& schema) {
  schema.Field("global", &Inventory::global)
      .Field("cargo_max", &Inventory::cargo_max)
      .Field("starting_items", &Inventory::starting_items)
      .Field("commno_resources", &Inventory::commno_resources)
      .Field("special_gap", &Inventory::special_gap)
      .Field("common_group", &Inventory::common_group)
      .Field("special_group", &Inventory::special_group)
      .Field("common_item_sets", &Inventory::common_item_sets)
      .Field("special_item_sets", &Inventory::special_item_sets)
      .Field("refresh_items_count", &Inventory::refresh_items_count)
      .Field("refresh_item_quantity", &Inventory::refresh_item_quantity)
      .Field("event_groups_low_threshold", &Inventory::event_groups_low_threshold)
      .Field("event_triger_gap", &Inventory::event_triger_gap)
      .Field("OnGroupSumLow", &Inventory::OnGroupSumLow)
      .Operation("RefreshInventoryByDay", &Inventory::RefreshInventoryByDay);
}

Selectable* Inventory::GetSelectable() const { return select.Get(); }

// The handles are looked up once, so a Trader or Exchange must already be on the object for IsShop
// to see it. The item list is a copy as well and does not follow definitions loaded later.
void Inventory::OnCreate() {
  inventory_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  uid = GetComponent<UniqueID>();
  trader = GetComponent<Trader>();
  exchange = GetComponent<Exchange>();
  all_item_datas = ItemData::GetAll();
}

void Inventory::OnDestroy() {
  if (listed) inventory_list.Remove(this);
  listed = false;
}

void Inventory::OnFirstFrame() {
  if (!global && prepare_shop) prepare_shop(*this);
  // A load is not a new day: a shop that restocked before the save keeps the stock it had.
  if (UniqueID* id = uid.Get(); !global && id && id->HasUID() && id->HasInt(kRestockDayTag))
    day = id->GetInt(kRestockDayTag);
  SeedRecord();
}

void Inventory::SeedRecord() {
  SaveData* save = SaveData::Get();
  const std::string key = UID();
  // An existing record, whether loaded or made by another store with the same key, is left alone,
  // or the starting items would be given twice. Of several global stores, only the first to get
  // here hands out its items.
  if (!save || save->HasInventory(key)) return;
  if (global && uid) Engine::Log::Debug("The colony stock starts on {}", uid->uid);
  InventoryData& record = save->GetInventory(key);
  for (const ItemSet& set : starting_items) {
    if (set.item) record.AddItem(set.item->id, set.quantity);
  }
}

void Inventory::OnUpdate(float) {
  const SaveData* save = SaveData::Get();
  if (!save) return;
  // Days are compared, not counted: a jump from day 3 to day 6 between two updates gives one
  // restock, not three.
  if (save->day > day) {
    day = save->day;
    // Only a shop's stock is redrawn: the colony stock, bags and workshop buffers keep theirs.
    if (IsShop() && restock_shop) {
      restock_shop(*this);
      // OnFirstFrame reads this back after a load. Without it the day would start at 1 again and
      // the next update would redraw stock already drawn today.
      if (UniqueID* id = uid.Get(); id && id->HasUID()) id->SetInt(kRestockDayTag, day);
    }
  }
  // The colony stock stays in the update walk because its counts can fall at any time, and a shop
  // stays to notice the next day.
  if (global) {
    CheckLowGroups();
  } else if (!IsShop()) {
    AwaitNewDay();
  }
}

void Inventory::AwaitNewDay() {
  // A bag or a workshop buffer only notes the day in its update: it leaves the walk and comes
  // back on the game's next day, in the same frame as it would see that day.
  TheGame* game = TheGame::Get();
  // With no game there is nothing to wake the store, so it keeps updating and tries again next
  // frame.
  if (!game) return;
  // The remembered game keeps the daily wake and pause from adding another subscription each time;
  // a different game gets its own.
  if (day_source.Get() != game) {
    day_source = game;
    game->onNewDay.Subscribe(this, [this] { ResumeUpdates(); });
  }
  PauseUpdates();
}

void Inventory::CheckLowGroups() {
  // Keeps notices event_triger_gap days apart. With the defaults, day 1 gives 1 - 1 < 1 and
  // returns, so day 2 is the earliest.
  if (day - trigger_day < event_triger_gap) return;
  bool raised = false;
  for (const GroupSet& set : event_groups_low_threshold) {
    if (!set.group) continue;
    const std::int32_t held = CountItemGroup(set.group);
    // Low means from 1 up to and including the threshold: with a quantity of 10, holding 10 raises
    // the notice, while 11 or 0 does not.
    if (held <= 0 || held > set.quantity) continue;
    OnGroupSumLow.Invoke(object());
    onAnyGroupSumLow.Raise(set.group);
    raised = true;
  }
  // Set after the loop so that one pass reports every low group. While none is low the day stays
  // as it was and the check repeats each update.
  if (raised) trigger_day = day;
}

// Leaves the day and its saved tag alone, so a restock asked for here does not replace the one due
// on the next new day.
void Inventory::RefreshInventoryByDay() {
  if (IsShop() && restock_shop) restock_shop(*this);
}

bool Inventory::IsShop() const { return !global && (trader || exchange); }

const InventoryData& Inventory::Read() const {
  // Must choose the same key as UID(), or reads and writes would part. The view avoids building a
  // string for each query and is used only within this call.
  const std::string_view key =
      global || !uid ? std::string_view(SaveData::kGlobalInventory) : std::string_view(uid->uid);
  return ReadRecord(key, read_cache);
}

std::string Inventory::UID() const {
  if (global || !uid) return std::string(SaveData::kGlobalInventory);
  return uid->uid;
}

InventoryData& Inventory::SData() const {
  static InventoryData detached;
  SaveData* save = SaveData::Get();
  return save ? save->GetInventory(UID()) : detached;
}

// A negative quantity takes goods out; payments, transfers and drops all rely on this.
void Inventory::AddItem(const ItemData* item, std::int32_t quantity) {
  if (!item) return;
  SData().AddItem(item->id, quantity);
}

std::int32_t Inventory::CountItem(const ItemData* item) const {
  return ItemCounts<InventoryData>(Read()).CountItem(item);
}

bool Inventory::HasItem(const ItemData* item, std::int32_t quantity) const {
  return CountItem(item) >= quantity;
}

std::int32_t Inventory::CountItemGroup(const GroupData* group) const {
  return ItemCounts<InventoryData>(Read()).CountItemGroup(group);
}

bool Inventory::HasItemGroup(const GroupData* group, std::int32_t quantity) const {
  return CountItemGroup(group) >= quantity;
}

std::int32_t Inventory::CountItems() const { return Read().GetTotal(); }

std::int32_t Inventory::GetCargo() const { return Read().GetTotalCargo(); }

// The bonus counts only for a limited store: 100 with a bonus of 20 gives 120, but a cargo_max of
// 0 stays unlimited whatever the bonus.
std::int32_t Inventory::GetCargoMax() const {
  if (global || cargo_max <= 0) return kUnlimited;
  return cargo_max + cargo_bonus;
}

std::optional<ItemSet> Inventory::GetItem(const ItemData* item) const {
  return ItemCounts<InventoryData>(Read()).GetItem(item);
}

std::optional<ItemSet> Inventory::GetItem(ItemType type, const GroupData* group) const {
  return ItemCounts<InventoryData>(Read()).GetItem(type, group);
}

std::optional<ItemSet> Inventory::GetItem(ItemType type, const GroupData* group,
                                          AttributeType attr) const {
  return ItemCounts<InventoryData>(Read()).GetItem(type, group, attr);
}

std::optional<ItemSet> Inventory::GetItem(const GroupData* group) const {
  return ItemCounts<InventoryData>(Read()).GetItem(group);
}

std::vector<ItemSet> Inventory::GetItems(const GroupData* group) const {
  return ItemCounts<InventoryData>(Read()).GetItems(group);
}

std::vector<ItemSet> Inventory::GetItems() const { return GetItems(nullptr); }

bool Inventory::HasCraftCost(const CraftData* craftable, std::int32_t multiply) const {
  return ItemCounts<InventoryData>(Read()).HasCraftCost(craftable, multiply);
}

// Does not check that the cost can be met, so ask HasCraftCost first. The template calls back into
// AddItem and PayItemGroup of this store.
void Inventory::PayCraftCost(const CraftData* craftable, std::int32_t multiply) {
  ItemStorePayments::PayCraftCost(*this, craftable, multiply);
}

void Inventory::RefundCraftCost(const CraftData* craftable, std::int32_t multiply) {
  ItemStorePayments::RefundCraftCost(*this, craftable, multiply);
}

// The plan is a finished list before the first item is taken, so the record may change during the
// loop. With 3 held at priority 1 and 5 at priority 2, paying 6 takes 3 of each. If the group runs
// short, all of it is taken and the shortfall is not reported.
void Inventory::PayItemGroup(const GroupData* group, std::int32_t quantity) {
  for (const ItemSet& set : ItemCounts<InventoryData>(Read()).PlanGroupPayment(group, quantity))
    AddItem(set.item, -set.quantity);
}

void Inventory::Transfer(Inventory& target) {
  // Equal keys mean one shared record, so there is nothing to move.
  if (target.UID() == UID()) return;
  const std::int64_t free = target.GetCargoMax();
  std::int64_t used = target.GetCargo();
  std::vector<ItemSet> moved;
  for (const ItemSet& held : ItemCounts<InventoryData>(Read()).Held()) {
    const std::int64_t weight = held.item->cargo_size;
    // Whole units only: with 10 free and a weight of 3, three units move and 1 stays free for a
    // later, lighter item. An item of weight below 1 stays behind, which also avoids dividing by
    // zero. An overfull target gives no positive space, so nothing moves.
    const std::int64_t space = weight >= 1 ? (free - used) / weight : 0;
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(held.quantity, space));
    if (n < 1) continue;
    target.AddItem(held.item, n);
    used += weight * n;
    moved.push_back({held.item, n});
  }
  for (const ItemSet& held : moved) AddItem(held.item, -held.quantity);
}

void Inventory::Transfer(Storage& storage) {
  if (Inventory* inventory = storage.GetInventory()) Transfer(*inventory);
}

void Inventory::DropItem(ItemData* item, const glm::vec3& pos, std::int32_t quantity) {
  // A null item counts as 0 and ends the call here. Asking for 5 with 3 held drops 3.
  const std::int32_t held = CountItem(item);
  if (held <= 0) return;
  const std::int32_t dropped = std::min(held, quantity);
  // Goods leave the store only once their stack lies in the world: an item without a stack to
  // show is kept rather than lost.
  if (!Item::Create(item, pos, dropped)) return;
  AddItem(item, -dropped);
}

// Which global store comes first does not matter for the counts, since they share a record, but
// settings such as the low-group thresholds belong to the single component.
Inventory* Inventory::GetGlobal() {
  for (Inventory* inventory : inventory_list.All()) {
    if (inventory->global) return inventory;
  }
  return nullptr;
}

// Stores without a UniqueID answer to the colony key too, so that key returns the first such store
// in the list, global or not.
Inventory* Inventory::Get(std::string_view id) {
  for (Inventory* inventory : inventory_list.All()) {
    if (inventory->UID() == id) return inventory;
  }
  return nullptr;
}

std::string_view Inventory::GetGlobalInventoryUID() { return SaveData::kGlobalInventory; }

// Reaches the colony record through the save alone, so it needs no Inventory component in the
// world.
InventoryData& Inventory::GetGlobalData() {
  static InventoryData detached;
  SaveData* save = SaveData::Get();
  return save ? save->GetGlobalInventory() : detached;
}

// ---------------------------------------------------------------------------------------------
// Storage

void Storage::Describe(Engine::Schema<Storage>&) {}

Selectable* Storage::GetSelectable() const { return select.Get(); }
Interactable* Storage::GetInteractable() const { return interact.Get(); }

void Storage::OnCreate() {
  storage_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  interact = GetComponent<Interactable>();
  inventory = GetComponent<Inventory>();
  construct = GetComponent<Construction>();
}

void Storage::OnDestroy() {
  if (listed) storage_list.Remove(this);
  listed = false;
}

// A storage without an Inventory is never full, and so IsActive can still accept it.
bool Storage::IsMax() const { return inventory && inventory->IsMax(); }

bool Storage::IsActive() const {
  const Construction* building = construct.Get();
  return (!building || building->IsCompleted()) && !IsMax();
}

namespace {

glm::vec3 StoragePosition(const Storage& storage) {
  return storage.object().transform().position();
}

}  // namespace

Storage* Storage::GetNearestActive(const glm::vec3& pos, float range) {
  return NearestIn(storage_list, pos, range, StoragePosition,
                   [](const Storage& storage) { return storage.IsActive(); });
}

// Looks at neither completion nor space, unlike GetNearestActive, so the result may be an
// unfinished building.
Storage* Storage::GetNearestGlobal(const glm::vec3& pos, float range) {
  return NearestIn(storage_list, pos, range, StoragePosition, [](const Storage& storage) {
    return storage.GetInventory() && storage.GetInventory()->global;
  });
}

Storage* Storage::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(storage_list, pos, range, StoragePosition, [](const Storage&) { return true; });
}

}  // namespace Vessaro
