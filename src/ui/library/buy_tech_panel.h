#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/item_data.h"
#include "engine/scene/object.h"
#include "ui/shop/trade_panel.h"

namespace Vessaro {

class CraftSlot;
class Inventory;
class ItemData;
class ItemTechData;
class Tech;

/// The library's screen: for a fixed price the player draws one technology at random from a
/// weighted pool and receives one research item of it. The library then rests for `gap` days,
/// counted down on each later day on which the screen is looked at.
class BuyTechPanel : public TradePanel {
 public:
  static constexpr float kInfoSeconds = 0.5f;
  static constexpr int kCandidatePrice = 100;

  int gap = 3;
  Engine::Handle<Engine::Label> refresh_day;
  Engine::Handle<Engine::SceneObject> tech_info;
  Engine::Handle<Engine::SceneObject> cost_grid;
  Engine::Handle<Engine::SceneObject> cost_icon_template;
  /// Played on a draw.
  Engine::SoundRef buy_audio;
  std::vector<Engine::Handle<CraftSlot>> cost_icon_list;
  ItemData* select_item = nullptr;
  std::vector<ItemSet> available_techs;
  Engine::Handle<Tech> tech;
  int day = 0;
  int new_day = 1;

  static inline Engine::Handle<BuyTechPanel> instance;

  BuyTechPanel() { tab_group = "buy_tech"; }

  static void Describe(Engine::Schema<BuyTechPanel>& schema);

  static BuyTechPanel* Get() { return instance.Get(); }
  static bool IsAnyVisible() { return Get() && Get()->IsVisible(); }

  void ShowShop(Engine::SceneObject* character, Tech* tech);
  void ShowShop(Tech* tech);
  void HideShop();
  void OnClickBuy() override;
  void RefreshPanel() override;

  /// Whether a draw is allowed now; counts the rest down by one on a later day.
  bool CanSell();
  /// The weighted draw among the pool's candidates under the tab filter; none without one.
  ItemData* GetTechItem(Inventory* unused = nullptr) const;
  /// The selected candidate's chance in percent; 0 when no candidate carries weight.
  double GetTechProbability() const;
  void ShowTechInfo(const ItemData* item);
  void HideTechInfo();
  void ShowTechBoughtInfo(const ItemData* item);

  /// A chance as the screen writes it: no trailing zeros.
  static std::string FormatChance(double percent);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  std::vector<const ItemSet*> Candidates() const;
  void UpkeepPool(const Inventory& colony);
  void ShowPrice(const Inventory& colony);
  /// The pool's own research item standing for a library's: a library's items go when it is
  /// pulled down, while the pool and the slots that show it stay.
  ItemData* PoolItem(const ItemData& item);

  ItemData blank_item_;
  std::vector<std::unique_ptr<ItemTechData>> pool_items_;
  float info_timer_ = 0;
};

}  // namespace Vessaro
