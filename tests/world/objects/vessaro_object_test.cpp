/*
 * Covers what lies in the colony as world objects: item stacks, props and whatever the common
 * factory makes from a definition. Objects are created, sometimes saved and loaded into a fresh
 * world, and then looked up by kind, distance or scene. A changed or emptied object must agree
 * with its saved record, so several tests look at both.
 */
#include "world/objects/vessaro_object.h"

#include "core/definitions/construction_data.h"
#include "core/save/save_data.h"
#include "world/objects/world_scene.h"
#include "world/selection/selectable.h"

namespace Vessaro {
namespace {

using WorldObjects = WorldTest;

TEST_F(WorldObjects, ItemStackKeepsItsKindAndWhatIsLeftOverAReload) {
  Start();
  Item* stack = Item::Create(Good("stone"), glm::vec3(2, 0, 0), 7);
  ASSERT_TRUE(stack);
  // Differs from the 7 it was made with, so the reload shows that the later quantity was saved.
  stack->SetQuantity(4);
  const std::string id = stack->SData().id.value_or("");
  EXPECT_EQ(id, "stone");
  ASSERT_TRUE(Game().Save("stacks"));

  MakeWorld();
  Start();
  ASSERT_EQ(Item::GetAll().Count(), 1u);
  Item* again = Item::GetAll().At(0);
  EXPECT_EQ(again->data, Good("stone")) << "the template names wood";
  EXPECT_EQ(again->quantity, 4);
  // An emptied stack disappears along with its record, which is checked after a step.
  again->SetQuantity(0);
  world_->Step(0.1f);
  EXPECT_EQ(Item::GetAll().Count(), 0u);
  EXPECT_TRUE(Data().items.empty());
}

TEST_F(WorldObjects, FactoryMakesEachKindAndPoolsDrawAMember) {
  Start();
  Engine::SceneObject* stack = VessaroObject::Create(Good("wood"), glm::vec3(0));
  ASSERT_TRUE(stack && stack->GetComponent<Item>());
  EXPECT_EQ(stack->GetComponent<Item>()->quantity, 1);
  Engine::SceneObject* hut = VessaroObject::Create(Kind("hut"), glm::vec3(5, 0, 0));
  ASSERT_TRUE(hut && hut->GetComponent<Construction>());
  EXPECT_TRUE(hut->GetComponent<Construction>()->IsCompleted());

  // Each pool has a single member, so the draw is certain: outer leads to inner, and inner to the
  // shed.
  CraftGroupData inner, outer, empty;
  inner.values = {Kind("shed")};
  outer.values = {&inner};
  Engine::SceneObject* shed = VessaroObject::Create(&outer, glm::vec3(9, 0, 0));
  ASSERT_TRUE(shed);
  EXPECT_EQ(shed->GetComponent<Construction>()->data, Kind("shed"));
  // A pool with nothing in it yields null rather than an object.
  EXPECT_EQ(VessaroObject::Create(&empty, glm::vec3(0)), nullptr);
  // The shed is exactly 9 away and the radius is exclusive, so it counts at 9.01 but not at 9.
  EXPECT_EQ(VessaroObject::CountObjectsInRadius(Kind("shed"), glm::vec3(0), 9), 0);
  EXPECT_EQ(VessaroObject::CountObjectsInRadius(Kind("shed"), glm::vec3(0), 9.01f), 1);
}

TEST_F(WorldObjects, PropsComeBackOnlyInTheirOwnScene) {
  Start();
  SpawnData* rock = SpawnData::Get("rock");
  ASSERT_TRUE(rock);
  Spawnable::Create(rock, glm::vec3(1, 0, 1));
  ASSERT_TRUE(Game().Save("props"));
  MakeWorld();
  Start("Damascus");
  // In another scene the rock is not built, but its record has to stay or the rock would be lost
  // for its own scene.
  EXPECT_EQ(VessaroObject::GetAll().Count(), 0u);
  EXPECT_EQ(Data().spawned_objects.size(), 1u);
  MakeWorld();
  Start("Bagdad");
  EXPECT_EQ(VessaroObject::GetAll().Count(), 1u);
}

TEST_F(WorldObjects, NearestIgnoresTheBoundaryAndKeepsTheFirstOnTies) {
  Start();
  Item* a = Item::Create(Good("wood"), glm::vec3(3, 0, 0), 1);
  Item::Create(Good("wood"), glm::vec3(-3, 0, 0), 1);
  Item::Create(Good("wood"), glm::vec3(10, 0, 0), 1);
  // Two stacks are 3 away and the first one made wins; the third, exactly at 10, is out of range.
  EXPECT_EQ(VessaroObject::GetNearest(glm::vec3(0), 10), a);
  EXPECT_EQ(Item::GetNearest(glm::vec3(0), 3), nullptr);
  EXPECT_EQ(Item::GetNearest(glm::vec3(10.5f, 0, 0), 0.5f), nullptr);
}

// A soldier's item names the figure it fights as: dropping it from the stock lays nothing in the
// colony, neither a stack nor the figure, and the stock keeps it.
TEST_F(WorldObjects, AnItemWhoseTemplateIsNoStackIsKeptRatherThanSetDown) {
  Start();
  ItemData guard;
  guard.id = "guard";
  // This template is a prop and not an item stack, which is what makes Create refuse it.
  guard.template_.path = "props/rock";
  Stock().AddItem(&guard, 2);
  // Counted beforehand, so that a stray object of whatever type would show up as a difference.
  const std::size_t objects = world_->scene().Roots().size();

  EXPECT_EQ(Item::Create(&guard, glm::vec3(1, 0, 0), 1), nullptr);
  Stock().DropItem(&guard, glm::vec3(1, 0, 0), 2);
  world_->Step(0.1f);
  EXPECT_EQ(world_->scene().Roots().size(), objects);
  EXPECT_EQ(VessaroObject::GetAll().Count(), 0u);
  EXPECT_EQ(Stock().CountItem(&guard), 2);
  EXPECT_TRUE(Data().items.empty());
}

}  // namespace
}  // namespace Vessaro
