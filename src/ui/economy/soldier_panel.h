#pragma once

#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class GroupData;
class ItemData;

/// One daily cost of a soldier line: a group's icon and how much of it.
class SoldierLineCostSlot : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> Icon;
  Engine::Handle<Engine::Label> Quantity;

  static void Describe(Engine::Schema<SoldierLineCostSlot>& schema);

  void SetCostSlot(const GroupSet& cost);
  void Hide();
};

/// One soldier kind of the army overview: its count and what it costs each day.
class SoldierLine : public Engine::Component {
 public:
  static constexpr const char* kTotalId = "soldier";
  static constexpr int kFootFood = 60;
  static constexpr int kFootCoinDivisor = 10;
  static constexpr int kCavalryFood = 80;
  static constexpr int kCavalryGrain = 10;
  static constexpr int kCavalryCoinDivisor = 8;

  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> Quantity;
  Engine::Handle<Engine::SceneObject> CostContent;
  std::vector<Engine::Handle<SoldierLineCostSlot>> costSlots;
  GroupData* groupCoin = nullptr;
  GroupData* groupFood = nullptr;
  GroupData* groupGrain = nullptr;
  ItemData* item = nullptr;

  static void Describe(Engine::Schema<SoldierLine>& schema);

  /// The daily upkeep of `quantity` soldiers of the kind, as the soldier manager charges it;
  /// empty for the total line and for a kind of no soldier group.
  std::vector<GroupSet> GetCosts(const ItemData& kind, int quantity) const;
  void SetLine(const ItemSet& set);
  void Hide();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void FindParts();
};

/// The army overview of the bottom bar: one line per soldier kind with its count and upkeep, a
/// line for all soldiers, and a button that treats every wounded soldier from the colony stock.
class SoldierPanel : public UIPanel {
 public:
  static constexpr float kRefreshSeconds = 1;

  Engine::Handle<Engine::SceneObject> lines_content;
  /// Says why the list is empty and where soldiers come from; shown only while it is.
  Engine::Handle<Engine::SceneObject> empty_note;
  GroupData* health_food_group = nullptr;
  std::vector<Engine::Handle<SoldierLine>> lines;
  float timer = 0;

  static inline Engine::Handle<SoldierPanel> instance;

  static void Describe(Engine::Schema<SoldierPanel>& schema);
  static SoldierPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void RefreshPanel();
  /// The soldier kinds with their counts, in ascending sort order.
  std::vector<ItemSet> SortSoldiersNum();
  void OnClickCureAll();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
