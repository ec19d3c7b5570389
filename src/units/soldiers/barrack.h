#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"
#include "engine/scene/component.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "world/trade/trade_building.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class BarrackInventory;
class Character;
class Selectable;
class UniqueID;
struct BarrackInventoryData;

/// A barracks: its trade terms for recruiting and repatriating soldiers, and the recruiting
/// screen, which holds the game still while it is open. Returning soldiers appear around the
/// barracks, and the soldiers look for work around them.
class Barrack : public TradeBuilding {
 public:
  /// The recruiting screen, filled by the interface: shown for a barracks and the character that
  /// came to it (or none), and hidden again.
  static inline std::function<void(Barrack& barrack, Character* character)> show_panel;
  static inline std::function<void()> hide_panel;

  static void Describe(Engine::Schema<Barrack>& schema);

  void OpenTrade(Character* character);
  void OpenTrade() { OpenTrade(nullptr); }
  void CloseTrade();

  Selectable* GetSelectable() const;
  BarrackInventory* GetBarrackInventory() const;

  static Barrack* GetNearest(const glm::vec3& pos, float range);
  static Barrack* GetMain();
  static Engine::InstanceList<Barrack>& GetAll() { return barracks; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> selectable;
  Engine::Handle<BarrackInventory> barrack_inventory;
  bool listed = false;

  static inline Engine::InstanceList<Barrack> barracks;
};

/// A store of soldier items kept in the save. The one marked global is the army stock
/// ("_GLOBALBARRACK_"), one unit per soldier of the colony; a barracks' own store holds the
/// soldiers it offers for recruiting.
class BarrackInventory : public Engine::Component {
 public:
  static constexpr std::int32_t kUnlimited = 2147483647;

  bool global = true;
  std::int32_t cargo_max = 100;
  std::vector<ItemSet> starting_items;
  std::int32_t cargo_bonus = 0;

  static void Describe(Engine::Schema<BarrackInventory>& schema);

  void AddItem(const ItemData* item, std::int32_t quantity);
  void DropItem(ItemData* item, const glm::vec3& pos, std::int32_t quantity);
  std::optional<ItemSet> GetItem(const ItemData* item) const;
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group) const;
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group, AttributeType attr) const;
  std::optional<ItemSet> GetItem(const GroupData* group) const;
  std::vector<ItemSet> GetItems(const GroupData* group) const;
  std::vector<ItemSet> GetItems() const;
  /// The held items whose requirements are met, in record order.
  std::vector<ItemSet> GetItemsByOrder() const;
  std::int32_t CountItem(const ItemData* item) const;
  std::int32_t CountItemGroup(const GroupData* group) const;
  std::int32_t CountItems() const;
  bool IsEmpty() const { return CountItems() == 0; }
  bool HasItem(const ItemData* item, std::int32_t quantity) const;
  bool HasItemGroup(const GroupData* group, std::int32_t quantity) const;
  bool HasCraftCost(const CraftData* craftable, std::int32_t multiply) const;
  void PayCraftCost(const CraftData* craftable, std::int32_t multiply);
  void RefundCraftCost(const CraftData* craftable, std::int32_t multiply);
  void PayItemGroup(const GroupData* group, std::int32_t quantity);
  void SetCargoBonus(std::int32_t bonus) { cargo_bonus = bonus; }
  std::int32_t GetCargo() const;
  std::int32_t GetCargoMax() const;
  std::int32_t CountAvailableCargo() const { return GetCargoMax() - GetCargo(); }
  bool IsMax() const { return GetCargo() >= GetCargoMax(); }

  std::string UID() const;
  BarrackInventoryData& SData() const;
  Selectable* GetSelectable() const;

  static std::string_view GetGlobalBarrackInventoryUID();
  static BarrackInventoryData& GetGlobalData();
  static BarrackInventory* GetGlobal();
  static BarrackInventory* Get(std::string_view uid);
  static Engine::InstanceList<BarrackInventory>& GetAll() { return barrack_inventory_list; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Selectable> select;
  Engine::Handle<UniqueID> uid;
  bool listed = false;

  static inline Engine::InstanceList<BarrackInventory> barrack_inventory_list;
};

}  // namespace Vessaro
