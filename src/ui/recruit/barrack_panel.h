#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/definitions/craft_data.h"
#include "engine/scene/object.h"
#include "ui/shop/trade_panel.h"

namespace Vessaro {

class CraftSlot;
class SoldierData;
class TradeBuilding;

/// The recruiting screen of a barracks. Its buy grid lists the soldier goods the barracks
/// offers, its sell grid the colony's army. A recruit pays the soldier's craft cost from the
/// colony stock, moves one good from the barracks to the army and puts the soldier into the
/// world behind the barracks, as long as the army is below the barracks' soldier cap.
class BarrackPanel : public TradePanel {
 public:
  Engine::Handle<Engine::SceneObject> CostGrid;
  Engine::Handle<TradeBuilding> barrack;
  /// The soldier kinds, taken at creation.
  std::vector<SoldierData*> soldier_datas;
  std::vector<Engine::Handle<CraftSlot>> craftSlots;
  std::vector<ItemSet> CostSets;

  static inline Engine::Handle<BarrackPanel> instance;

  BarrackPanel() { tab_group = "barrack"; }

  static void Describe(Engine::Schema<BarrackPanel>& schema);

  static BarrackPanel* Get() { return instance.Get(); }
  static bool IsAnyVisible() { return Get() && Get()->IsVisible(); }

  void ShowShop(Engine::SceneObject* character, TradeBuilding* barrack);
  void ShowShop(TradeBuilding* barrack);
  void HideShop();
  void OnClickBuy() override;
  void RefreshPanel() override;

  /// The army is below the soldier cap.
  bool CanBuy() const;
  bool CanSell(const ItemData* item) const;
  /// Shows one cost entry against the count held; true when enough is held.
  bool ShowItemSlot(CraftSlot* slot, const ItemSet& required, int have);
  void CreatBoughtSoldier(ItemData* good);
  glm::vec3 GetSpawnPos() const;
  static glm::quat GetSpawnRot();

  /// The colony stock holds every entry of the good's craft cost, whether or not it has a cost
  /// slot to show it in, and a good listed twice as often as it is listed.
  static bool HasCost(const std::vector<ItemSet>& cost);

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
