/*
 * Recruits soldiers through the barracks panel while the barracks stock, the army and the soldier
 * cap live in plain maps and fields of the fixture. Open fills the colony stock, points the trade
 * links at those maps and then shows the panel, so a purchase can be followed from the click to
 * the counts and the spawned soldier. Tests change the maps, the cap or a link afterwards to make
 * one condition fail at a time. Refusals are checked by the goods that were not paid.
 */
#include "ui/recruit/barrack_panel.h"

#include <map>
#include <string>
#include <vector>

#include "ui/shop/trade_scene.h"
#include "world/trade/trade_building.h"

namespace Vessaro {
namespace {

/// A barracks offering spearmen, whose craft cost is 2 cloth, 1 salt and 1 silk, shown in a row
/// of two cost slots; the army stock and the soldier cap stand behind the screen's links.
class Recruiting : public TradeTest {
 protected:
  // Each test calls this first. It leaves 30 gold, 4 cloth, 2 salt and no silk, so silk alone
  // blocks the first recruit. The price of 50 is more than the gold held, which shows that gold is
  // not a condition.
  void Open() {
    Start();
    Stock().AddItem(gold, 30);
    Stock().AddItem(cloth, 4);
    Stock().AddItem(salt, 2);
    spearman = Good("spearman", 50);
    spearman->craft_items = {{cloth, 2}, {salt, 1}, {silk, 1}};
    barrack_goods[spearman] = 3;

    Engine::SceneObject* holder = Make("Barracks");
    // Away from the origin, so that a spawn point placed relative to the building differs from one
    // placed at zero.
    holder->transform().SetPosition(glm::vec3(10, 0, 10));
    building = holder->AddComponent<TradeBuilding>();
    building->currency = gold;

    TradeLinks& links = TradeLinks::Get();
    links.has_army = [] { return true; };
    // The list is built anew from the map at each call, so a test's change to the map shows at the
    // panel's next read. The cast is needed because the map's keys are const and ItemSet takes a
    // non-const pointer.
    links.barrack_items = [this](TradeBuilding&) {
      std::vector<ItemSet> held;
      for (auto [good, count] : barrack_goods) held.push_back({const_cast<ItemData*>(good), count});
      return held;
    };
    links.barrack_count = [this](TradeBuilding&, const ItemData* good) {
      // Looks before indexing, because [] on a missing good would insert it with a count of 0 and
      // barrack_items would then list it.
      return barrack_goods.contains(good) ? barrack_goods[good] : 0;
    };
    links.barrack_add = [this](TradeBuilding&, const ItemData* good, int n) {
      barrack_goods[good] += n;
    };
    links.army_items = [this] {
      std::vector<ItemSet> held;
      for (auto [good, count] : army) held.push_back({const_cast<ItemData*>(good), count});
      return held;
    };
    links.army_count = [this] {
      // Sums over all goods: 2 of one kind and 3 of another count as 5.
      int total = 0;
      for (auto [good, count] : army) total += count;
      return total;
    };
    links.army_add = [this](const ItemData* good, int n) { army[good] += n; };
    // Reads the field at each call, so a test can change the cap after the panel is open.
    links.soldier_cap = [this] { return cap; };
    links.has_soldier_kind = [this](const ItemData* good) { return good == spearman; };
    links.create_soldier = [this](ItemData* good, const glm::vec3& pos, const glm::quat&) {
      spawned.push_back({good, pos});
    };

    panel = MakeBarrackPanel();
    panel->ShowShop(building);
  }

  BarrackPanel* MakeBarrackPanel() {
    // The cost row must stand before the panel starts, so that its creation finds the slots.
    auto* made = MakePanel<BarrackPanel>(2, 2, false);
    made->craftSlots.clear();
    for (int i = 0; i < 2; ++i) {
      Engine::SceneObject* cell = Make("Cost" + std::to_string(i), &made->object());
      auto* slot = cell->AddComponent<CraftSlot>();
      slot->quantity = AddLabel(cell, "Quantity");
      slot->title = AddLabel(cell, "Title");
      made->craftSlots.emplace_back(slot);
    }
    // Steps the world without advancing time, so the panel starts once its cost slots are in
    // place.
    world_->Step(0);
    return made;
  }

  struct Spawn {
    ItemData* good;
    glm::vec3 pos;
  };
  ItemData* spearman = nullptr;
  TradeBuilding* building = nullptr;
  BarrackPanel* panel = nullptr;
  std::map<const ItemData*, int> barrack_goods;
  std::map<const ItemData*, int> army;
  std::vector<Spawn> spawned;
  int cap = 5;
};

TEST_F(Recruiting, EveryCostEntryIsTestedAlsoThoseWithoutASlot) {
  Open();
  Click(panel, panel->buy_slots[0].Get());
  EXPECT_EQ(panel->buy_cost->text(), "30/50") << "money held against the shown price";
  EXPECT_EQ(ButtonText(panel), "RECRUIT");
  EXPECT_EQ(panel->craftSlots[0]->quantity->text(), "4/2");
  EXPECT_FALSE(Pressable(panel)) << "no silk, though the two cost slots are met";
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 4) << "a stale button must not let the press pay";
  EXPECT_TRUE(spawned.empty());

  Stock().AddItem(silk, 1);
  // The stock was changed behind the panel's back, so the button is read only after a refresh.
  panel->RefreshPanel();
  EXPECT_TRUE(Pressable(panel));
  // One soldier costs 2 of 4 cloth, 1 of 2 salt and the only silk; the barracks goes from 3
  // spearmen to 2 and the army from 0 to 1.
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 2);
  EXPECT_EQ(Held("salt"), 1);
  EXPECT_EQ(Stock().CountItem(silk), 0);
  EXPECT_EQ(Held("gold"), 30) << "the price shown is never charged";
  EXPECT_EQ(barrack_goods[spearman], 2);
  EXPECT_EQ(army[spearman], 1);
  EXPECT_EQ(Data().GetCustomInt("spearman"), 1);
  ASSERT_EQ(spawned.size(), 1u);
  // Behind the barracks (it faces +z), within a radius of one.
  EXPECT_LE(glm::distance(spawned[0].pos, glm::vec3(10, 0, 9)), 1.001f);
  EXPECT_FALSE(Pressable(panel)) << "the silk is spent";

  // The army's own slot: repatriating is shown and never pressable.
  Click(panel, panel->sell_slots[0].Get());
  EXPECT_EQ(ButtonText(panel), "REPATRIATE");
  EXPECT_FALSE(Pressable(panel));
}

TEST_F(Recruiting, TheCapAndAMissingSoldierKindRefuseBeforePaying) {
  Open();
  Stock().AddItem(silk, 5);
  cap = 1;
  // One soldier against a cap of 1 is already full, while the 5 silk make sure the cost is met.
  army[spearman] = 1;
  Click(panel, panel->buy_slots[0].Get());
  EXPECT_FALSE(Pressable(panel)) << "the army is at the cap";
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 4);

  // With the cap raised again, the missing soldier kind is the only reason left to refuse.
  cap = 5;
  TradeLinks::Get().has_soldier_kind = [](const ItemData*) { return false; };
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 4) << "no soldier to make: nothing is paid";
  EXPECT_EQ(barrack_goods[spearman], 3);
  EXPECT_EQ(army[spearman], 1);
}

TEST_F(Recruiting, AGoodListedTwiceInTheCostMustBeHeldTwice) {
  Open();
  Stock().AddItem(silk, 1);
  // Cloth is needed 3 + 2 = 5 times against 4 held, so testing entry by entry would pass. Silk is
  // no longer part of the cost.
  spearman->craft_items = {{cloth, 3}, {salt, 1}, {cloth, 2}};
  Click(panel, panel->buy_slots[0].Get());
  EXPECT_FALSE(Pressable(panel)) << "4 cloth cover each entry but not both";
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 4);
  EXPECT_TRUE(spawned.empty());

  Stock().AddItem(cloth, 1);
  // No refresh comes between, so the press must count the stock itself: 5 cloth now cover both
  // entries and all 5 are paid.
  panel->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 0);
  EXPECT_EQ(Held("salt"), 1);
  EXPECT_EQ(spawned.size(), 1u);
}

}  // namespace
}  // namespace Vessaro
