/*
 * Checks what a barrack charges and pays for soldiers, and how the stores that hold them behave.
 * The global stores share one record in the save data, while a store marked as not global keeps
 * its own under the id of its building. Starting items and extra stores are set before Start,
 * because the scene is filled while it is being entered.
 */
#include "units/soldiers/barrack.h"

#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "units/soldiers/soldier_scene.h"

namespace Vessaro {
namespace {

using Barracks = SoldierTest;

// Buying costs the full trade price and selling brings half of it, so 25 sells for 12.5, which
// goes to the even 12.
TEST_F(Barracks, PricesRoundHalfToEven) {
  Start();
  Barrack* barrack = world_->scene().CreateObject("barracks")->AddComponent<Barrack>();
  struct Price {
    const char* item;
    int buy, sell;
  };
  // Trade costs 5, 7, 25: the sell price of 2.5 rounds to 2, of 3.5 to 4.
  for (const Price& price : {Price{"watchman", 5, 2}, {"recruit", 7, 4}, {"spearman", 25, 12}}) {
    EXPECT_EQ(barrack->GetBuyCost(Good(price.item)), price.buy) << price.item;
    EXPECT_EQ(barrack->GetSellCost(Good(price.item)), price.sell) << price.item;
  }
}

TEST_F(Barracks, TheArmyStockStartsOnceAndKeepsItsSavedCountsEvenWhenEmpty) {
  army_items = {{Good("spearman"), 2}};
  Start();
  EXPECT_EQ(InArmy("spearman"), 2);
  EXPECT_EQ(Army().UID(), "_GLOBALBARRACK_");
  Army().AddItem(Good("spearman"), -2);
  Army().AddItem(Good("archer"), -1);
  EXPECT_TRUE(Data().GetGlobalBarrackInventory().items.empty())
      << "taking what is not held leaves no entry";
  ASSERT_TRUE(Game().Save("army"));
  ASSERT_TRUE(SaveData::Load("army"));
  // The rebuilt scene still lists two spearmen as starting items, so a count of 0 shows that the
  // saved record wins over them.
  MakeWorld();
  Start();
  EXPECT_EQ(Army().CountItems(), 0) << "an empty saved stock is not given its starting items";
}

TEST_F(Barracks, StoresShareTheGlobalRecordPayByPriorityAndListOnlyUnlockedSoldiers) {
  extra_scene = [this](Engine::Scene& scene) {
    scene.CreateObject("Second army")->AddComponent<BarrackInventory>();
    Engine::SceneObject* building = scene.CreateObject("barracks");
    building->AddComponent<UniqueID>()->uid = "barracks_1";
    auto* own = building->AddComponent<BarrackInventory>();
    own->global = false;
    own->starting_items = {{Good("archer"), 3}, {Good("spearman"), 4}, {Good("bread"), 4}};
  };
  Start();
  BarrackInventory* own = BarrackInventory::Get("barracks_1");
  ASSERT_TRUE(own);
  // The fixture creates the army stock before it runs extra_scene, so the second global store is
  // at index 1.
  BarrackInventory* second = BarrackInventory::GetAll().At(1);
  ASSERT_TRUE(second->global);
  EXPECT_EQ(BarrackInventory::GetGlobal(), BarrackInventory::GetAll().At(0));
  second->AddItem(Good("horseman"), 1);
  EXPECT_EQ(InArmy("horseman"), 1) << "both global stores are the one army stock";

  auto listed = [&] {
    std::vector<std::string> ids;
    for (const ItemSet& set : own->GetItemsByOrder()) ids.push_back(set.item->id);
    return ids;
  };
  EXPECT_EQ(listed(), (std::vector<std::string>{"spearman", "bread"}))
      << "the archer waits until it is unlocked";
  // The unlock is a custom number in the save data under the item's id; the three archers were in
  // the store all along.
  Data().SetCustomInt("archer", 1);
  EXPECT_EQ(listed(), (std::vector<std::string>{"archer", "spearman", "bread"}));

  own->AddItem(Good("dates"), 9);
  // Pays 10 food in order of priority, lowest number first: 4 bread, then 6 of the 9 dates.
  own->PayItemGroup(GroupData::GetGroupData("food"), 10);
  EXPECT_EQ(own->CountItem(Good("bread")), 0) << "the 4 of priority 1 go first";
  EXPECT_EQ(own->CountItem(Good("dates")), 3) << "then 6 of priority 2";
  EXPECT_EQ(own->GetCargoMax(), 100);
  EXPECT_EQ(Army().GetCargoMax(), BarrackInventory::kUnlimited);
}

}  // namespace
}  // namespace Vessaro
