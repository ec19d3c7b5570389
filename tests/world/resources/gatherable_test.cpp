/*
 * Checks resource nodes: how their value is spent, saved and restored, how the nearest usable one
 * is found, and how a GatherBuilding works a node in place of its own stock. Node() places an
 * object with a Workable and a Gatherable or a type derived from it, and a world step then lets it
 * start. Searches go through static functions over a list shared by all nodes, so the tests
 * compare their answers with hand-placed cases or with a plain walk over that list. Workers and
 * tools are simulated by hooks in EconomyLinks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "units/works/colonist_manager.h"
#include "world/resources/gatherable.h"
#include "world/workshops/economy_fixture.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

class Nodes : public EconomyTest {
 protected:
  template <typename T = Gatherable>
  T& Node(const std::string& uid, glm::vec3 position, int value = 1000) {
    // Authored values are in before the node is created, as a template's are.
    Engine::SceneObject& object = Place(uid, position);
    // Switched off before any component is added, so that nothing wakes with default values; the
    // order down to SetActive(true) matters.
    object.SetActive(false);
    object.AddComponent<Workable>();
    T* node = object.AddComponent<T>();
    node->value = value;
    node->item = wood;
    object.SetActive(true);
    return *node;
  }
  void SetUp() override {
    EconomyTest::SetUp();
    wood = &Define<ItemData>("wood");
  }
  ItemData* wood = nullptr;
};

TEST_F(Nodes, OverHarvestedNodeDiesAtOnceButLingersForItsDelay) {
  Gatherable& tree = Node("tree", glm::vec3(0), 3);
  world_->Step(0);
  tree.AddValue(-5);
  EXPECT_EQ(tree.GetValue(), -2);
  // The node stops being alive as soon as its value runs out, and searches skip it from then on,
  // though it stays in the list until its delay has passed.
  EXPECT_FALSE(tree.IsAlive());
  EXPECT_EQ(tree.GetMaxValue(), 3);
  EXPECT_EQ(Gatherable::GetNearest(glm::vec3(0), 10, nullptr), nullptr);
  world_->Step(0.3f);
  EXPECT_EQ(Gatherable::resource_list.Count(), 1u);
  world_->Step(0.3f);
  world_->Step(0);
  // Still listed after 0.3, gone after 0.6 and one empty step.
  EXPECT_EQ(Gatherable::resource_list.Count(), 0u);
}

TEST_F(Nodes, SavedValueComesBackAgainstTheAuthoredMaximum) {
  Gatherable& rock = Node("rock", glm::vec3(0));
  world_->Step(0);
  rock.AddValue(-800);
  // A second node under the same uid stands for a reload: the saved 200 replaces its value, while
  // its maximum is still the 1000 it was authored with.
  Gatherable& again = Node("rock", glm::vec3(0));
  world_->Step(0);
  EXPECT_EQ(again.GetValue(), 200);
  EXPECT_EQ(again.GetMaxValue(), 1000);
}

TEST_F(Nodes, TheWorkPassFindsTheSameOpenNodeAsTheWalkOverAll) {
  // Each node takes one worker; the booked ones are full. Ties go to the earlier node.
  Gatherable& near = Node("near", glm::vec3(2, 0, 0));
  // At distance 3 this would be second choice, but its value of 0 keeps it from being found at
  // all.
  Gatherable& spent = Node("spent", glm::vec3(0, 0, 3), 0);
  Gatherable& east = Node("east", glm::vec3(5, 0, 0));
  Gatherable& west = Node("west", glm::vec3(-5, 0, 0));
  Gatherable& far = Node("far", glm::vec3(40, 0, 0));
  for (Gatherable* node : {&near, &spent, &east, &west, &far}) node->workable->SetWorkerAmount(1);
  std::vector<const Engine::SceneObject*> booked;
  EconomyLinks::Get().count_working_on = [&](const Engine::SceneObject& object) {
    // A node has as many workers as the times it occurs in the booked list, so one entry fills it.
    return static_cast<int>(std::count(booked.begin(), booked.end(), &object));
  };
  world_->Step(0);
  struct Case {
    std::vector<const Gatherable*> booked;
    const Gatherable* found;
  };
  const Case cases[] = {
      {{}, &near},
      {{&near}, &east},
      {{&near, &east}, &west},
      {{&near, &east, &west}, &far},
      {{&near, &east, &west, &far}, nullptr},
  };
  for (const Case& c : cases) {
    booked.clear();
    for (const Gatherable* node : c.booked) booked.push_back(&node->object());
    EXPECT_EQ(Gatherable::GetNearestUnassigned(glm::vec3(0), 50), c.found);
    // Lives until the end of the loop body, so the search before it runs outside a pass and the
    // one after it inside.
    const ColonistManager::SearchPass pass;
    EXPECT_EQ(Gatherable::GetNearestUnassigned(glm::vec3(0), 50), c.found) << "during a pass";
  }
}

// The walk that the kept places stand in for: every node in list order, a later one winning
// only when strictly nearer.
Gatherable* WalkForNearest(const ItemData* item, const glm::vec3& pos, float range,
                           const Gatherable* ignore) {
  Gatherable* nearest = nullptr;
  for (Gatherable* node : Gatherable::resource_list.All()) {
    const float distance = glm::distance(pos, node->object().transform().position());
    // The limit is strict and shrinks to the best distance so far, so a node exactly at the range
    // is not found and a range of 0 finds nothing.
    if (!(distance < range) || node == ignore || !node->IsAlive() || node->item != item) continue;
    range = distance;
    nearest = node;
  }
  return nearest;
}

TEST_F(Nodes, KeptPlacesChooseAsTheWalkWhileNodesAppearDepleteMoveAndGo) {
  ItemData& stone = Define<ItemData>("stone");
  // A fixed seed repeats the same run, so a failing round can be reached again.
  std::mt19937 random(2024);
  // Whole-metre spots on a small field, so that many searches meet ties.
  auto spot = [&] {
    std::uniform_int_distribution<int> metre(-12, 12);
    return glm::vec3(metre(random), 0, metre(random));
  };
  Engine::SceneObject& cart = Place("cart");
  std::vector<Gatherable*> nodes;
  int made = 0;
  auto add = [&] {
    Gatherable& node = Node("node" + std::to_string(made++), spot());
    // The counter went up while the name was built, so the third node made is the first of stone
    // and the fourth the first on the cart.
    if (made % 3 == 0) node.item = &stone;
    // Some ride on the cart, and move when it does.
    if (made % 4 == 0) node.object().SetParent(&cart);
    nodes.push_back(&node);
  };
  for (int i = 0; i < 40; ++i) add();
  world_->Step(0);

  std::uniform_int_distribution<int> event(0, 5);
  for (int round = 0; round < 300; ++round) {
    Gatherable* some = nodes[random() % nodes.size()];
    switch (event(random)) {
      case 0: add(); break;
      case 1: some->AddValue(-some->GetValue()); break;
      case 2: some->object().transform().SetPosition(spot()); break;
      case 3: cart.transform().SetPosition(spot()); break;
      case 4:
        // Taken out of the vector before it is destroyed, since later rounds pick from the vector
        // and would follow a dead pointer.
        std::erase(nodes, some);
        some->object().DestroyImmediate();
        break;
      default: some->object().SetActive(!some->object().activeSelf());
    }
    // The picks below and in the next round take a remainder by the size, which must not be zero.
    if (nodes.empty()) add();
    // Lets the changes take effect without time passing, so a depleted node does not come nearer
    // to the end of its delay and the pointers kept here stay usable.
    world_->Step(0);
    for (int search = 0; search < 8; ++search) {
      const glm::vec3 from = spot();
      // Whole numbers from 0 to 15 against whole-metre spots, so that distances exactly at the
      // limit come up as well.
      const float range = static_cast<float>(random() % 16);
      const ItemData* item = search % 2 == 0 ? wood : &stone;
      const Gatherable* ignore = nodes[random() % nodes.size()];
      ASSERT_EQ(Gatherable::GetNearest(item, from, range, ignore),
                WalkForNearest(item, from, range, ignore))
          << "round " << round << ", from " << from.x << ", " << from.z << ", range " << range;
    }
  }
}

TEST_F(Nodes, ToolRuleRefusesTheCharacterButNotTheAssignment) {
  GroupData axes;
  Gatherable& tree = Node("tree", glm::vec3(3, 0, 0));
  tree.tool_required = true;
  tree.harvest_tool = &axes;
  tree.workable->SetWorkerAmount(1);
  bool has_axe = false;
  EconomyLinks::Get().has_equip = [&](const Engine::SceneObject&, const GroupData*) {
    return has_axe;
  };
  Engine::SceneObject& woodcutter = *world_->scene().CreateObject("woodcutter");
  world_->Step(0);
  EXPECT_FALSE(tree.CanHarvest(woodcutter));
  // The search for work takes no character, so a missing tool cannot rule the tree out there; the
  // check is made when a particular character wants to harvest.
  EXPECT_EQ(Gatherable::GetNearestUnassigned(glm::vec3(0), 10), &tree);
  has_axe = true;
  EXPECT_TRUE(tree.CanHarvest(woodcutter));
  EXPECT_EQ(
      Gatherable::GetNearest(static_cast<const GroupData*>(nullptr), glm::vec3(0), 10, nullptr),
      nullptr);
}

TEST_F(Nodes, MineSpendsItsNodeAndTwoMinesNeverWorkEachOther) {
  Gatherable& vein = Node("vein", glm::vec3(0), 100);
  GatherBuilding& mine = Node<GatherBuilding>("mine", glm::vec3(0.5f, 0, 0));
  // It stands 0.5 from the first mine but about 0.71 from the vein, so it would choose the mine if
  // mines counted as targets.
  GatherBuilding& second = Node<GatherBuilding>("mine2", glm::vec3(0.5f, 0, 0.5f));
  GatherBuilding& lonely = Node<GatherBuilding>("far", glm::vec3(50, 0, 0));
  std::vector<std::pair<const Engine::SceneObject*, bool>> selection;
  EconomyLinks::Get().set_selection_active = [&](Engine::SceneObject& object, bool active) {
    selection.emplace_back(&object, active);
  };
  world_->Step(0);
  EXPECT_EQ(mine.GetTarget(), &vein);
  EXPECT_EQ(second.GetTarget(), &vein);
  EXPECT_EQ(lonely.GetTarget(), nullptr);
  // The 1000 that Node() gave it does not count: a mine's value is that of its target, and without
  // one it is 0.
  EXPECT_EQ(lonely.GetValue(), 0);
  EXPECT_FALSE(lonely.CanHarvest());

  mine.AddValue(-30);
  EXPECT_EQ(vein.GetValue(), 70);
  EXPECT_EQ(mine.GetValue(), 70);
  EXPECT_EQ(mine.GetMaxValue(), 100);
  // The spending is booked on the vein, so the mine saves no value of its own.
  EXPECT_FALSE(mine.uid->HasInt(Gatherable::kValueKey));

  mine.object().DestroyImmediate();
  ASSERT_FALSE(selection.empty());
  // Once its mine is gone, the vein can be selected again.
  EXPECT_EQ(selection.back(), std::make_pair<const Engine::SceneObject*>(&vein.object(), true));
}

}  // namespace
}  // namespace Vessaro
