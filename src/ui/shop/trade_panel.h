#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/content/references.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_slot_panel.h"
#include "ui/shop/shop_slot.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class GroupData;
class Inventory;
class ItemData;
class ShopItemQuantity;
class ShopSlot;
class TabFilter;

/// What the trading screens of the colony share: a buy grid and a sell grid of goods, category
/// tabs of a named tab group, the description area of the selected good with its price and
/// action button, and the colonist who came to trade. Each screen fills the grids and trades in
/// its own `RefreshPanel` and `OnClickBuy`.
class TradePanel : public UISlotPanel {
 public:
  static constexpr float kTradeVolume = 0.8f;
  static constexpr const char* kTradeChannel = "shop";

  Engine::Handle<Engine::Label> shop_title;
  Engine::Handle<Engine::Label> gold_value;
  std::vector<Engine::Handle<ShopSlot>> buy_slots;
  std::vector<Engine::Handle<ShopSlot>> sell_slots;
  Engine::SoundRef buy_sell_audio;
  std::string tab_group = "shop";
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> desc;
  Engine::Handle<Engine::Label> buy_cost;
  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::Label> button_text;
  Engine::Handle<Engine::SceneObject> desc_group;
  /// Holder of the quantity picker; screens without one leave it unset.
  Engine::Handle<Engine::SceneObject> item_quantity;
  Engine::Handle<ShopItemQuantity> shop_item_quantity;
  Engine::Handle<Engine::SceneObject> character;
  Engine::Handle<ShopSlot> selected;
  GroupData* filter = nullptr;

  static void Describe(Engine::Schema<TradePanel>& schema);

  Engine::SceneObject* GetCharacter() const { return character.Get(); }
  void Hide(bool instant) override;

  void OnClickSlot(UISlot* slot);
  void OnRightClickSlot(UISlot*) {}
  void OnClickTab(TabFilter* tab);
  /// The action button: the screen's trade for the selected good.
  virtual void OnClickBuy() {}

  /// The trade's total, unit price times count, when it is a trade at all: a count of at least
  /// one, a price that is not negative and a total that fits the stores' counts.
  static std::optional<std::int32_t> TradeTotal(std::int32_t unit_price, std::int32_t count);
  /// A store's count can take `add` more without passing the largest count.
  static bool FitsCount(std::int32_t have, std::int32_t add);
  /// Both name the same good (copies of a definition share its id).
  static bool SameGood(const ItemData* a, const ItemData* b);
  /// The store holds the whole of a price of several entries. Entries of one good count
  /// together, so a price listing it twice is not met by what covers one of them; entries
  /// without a good or with nothing to pay are met.
  static bool HoldsAll(const Inventory* store, const std::vector<ItemSet>& price);
  /// Takes such a price from the store, entries without a good or a positive count left out.
  static void PayAll(Inventory& store, const std::vector<ItemSet>& price);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

  /// Lights the filter's tab, zeroes the gold label and empties both grids.
  void BeginRefresh();
  /// Shows the good in the next free slot of the grid; false once the grid is full.
  static bool FillNext(const std::vector<Engine::Handle<ShopSlot>>& grid, std::size_t& next,
                       ItemData* item, int price, int count, bool sell, bool can_act);
  /// Sets every shown slot's selection flag from the panel's selected slot.
  void MarkSelected();
  /// The good of the selected slot, or none; shows the description area only with one, with
  /// its title and description.
  ItemData* ShowSelected();
  void SetButton(const char* zh, const char* other, bool pressable);
  void SetLabel(Engine::Handle<Engine::Label>& label, const std::string& text);
  /// Plays the trade sound, or another clip, on the shop channel.
  void PlayTradeSound();
  void PlayTradeSound(const Engine::SoundRef& clip);
  /// Clears the selection and the filter, redraws and fades in.
  void Open();

  /// The sell grid's goods of the colony stock, leaving out the money.
  void FillSellGrid(const Inventory& colony, const ItemData* money,
                    const std::function<int(const ItemData*)>& price,
                    const std::function<bool(const ItemData*)>& can_sell);

  bool IsBuying() const;
  ShopSlot* SelectedSlot() const { return selected.Get(); }
};

}  // namespace Vessaro
