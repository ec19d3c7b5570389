/*
 * Runs the gather, store and take actions on one unit and checks what moves between node, stack,
 * bag and store. Build() sets up the scene, then a test starts an action and steps the world in
 * tenths of a second until the transfer is due. Results are read from the unit's inventory and
 * order queue, from the source object and from the save data. Several tests change the target or
 * the bag while an action is under way, since that is where items could be lost or doubled.
 */
#include "units/actions/actions.h"

#include <map>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "units/characters/unit_scene.h"
#include "world/objects/vessaro_object.h"
#include "world/resources/gatherable.h"

namespace Vessaro {
namespace {

/// A gatherer between two wood nodes and a store, with the actions defined in code.
class Gathering : public UnitTest {
 protected:
  // Has to be called first in a test: the unit, node and depot pointers are null until it has run.
  void Build() {
    Start();
    // The list holds the addresses of this fixture's own members, which is why TearDown() empties
    // it before they are destroyed.
    ActionBasic::list = {&gather, &store, &take};
    take.action_return = &store;
    wood = ItemData::Get("wood");
    unit = MakeUnit("gatherer", glm::vec3(0));
    // Room for two items only, so that a test fills the bag within about two seconds of gathering.
    unit->GetInventory()->cargo_max = 2;
    node = MakeNode("node", glm::vec3(2, 0, 0));
    next = MakeNode("next", glm::vec3(2, 0, 3));
    Engine::SceneObject* shed = world_->scene().CreateObject("shed");
    // Inactive until its components are added and set, so that none of them starts up with a
    // sibling missing. MakeNode() does the same.
    shed->SetActive(false);
    shed->transform().SetPosition(glm::vec3(-8, 0, 0));
    shed->AddComponent<UniqueID>()->uid = "shed";
    shed->AddComponent<Selectable>();
    depot = shed->AddComponent<Interactable>();
    depot->actions = {&store};
    shed->AddComponent<Inventory>()->global = false;
    shed->AddComponent<Storage>();
    shed->SetActive(true);
    world_->Step(0);
  }
  void TearDown() override {
    ActionBasic::list.clear();
    UnitTest::TearDown();
  }
  Interactable* MakeNode(const std::string& id, const glm::vec3& pos) {
    Engine::SceneObject* tree = world_->scene().CreateObject(id);
    tree->SetActive(false);
    tree->transform().SetPosition(pos);
    tree->AddComponent<UniqueID>()->uid = id;
    tree->AddComponent<Selectable>();
    auto* spot = tree->AddComponent<Interactable>();
    spot->actions = {&gather};
    auto* gatherable = tree->AddComponent<Gatherable>();
    gatherable->item = wood;
    gatherable->value = 10;
    // One item per real second at speed 1.
    gatherable->harvest_speed = 1 / Game().game_speed_per_sec;
    tree->SetActive(true);
    return spot;
  }
  int Carried() { return unit->GetInventory()->CountItem(wood); }

  ActionGather gather;
  ActionStore store;
  ActionTake take;
  ItemData* wood = nullptr;
  Character* unit = nullptr;
  Interactable* node = nullptr;
  Interactable* next = nullptr;
  Interactable* depot = nullptr;
};

TEST_F(Gathering, YieldsPastEachWholeUnitOfProgressThenHeadsToStoreWithTheWorkQueued) {
  Build();
  unit->StartAction(&gather, node, false);
  ASSERT_EQ(unit->GetCurrentAction(), &gather);
  // Nine steps make 0.9 of an item, which yields nothing; the 0.2 step brings it to 1.1, which
  // passes one whole item, and the node drops from 10 to 9.
  for (int i = 0; i < 9; ++i) world_->Step(0.1f);
  EXPECT_EQ(Carried(), 0);
  world_->Step(0.2f);
  EXPECT_EQ(Carried(), 1);
  EXPECT_EQ(node->object().GetComponent<Gatherable>()->GetValue(), 9);

  // Ends as soon as the second item arrives, so the checks below see the unit just as its bag
  // fills. The cap of 12 steps leaves room for the 0.9 of progress still missing.
  for (int i = 0; i < 12 && Carried() < 2; ++i) world_->Step(0.1f);
  EXPECT_EQ(Carried(), 2);
  EXPECT_TRUE(unit->IsMoving()) << "full: off to the store";
  EXPECT_EQ(unit->GetAction(), &store);
  // The trip to the store is already the current action and does not count here; the two entries
  // are the old node first, then the next one.
  ASSERT_EQ(unit->CountQueuedOrders(), 2);
  const CharacterOrder& resume = unit->GetQueue().front();
  EXPECT_EQ(resume.action, &gather);
  EXPECT_EQ(resume.target.Get(), node);
  EXPECT_FALSE(resume.automatic);
  const CharacterOrder& follow = unit->GetQueue().back();
  EXPECT_EQ(follow.target.Get(), next);
  EXPECT_TRUE(follow.automatic) << "only the follow-up on the next node is automatic";
}

TEST_F(Gathering, AnEmptiedNodeSendsTheLoadedGathererToStoreFromItsStop) {
  Build();
  unit->StartAction(&gather, node, false);
  for (int i = 0; i < 11; ++i) world_->Step(0.1f);
  ASSERT_EQ(Carried(), 1);
  // The unit holds one item of two, so only the emptied node can be the reason it leaves, not a
  // full bag.
  node->object().GetComponent<Gatherable>()->value = 0;
  world_->Step(0.1f);
  EXPECT_NE(unit->GetCurrentAction(), &gather);
  EXPECT_TRUE(unit->IsMoving()) << "the walk ordered while stopping survives";
  EXPECT_EQ(unit->GetAction(), &store);
}

TEST_F(Gathering, AStoreBegunMidStrikeEndsAndOneWhoseStoreIsGoneTransfersNothing) {
  Build();
  unit->GetInventory()->AddItem(wood, 1);
  // A strike's wait is running: the store cannot wait too, so it ends rather than hang.
  unit->WaitFor(5, nullptr);
  unit->StartAction(&store, depot, false);
  EXPECT_EQ(unit->GetCurrentAction(), nullptr);
  EXPECT_EQ(Carried(), 1);

  unit->StopWait();
  // With the wait stopped, the same order as before is accepted, which shows that the running wait
  // was what ended it.
  unit->StartAction(&store, depot, false);
  ASSERT_EQ(unit->GetCurrentAction(), &store);
  // Destroyed at once, while the unload is still pending, so the action finds its target gone when
  // its time comes. `depot` must not be used after this.
  depot->object().DestroyImmediate();
  for (int i = 0; i < 5; ++i) world_->Step(0.1f);
  EXPECT_EQ(Carried(), 1) << "the unload into a destroyed store is skipped";
  EXPECT_EQ(unit->GetCurrentAction(), nullptr);
}

// A loot bag lying on the ground keeps what is left in it over a save and a load: nothing is
// lost from it, and nothing taken from it comes back.
TEST_F(Gathering, ALootBagTakenFromInPartHoldsTheRestAfterALoad) {
  Build();
  ItemData* stone = ItemData::Get("stone");
  Item* bag = Item::Create(ItemData::Get("bag"), glm::vec3(1, 0, 0), 1);
  ASSERT_TRUE(bag && bag->is_colonist_loot);
  // Copied as a string because it has to outlive the bag: it finds the reloaded bag in the new
  // world and its save record after that.
  const std::string uid = bag->object().GetComponent<UniqueID>()->uid;
  ActionTake take;
  // Eight places for a bag of ten items, so some must stay behind for the save to keep.
  unit->GetInventory()->cargo_max = 8;
  unit->StartAction(&take, bag->GetInteractable(), false);
  for (int i = 0; i < 15; ++i) world_->Step(0.1f);
  const int carried = Carried() + unit->GetInventory()->CountItem(stone);
  ASSERT_GT(carried, 0);
  std::map<std::string, int> left;
  // Summed by item id, so the comparison after the load does not depend on how the entries are
  // split or ordered.
  for (const ItemSet& entry : bag->items) left[entry.item->id] += entry.quantity;
  ASSERT_GT(left["wood"] + left["stone"], 0) << "the unit took everything";
  EXPECT_EQ(carried + left["wood"] + left["stone"], 10);
  ASSERT_TRUE(Game().Save("bag"));

  MakeWorld();
  Start();
  Item* again = nullptr;
  for (Item* stack : Item::GetAll().Snapshot()) {
    if (stack->object().GetComponent<UniqueID>()->uid == uid) again = stack;
  }
  ASSERT_NE(again, nullptr) << "the bag is gone";
  std::map<std::string, int> reloaded;
  for (const ItemSet& entry : again->items) reloaded[entry.item->id] += entry.quantity;
  // Reading left["wood"] and left["stone"] above added an entry of 0 for a kind that was used up.
  // The reloaded map has no such entry, so the zeros must go before the two are compared.
  std::erase_if(left, [](const auto& entry) { return entry.second == 0; });
  EXPECT_EQ(reloaded, left);

  again->Kill();
  world_->Step(0.1f);
  EXPECT_FALSE(Data().HasInventory(uid)) << "a bag that is gone leaves no record";
}

TEST_F(Gathering, APickUpTakesWhatFitsSavesTheRestAndNeverTakesANegativeAmount) {
  Build();
  Item* stack = Item::Create(wood, glm::vec3(0, 0, 1), 5);
  ASSERT_TRUE(stack && stack->GetInteractable());
  const std::string id = stack->object().GetComponent<UniqueID>()->uid;
  unit->StartAction(&take, stack->GetInteractable(), false);
  ASSERT_EQ(unit->GetCurrentAction(), &take);
  // The stack holds 5 and the bag has room for 2, so 3 remain on the ground and in the save.
  for (int i = 0; i < 12; ++i) world_->Step(0.1f);
  EXPECT_EQ(Carried(), 2) << "as much as the bag holds";
  EXPECT_EQ(stack->quantity, 3);
  EXPECT_EQ(Data().GetItem(id).quantity, 3) << "a reload finds what is left";

  // The bag overfills while the pick-up waits: it takes nothing rather than give to the stack.
  unit->Stop();
  // Adding -1 takes one item out, from 2 to 1, so that the pick-up has room and can start.
  unit->GetInventory()->AddItem(wood, -1);
  unit->StartAction(&take, stack->GetInteractable(), false);
  ASSERT_EQ(unit->GetCurrentAction(), &take);
  // Now the bag holds 1 + 2 = 3 with room for 2. Counted plainly the free space is -1, and moving
  // that amount would raise the stack to 4 and lower the bag to 2.
  unit->GetInventory()->AddItem(wood, 2);
  for (int i = 0; i < 12; ++i) world_->Step(0.1f);
  EXPECT_EQ(stack->quantity, 3);
  EXPECT_EQ(Data().GetItem(id).quantity, 3);
  EXPECT_EQ(Carried(), 3);
}

}  // namespace
}  // namespace Vessaro
