#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace {

// A small family of components whose casts move the pointer by different amounts: plain
// derivation, a second base in front of the component, a mix-in behind it, and a diamond.
struct Wear {
  virtual ~Wear() = default;
  int wear = 1;
};
struct Ledger {
  virtual ~Ledger() = default;
  double entries[3] = {};
};

class Tool : public Engine::Component {};
class Axe : public Tool {};
class Saw : public Ledger, public Tool {};
class Plough : public Tool, public Wear {};
class Harrow : public Ledger, public Plough {};
class Cart : public Engine::Component, public Wear {};
class Note : public Engine::Component {};
/// Many kinds of one family, more than the lookups keep answers for at a time.
template <int N>
class Numbered : public std::conditional_t<N % 3 == 0, Plough, Tool> {};

/// The answer of a plain walk: the first sibling that casts.
template <typename T>
T* PlainLookup(const Engine::SceneObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Engine::Component* component = object.ComponentAt(i);
    if (auto* found = dynamic_cast<T*>(component)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> PlainLookupAll(const Engine::SceneObject& object) {
  std::vector<T*> found;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* match = dynamic_cast<T*>(object.ComponentAt(i))) found.push_back(match);
  }
  return found;
}

class ComponentLookupTest : public testing::Test {
 protected:
  Engine::World world;
};

TEST_F(ComponentLookupTest, SiblingLookupsAnswerAsTheCastsDo) {
  // Every component kind, alone and in company, so that each asked type meets types it casts
  // from, types it does not, and the same types again on other objects.
  std::vector<Engine::SceneObject*> objects;
  auto* first = world.CreateObject("first");
  first->AddComponent<Note>();
  first->AddComponent<Harrow>();
  first->AddComponent<Axe>();
  objects.push_back(first);
  auto* second = world.CreateObject("second");
  second->AddComponent<Cart>();
  second->AddComponent<Saw>();
  second->AddComponent<Plough>();
  objects.push_back(second);
  auto* third = world.CreateObject("third");
  third->AddComponent<Plough>();
  third->AddComponent<Note>();
  objects.push_back(third);
  objects.push_back(world.CreateObject("empty"));

  // Twice over: the second round answers from what the first one learned.
  for (int round = 0; round < 2; ++round) {
    for (Engine::SceneObject* object : objects) {
      SCOPED_TRACE(object->name() + " round " + std::to_string(round));
      EXPECT_EQ(object->GetComponent<Tool>(), PlainLookup<Tool>(*object));
      EXPECT_EQ(object->GetComponent<Axe>(), PlainLookup<Axe>(*object));
      EXPECT_EQ(object->GetComponent<Saw>(), PlainLookup<Saw>(*object));
      EXPECT_EQ(object->GetComponent<Plough>(), PlainLookup<Plough>(*object));
      EXPECT_EQ(object->GetComponent<Harrow>(), PlainLookup<Harrow>(*object));
      EXPECT_EQ(object->GetComponent<Wear>(), PlainLookup<Wear>(*object));
      EXPECT_EQ(object->GetComponent<Ledger>(), PlainLookup<Ledger>(*object));
      EXPECT_EQ(object->GetComponent<Cart>(), PlainLookup<Cart>(*object));
      EXPECT_EQ(object->GetComponent<const Note>(), PlainLookup<const Note>(*object));
      EXPECT_EQ(object->GetComponents<Wear>(), PlainLookupAll<Wear>(*object));
      EXPECT_EQ(object->GetComponents<Tool>(), PlainLookupAll<Tool>(*object));
    }
  }
  // The moved pointers really are the parts asked for.
  Wear* wear = third->GetComponent<Wear>();
  ASSERT_NE(wear, nullptr);
  EXPECT_EQ(wear->wear, 1);
  EXPECT_EQ(static_cast<Wear*>(third->GetComponent<Plough>()), wear);
}

TEST_F(ComponentLookupTest, AnswersStayRightWhenManyKindsTakeTurns) {
  // One object per kind, each kind also beside a cart: far more kinds than answers are kept.
  std::vector<Engine::SceneObject*> objects;
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (objects.push_back(world.CreateObject("n" + std::to_string(N))), ...);
    int at = 0;
    (objects[at++]->AddComponent<Numbered<N>>(), ...);
  }
  (std::make_integer_sequence<int, 96>());
  for (std::size_t i = 0; i < objects.size(); i += 2) objects[i]->AddComponent<Cart>();
  for (int round = 0; round < 3; ++round) {
    for (Engine::SceneObject* object : objects) {
      ASSERT_EQ(object->GetComponent<Tool>(), PlainLookup<Tool>(*object)) << object->name();
      ASSERT_EQ(object->GetComponent<Wear>(), PlainLookup<Wear>(*object)) << object->name();
      ASSERT_EQ(object->GetComponent<Cart>(), PlainLookup<Cart>(*object)) << object->name();
    }
  }
}

TEST_F(ComponentLookupTest, RemovedComponentsAreNotFoundAndChildrenAreSearched) {
  auto* parent = world.CreateObject("parent");
  auto* leaving = parent->AddComponent<Plough>();
  auto* staying = parent->AddComponent<Harrow>();
  auto* child = world.CreateObject("child", parent);
  auto* below = child->AddComponent<Cart>();
  EXPECT_EQ(parent->GetComponent<Plough>(), leaving);
  parent->RemoveComponent(leaving);
  world.Step(0.016f);
  EXPECT_EQ(parent->GetComponent<Plough>(), staying);
  EXPECT_EQ(parent->GetComponent<Wear>(), static_cast<Wear*>(staying));
  EXPECT_EQ(parent->GetComponents<Wear>(), std::vector<Wear*>{staying});
  EXPECT_EQ(parent->GetComponentInChildren<Cart>(), below);
  EXPECT_EQ(child->GetComponentInParent<Ledger>(), static_cast<Ledger*>(staying));
  EXPECT_EQ(parent->GetComponentsInChildren<Wear>(), (std::vector<Wear*>{staying, below}));
}

}  // namespace
