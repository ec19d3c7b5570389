/*
 * Checks what the stores of a colony hold, pay, move and report. An inventory left global works on
 * the colony stock's record, while one with global turned off and an id of its own keeps its goods
 * apart. Starting items and extra objects are set before Start because the scene reads them while
 * it is built. The day is changed in the save data and takes effect when the world next steps.
 */
#include "world/inventory/inventory.h"

#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "world/objects/world_scene.h"
#include "world/trade/trade_building.h"

namespace Vessaro {
namespace {

using Stores = WorldTest;

TEST_F(Stores, StartingItemsAreGivenOnceAndEveryGlobalStoreIsTheColonyStock) {
  // Its quantity is 0, so the 5 wood counted below come from the depot alone.
  starting_items = {{Vessaro::ItemData::Get("wood"), 0}};
  extra_scene = [](Engine::Scene& scene) {
    scene.CreateObject("Depot")->AddComponent<Inventory>();
  };
  Start();
  Inventory* depot = Inventory::GetAll().At(1);
  depot->AddItem(Good("wood"), 5);
  // Added through the depot and read through the stock: both work on one record.
  EXPECT_EQ(Held("wood"), 5);
  EXPECT_EQ(Inventory::GetGlobal(), Inventory::GetAll().At(0));
  EXPECT_EQ(Stock().GetCargoMax(), Inventory::kUnlimited);
}

TEST_F(Stores, CostsPayItemsBeforeTagsAndRefundOnlyItems) {
  Start();
  auto* material = GroupData::GetGroupData("material");
  Stock().AddItem(Good("wood"), 3);
  CraftData cost;
  cost.craft_items = {{Good("wood"), 3}};
  cost.craft_items_groups = {{material, 3}};
  // The cost asks for 3 wood and for 3 of the tag, and the same 3 wood satisfy each test taken by
  // itself.
  EXPECT_TRUE(Stock().HasCraftCost(&cost, 1)) << "one unit may pass both tests";
  // The named wood takes all 3 units and the tag then finds nothing left, so the stock ends at 0
  // and not below.
  Stock().PayCraftCost(&cost, 1);
  EXPECT_EQ(Stock().CountItems(), 0);
  // Twice the 3 wood gives 6. What the tag took is not given back, as the cost does not name an
  // item for it.
  Stock().RefundCraftCost(&cost, 2);
  EXPECT_EQ(Held("wood"), 6);
  EXPECT_FALSE(Stock().HasCraftCost(nullptr, 1));
}

TEST_F(Stores, TagPaymentSpendsTheLowestPriorityFirst) {
  Start();
  Stock().AddItem(Good("wood"), 4);    // priority 1
  Stock().AddItem(Good("stone"), 20);  // priority 5
  // Of the 10 due, the 4 wood go first and stone covers the other 6, leaving 14.
  Stock().PayItemGroup(GroupData::GetGroupData("material"), 10);
  EXPECT_EQ(Held("wood"), 0);
  EXPECT_EQ(Held("stone"), 14);
  Stock().PayItemGroup(GroupData::GetGroupData("material"), 100);
  EXPECT_EQ(Stock().CountItems(), 0) << "short of the tag, everything of it goes";
}

TEST_F(Stores, TransferMovesWhatFitsByCargoSize) {
  extra_scene = [](Engine::Scene& scene) {
    auto* bag = scene.CreateObject("Bag")->AddComponent<Inventory>();
    bag->global = false;
  };
  Start();
  Inventory& bag = *Inventory::GetAll().At(1);
  // Without an id the bag shares the colony stock's record but keeps its own capacity.
  EXPECT_EQ(bag.UID(), "_GLOBAL_");
  EXPECT_EQ(bag.GetCargoMax(), 100);

  Engine::SceneObject* cart = world_->scene().CreateObject("Cart");
  // The id gives the cart a record of its own. Without it the 90 wood would land in the colony
  // stock's record, as with the bag.
  cart->AddComponent<UniqueID>()->uid = "cart";
  auto* cart_store = cart->AddComponent<Inventory>();
  cart_store->global = false;
  cart_store->AddItem(Good("wood"), 90);
  Stock().AddItem(Good("stone"), 10);   // cargo 3 each
  Stock().AddItem(Good("feather"), 5);  // cargo 0: never carried
  // The 90 wood take 90 of 100 cargo. Of the 10 left, three stones at 3 each use 9, so the cart
  // ends at 99 and 7 stones stay behind.
  Stock().Transfer(*cart_store);
  EXPECT_EQ(cart_store->CountItem(Good("stone")), 3);
  EXPECT_EQ(Held("stone"), 7);
  EXPECT_EQ(Held("feather"), 5);
  EXPECT_EQ(cart_store->GetCargo(), 99);
}

TEST_F(Stores, ANewDayRedrawsOnlyAShopsStock) {
  Start();
  auto store = [&](const char* name, bool shop) {
    Engine::SceneObject* object = world_->scene().CreateObject(name);
    // Set before any goods are added, so that they go into this store's own record.
    object->AddComponent<UniqueID>()->uid = name;
    if (shop) object->AddComponent<Trader>();
    auto* inventory = object->AddComponent<Inventory>();
    inventory->global = false;
    inventory->AddItem(Good("wood"), 4);
    return inventory;
  };
  Inventory* bag = store("bag", false);
  Inventory* stall = store("stall", true);
  Stock().AddItem(Good("wood"), 6);
  world_->Step(0.1f);

  Data().day = 2;
  world_->Step(0.1f);
  EXPECT_EQ(stall->CountItems(), 0) << "nothing to draw from: the shop's stock is redrawn empty";
  EXPECT_EQ(bag->CountItem(Good("wood")), 4) << "a bag or a workshop buffer keeps its goods";
  // Called directly as well, since the rule must hold in the refresh itself and not just in the
  // daily check that leads to it.
  bag->RefreshInventoryByDay();
  Stock().RefreshInventoryByDay();
  EXPECT_EQ(bag->CountItem(Good("wood")), 4);
  EXPECT_EQ(Held("wood"), 6);
}

// A bag has no day of its own to keep and leaves the frame's walk; it still notes the new day in
// the frame the clock brings it, and a shop keeps being walked.
TEST_F(Stores, ABagNotesTheNewDayOutOfTheWalk) {
  Start();
  // Taken before the bag and the stall exist. Two inventories are added but the list may grow by
  // one, as the bag drops out.
  const std::size_t walked = world_->UpdateListSize();
  auto* bag = world_->scene().CreateObject("Bag")->AddComponent<Inventory>();
  bag->global = false;
  Engine::SceneObject* stall = world_->scene().CreateObject("Stall");
  stall->AddComponent<Trader>();
  stall->AddComponent<Inventory>()->global = false;
  world_->Step(0.1f);
  world_->Step(0.1f);
  EXPECT_EQ(world_->UpdateListSize(), walked + 1);
  // Lets the clock turn the day over by itself instead of writing the day, because the bag learns
  // of it from the clock.
  Data().day_time = 24;
  world_->Step(0.1f);
  ASSERT_EQ(Data().day, 2);
  EXPECT_EQ(bag->day, 2);
  EXPECT_EQ(world_->UpdateListSize(), walked + 1);
}

TEST_F(Stores, LowTagNoticeComesOnceADayWhileSomeIsLeft) {
  GroupData* material = nullptr;
  extra_scene = [&](Engine::Scene& scene) {
    material = GroupData::GetGroupData("material");
    // Set while the scene is built, after the stock object exists and before its first update.
    scene.Find("Stock")->GetComponent<Inventory>()->event_groups_low_threshold = {{material, 5}};
  };
  Start();
  std::vector<GroupData*> notices;
  Inventory::onAnyGroupSumLow.Subscribe(&Stock(),
                                        [&](GroupData* group) { notices.push_back(group); });
  Stock().AddItem(Good("wood"), 3);
  world_->Step(0.1f);
  EXPECT_TRUE(notices.empty()) << "not on day 1";
  Data().day = 2;
  world_->Step(0.1f);
  // The second step on the same day must not repeat the notice.
  world_->Step(0.1f);
  EXPECT_EQ(notices, std::vector<GroupData*>{material});
  EXPECT_EQ(Held("wood"), 3) << "a new day leaves the colony stock as it is";
  // A negative amount takes the wood out again. A sum of 0 is below the threshold of 5 too, yet it
  // raises no notice.
  Stock().AddItem(Good("wood"), -3);
  Data().day = 3;
  world_->Step(0.1f);
  EXPECT_EQ(notices.size(), 1u) << "nothing left raises nothing";
}

}  // namespace
}  // namespace Vessaro
