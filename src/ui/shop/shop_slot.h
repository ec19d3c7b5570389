#pragma once

#include "engine/scene/object.h"
#include "ui/framework/ui_slot.h"

namespace Engine {
template <typename T>
class Schema;
class Animator;
class Button;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CraftData;
class GroupData;
class ItemData;

/// One good in a buy or sell grid of a trading screen: its icon, count, unit price and
/// selection frame. A slot that starts showing another good plays its "gain" animation.
class ShopSlot : public UISlot {
 public:
  static constexpr const char* kGainTrigger = "gain";

  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> cost;
  Engine::Handle<Engine::UiImage> highlight;
  Engine::Handle<Engine::Animator> animator;
  ItemData* item = nullptr;
  bool is_sell = false;

  static void Describe(Engine::Schema<ShopSlot>& schema);

  void SetSlot(ItemData* item, int cost, int quantity, bool sell, bool active);
  void SetBuySlot(ItemData* shown, int price, int count) {
    SetSlot(shown, price, count, false, true);
  }
  void SetSellSlot(ItemData* shown, int price, int count, bool can_sell) {
    SetSlot(shown, price, count, true, can_sell);
  }
  void AnimateGain();

  ItemData* GetItem() const { return item; }
  CraftData* GetCraftable() const;
  bool IsSell() const { return is_sell; }

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// The quantity picker of a trading screen: steps the count of a trade by ten between one and
/// the count available.
class ShopItemQuantity : public UISlot {
 public:
  static constexpr int kStep = 10;

  Engine::Handle<Engine::Label> item_quantity;
  Engine::Handle<Engine::Button> add;
  Engine::Handle<Engine::Button> subtract;
  float hover_delay = 0.5f;
  bool tooltip = true;
  int item_num = 1;
  int quantity_num = 0;
  CraftData* item = nullptr;
  GroupData* group = nullptr;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool valid = true;
  bool hover = false;
  float timer = 0;

  static void Describe(Engine::Schema<ShopItemQuantity>& schema);

  /// Binds the picker to a good and the count available. Another good starts again at one;
  /// another good or another available count makes both steppers usable again.
  void SetSlot(CraftData* item, int quantity);
  void OnClickAdd();
  void OnClickSubtract();
  void SetValid(bool is_valid);
  void SetQuantityValid(bool enough);

  CraftData* GetItem() const { return item; }
  GroupData* GetGroup() const { return group; }
  bool IsValid() const { return valid; }
  bool IsHover() const { return hover; }
  void OnEnter(UISlot*) { hover = true; }
  void OnExit(UISlot*) { hover = false; }

 protected:
  void OnCreate() override;
  void OnDisable() override { hover = false; }
  void OnUpdate(float frame_time) override;

 private:
  void SetButtonEnabled(Engine::Button* button, bool enabled);
};

}  // namespace Vessaro
