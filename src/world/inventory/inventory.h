#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"
#include "core/save/ordered_map.h"
#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "world/objects/nearest.h"

namespace Vessaro {

class Construction;
class Interactable;
class ItemData;
class Selectable;
class Exchange;
class Storage;
class TheGame;
class Trader;
class UniqueID;
struct InventoryData;

/// An item store whose counts live in the save under its owner's id. Every store marked global
/// is a view of the one colony stock ("_GLOBAL_"), through which every cost, reward, trade, gift
/// and upkeep passes; the others are shops, workshop buffers and bags.
class Inventory : public Engine::Component {
 public:
  static constexpr std::int32_t kUnlimited = 2147483647;
  static inline std::string shop_group_id = "shop";

  bool global = true;
  std::int32_t cargo_max = 100;
  std::vector<ItemSet> starting_items;
  // The shop settings of the daily restock.
  bool commno_resources = true;
  std::vector<std::int32_t> special_gap{0, 0};
  GroupData* common_group = nullptr;
  GroupData* special_group = nullptr;
  std::vector<ItemSet> common_item_sets;
  std::vector<ItemSet> special_item_sets;
  std::vector<std::int32_t> refresh_items_count{0, 0};
  std::vector<std::int32_t> refresh_item_quantity{0, 0};
  // The colony stock's low-group notice.
  std::vector<GroupSet> event_groups_low_threshold;
  std::int32_t event_triger_gap = 1;
  /// Authored listeners of a low group; the group itself reaches `onAnyGroupSumLow`.
  Engine::CallList OnGroupSumLow;
  static inline Engine::Event<GroupData*> onAnyGroupSumLow;
  std::int32_t trigger_day = 1;
  std::int32_t cargo_bonus = 0;
  /// The last day this store has seen.
  std::int32_t day = 1;
  /// The tag of a shop's last restocking day, kept in the save under the shop's id.
  static constexpr std::string_view kRestockDayTag = "restock_day";
  std::vector<ItemData*> all_item_datas;
  std::vector<ItemData*> shop_datas;
  std::vector<ItemData*> common_item_datas;
  std::vector<ItemData*> special_item_datas;

  /// The shop stock's own work, filled by the shops: their candidate lists on the first frame,
  /// before the record is seeded, and their restock when a new day is seen.
  static inline std::function<void(Inventory&)> prepare_shop;
  static inline std::function<void(Inventory&)> restock_shop;

  static void Describe(Engine::Schema<Inventory>& schema);

  void AddItem(const ItemData* item, std::int32_t quantity);
  std::int32_t CountItem(const ItemData* item) const;
  bool HasItem(const ItemData* item, std::int32_t quantity) const;
  std::int32_t CountItemGroup(const GroupData* group) const;
  bool HasItemGroup(const GroupData* group, std::int32_t quantity) const;
  std::int32_t CountItems() const;
  bool IsEmpty() const { return CountItems() == 0; }
  std::int32_t GetCargo() const;
  std::int32_t GetCargoMax() const;
  std::int32_t CountAvailableCargo() const { return GetCargoMax() - GetCargo(); }
  bool IsMax() const { return GetCargo() >= GetCargoMax(); }
  void SetCargoBonus(std::int32_t bonus) { cargo_bonus = bonus; }

  /// Null results are empty optionals.
  std::optional<ItemSet> GetItem(const ItemData* item) const;
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group) const;
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group, AttributeType attr) const;
  std::optional<ItemSet> GetItem(const GroupData* group) const;
  std::vector<ItemSet> GetItems(const GroupData* group) const;
  std::vector<ItemSet> GetItems() const;

  bool HasCraftCost(const CraftData* craftable, std::int32_t multiply) const;
  void PayCraftCost(const CraftData* craftable, std::int32_t multiply);
  /// Gives back the item part of a cost; tag costs are not given back.
  void RefundCraftCost(const CraftData* craftable, std::int32_t multiply);
  /// Takes a quantity of any items of the tag, lowest priority first.
  void PayItemGroup(const GroupData* group, std::int32_t quantity);
  /// Moves whatever fits into the other store.
  void Transfer(Inventory& inventory);
  void Transfer(Storage& storage);
  void DropItem(ItemData* item, const glm::vec3& pos, std::int32_t quantity);
  /// The daily restock of a shop; nothing for any other store.
  void RefreshInventoryByDay();
  /// A store of its own beside a shop or a trading post: only such a store restocks.
  bool IsShop() const;

  /// The save key: "_GLOBAL_" for the colony stock or an object without an id.
  std::string UID() const;
  InventoryData& SData() const;
  Selectable* GetSelectable() const;

  static Inventory* GetGlobal();
  static Inventory* Get(std::string_view uid);
  static std::string_view GetGlobalInventoryUID();
  static InventoryData& GetGlobalData();
  static Engine::InstanceList<Inventory>& GetAll() { return inventory_list; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void SeedRecord();
  void CheckLowGroups();
  void AwaitNewDay();
  /// The store's record for reading; a store never written to reads as empty.
  const InventoryData& Read() const;

  Engine::Handle<Selectable> select;
  Engine::Handle<UniqueID> uid;
  Engine::Handle<Trader> trader;
  Engine::Handle<Exchange> exchange;
  bool listed = false;
  // The game whose new days wake this store, once it has left the walk.
  Engine::Handle<TheGame> day_source;
  mutable RecordCache<InventoryData> read_cache;

  static inline Engine::InstanceList<Inventory> inventory_list;
};

/// Makes a building a drop-off point for carried goods.
class Storage : public Engine::Component {
 public:
  static void Describe(Engine::Schema<Storage>& schema);

  bool IsMax() const;
  /// Finished (or no building) and not full.
  bool IsActive() const;
  Selectable* GetSelectable() const;
  Interactable* GetInteractable() const;
  Inventory* GetInventory() const { return inventory.Get(); }

  static Storage* GetNearestActive(const glm::vec3& pos, float range);
  static Storage* GetNearestGlobal(const glm::vec3& pos, float range);
  static Storage* GetNearest(const glm::vec3& pos, float range);
  static Engine::InstanceList<Storage>& GetAll() { return storage_list; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<Interactable> interact;
  Engine::Handle<Inventory> inventory;
  Engine::Handle<Construction> construct;
  bool listed = false;

  static inline Engine::InstanceList<Storage> storage_list;
};

}  // namespace Vessaro
