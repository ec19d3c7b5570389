/*
 * These tests check a single shop slot and the quantity picker by themselves, without a trading
 * panel around them. The slot is filled through its setters and its labels, icon and selection are
 * read back. The picker is given a good and an available count, then stepped with its two
 * handlers, and both the count and the enabled state of its buttons are followed. Its state
 * carries over from one good to the next, so the order of the calls is part of what is tested.
 */
#include "ui/shop/shop_slot.h"

#include <vector>

#include "engine/widgets/widgets.h"
#include "ui/shop/trade_scene.h"

namespace Vessaro {
namespace {

using ShopSlots = TradeTest;

TEST_F(ShopSlots, SlotsShowCountsAboveOneAndDimInactiveSales) {
  Start();
  Engine::SceneObject* cell = Make("Cell");
  cell->AddComponent<Engine::UiImage>();
  auto* slot = cell->AddComponent<ShopSlot>();
  slot->icon = cell->GetComponent<Engine::UiImage>();
  slot->quantity = AddLabel(cell, "Quantity");
  slot->cost = AddLabel(cell, "Cost");
  // A step of no time lets the new components start before the slot is filled.
  world_->Step(0);

  slot->SetBuySlot(cloth, 8, 1);
  EXPECT_FALSE(slot->quantity->enabled()) << "a count of one is not written";
  EXPECT_EQ(slot->cost->text(), "8");
  slot->SetBuySlot(cloth, 8, 2);
  EXPECT_TRUE(slot->quantity->enabled());
  // The last argument marks the sale as inactive: the icon drops to half opacity and the price of
  // 3 is not shown.
  slot->SetSellSlot(cloth, 3, 5, false);
  EXPECT_FLOAT_EQ(slot->icon->colour.a, 0.5f);
  EXPECT_FALSE(slot->cost->enabled()) << "no price on a good that cannot be sold here";
  EXPECT_TRUE(slot->IsSell());
  slot->SetSelected(true);
  slot->SetSlot(nullptr, 0, 0, false, true);
  EXPECT_EQ(slot->GetItem(), nullptr);
  EXPECT_FALSE(slot->IsSelected()) << "an emptied slot cannot stay selected";
}

TEST_F(ShopSlots, PickerStepsByTenWithinWhatIsAvailable) {
  Start();
  Engine::SceneObject* holder = Make("Picker");
  auto* picker = holder->AddComponent<ShopItemQuantity>();
  picker->add = Make("Add", holder)->AddComponent<Engine::Button>();
  picker->subtract = Make("Subtract", holder)->AddComponent<Engine::Button>();
  world_->Step(0);

  struct Case {
    int available;
    std::vector<int> up, down;
  };
  // With 25 available the count runs 1, 11, 21, and the next step stops at 25 instead of 31. Going
  // down it runs 15, 5, and then stops at 1 instead of -5. With nothing available the count still
  // stays at 1.
  for (const Case& c :
       {Case{25, {11, 21, 25, 25}, {15, 5, 1}}, Case{5, {5, 5}, {1}}, Case{0, {1}, {1}}}) {
    // Each row uses a different good because a new good sets the count back to 1, while the same
    // good would keep the count of the row before.
    picker->SetSlot(c.available == 25 ? cloth : (c.available == 5 ? salt : silk), c.available);
    ASSERT_EQ(picker->item_num, 1);
    for (int want : c.up) {
      picker->OnClickAdd();
      EXPECT_EQ(picker->item_num, want) << c.available;
    }
    EXPECT_FALSE(picker->add->enabled()) << "a step past the end switches add off";
    for (int want : c.down) {
      picker->OnClickSubtract();
      EXPECT_EQ(picker->item_num, want) << c.available;
    }
    EXPECT_TRUE(picker->add->enabled());
    EXPECT_FALSE(picker->subtract->enabled()) << c.available;
  }

  // Subtract switched off at one, then a good with one available and add switched off too:
  // the new good must have brought subtract back, or neither stepper would ever work again.
  picker->SetSlot(cloth, 30);
  // The count is already 1, so this changes no number and just switches subtract off.
  picker->OnClickSubtract();
  picker->SetSlot(salt, 1);
  picker->OnClickAdd();
  EXPECT_FALSE(picker->add->enabled());
  EXPECT_TRUE(picker->subtract->enabled());
  picker->SetSlot(cloth, 40);
  EXPECT_TRUE(picker->add->enabled());
  EXPECT_TRUE(picker->subtract->enabled());
  picker->OnClickAdd();
  EXPECT_EQ(picker->item_num, 11);
  picker->SetSlot(cloth, 40);
  EXPECT_EQ(picker->item_num, 11) << "the same good keeps its count";

  // Cloth is still the current good, so the count survives this call and can be set by hand. Ten
  // more than 2147483640 does not fit in an int, so the limit must be applied without first
  // forming that sum.
  picker->SetSlot(cloth, 2147483647);
  picker->item_num = 2147483640;
  picker->OnClickAdd();
  EXPECT_EQ(picker->item_num, 2147483647) << "no wrap near the largest count";
}

}  // namespace
}  // namespace Vessaro
