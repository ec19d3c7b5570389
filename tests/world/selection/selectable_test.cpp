/*
 * Checks the selection of objects in the world, lookups by distance, group and id, removal, the
 * standing places around an Interactable, and the snapping of a Buildable to its grid. The
 * selection is shared by all Selectables and survives between calls, so counts and indices depend
 * on the order in which a test selects. Objects come into play through world steps, while hooks in
 * WorldLinks stand in for the characters that hold places.
 */
#include "world/selection/selectable.h"

#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "world/interaction/interactable.h"
#include "world/objects/world_scene.h"
#include "world/placement/buildable.h"

namespace Vessaro {
namespace {

using Selection = WorldTest;

Selectable* Place(Engine::World& world, const char* name, glm::vec3 pos, int priority = 0,
                  float size = 5) {
  Engine::SceneObject* object = world.scene().CreateObject(name);
  object->transform().SetPosition(pos);
  auto* selectable = object->AddComponent<Selectable>();
  selectable->select_priority = priority;
  selectable->selection_size = size;
  return selectable;
}

TEST_F(Selection, BoxKeepsOnlyTheHighestPriorityAndAddsToTheSelection) {
  Start();
  Selectable* captain = Place(*world_, "Captain", {2, 0, 2}, 5);
  Selectable* a = Place(*world_, "A", {3, 0, 3});
  Place(*world_, "B", {1, 0, 1});
  Selectable* outside = Place(*world_, "Outside", {20, 0, 20});
  int any = 0;
  Selectable::onSelectAny.Subscribe(captain, [&] { ++any; });
  // The box spans 0 to 5 in x and z and holds three objects. The Captain's priority of 5 beats the
  // default 0 of the others, so it alone is selected.
  Selectable::SelectAll({0, 0, 0}, {0, 0, 5}, {5, 0, 0});
  EXPECT_TRUE(captain->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  outside->Select();
  outside->Select();
  // One for the Captain and one for Outside; selecting an object that is already selected is not
  // told again.
  EXPECT_EQ(any, 2);
  EXPECT_EQ(outside->GetSelectionIndex(), 1);
  // A box that catches nothing leaves the selection as it was.
  Selectable::SelectAll({50, 0, 50}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(Selectable::GetSelectionCount(), 2);
}

TEST_F(Selection, AnObjectGoneBeforeItStartedLeavesNoSelectionBehind) {
  Start();
  Engine::SceneObject* waiting = world_->scene().CreateObject("Waiting");
  // Inactive from the start, so the Selectable is selected and destroyed without ever having
  // started. Clean-up must not depend on the start, or a dead entry would stay and the next object
  // would get index 1.
  waiting->SetActive(false);
  waiting->AddComponent<Selectable>()->Select();
  waiting->Destroy();
  world_->Step(0.1f);
  EXPECT_EQ(Selectable::GetSelectionCount(), 0);
  EXPECT_TRUE(Selectable::GetAllSelected().empty());
  Selectable* next = Place(*world_, "Next", {1, 0, 0});
  next->Select();
  EXPECT_EQ(next->GetSelectionIndex(), 0) << "the one selected object";
}

TEST_F(Selection, NearestLookupsSkipInactiveObjectsAndHonourTheSize) {
  Start();
  Selectable* hidden = Place(*world_, "Hidden", {1, 0, 0});
  hidden->selection_active = false;
  Selectable* near = Place(*world_, "Near", {4, 0, 0}, 0, 1);
  Place(*world_, "Large", {6, 0, 0}, 0, 50);
  EXPECT_EQ(Selectable::GetNearest(glm::vec3(0), 10), near);
  // The range is strict: Near lies exactly 4 away.
  EXPECT_EQ(Selectable::GetNearest(glm::vec3(0), 4), nullptr);
  // The nearest object is chosen first and measured against its own size afterwards: Near is 4
  // away with a size of 1, and the search does not go on to Large.
  EXPECT_EQ(Selectable::GetNearestBySize(glm::vec3(0), 999), nullptr)
      << "the nearest is too small to reach, though a larger one would";
  // Asking for five of three gives three, so there are no repeats, and Hidden is among them.
  EXPECT_EQ(Selectable::GetRandom(nullptr, 5).size(), 3u);
  EXPECT_EQ(Selectable::GetAllGroup(GroupData::GetGroupData("material")).size(), 0u);
  EXPECT_EQ(Selectable::GetRandom(GroupData::GetGroupData("material")), nullptr);
}

TEST_F(Selection, RemovalIsRecordedAtOnceAndAPlacedTwinStaysGone) {
  Start();
  Engine::SceneObject* placed = world_->scene().CreateObject("Rock");
  placed->AddComponent<UniqueID>()->uid = "rock_1";
  Selectable* rock = placed->AddComponent<Selectable>();
  world_->Step(0);
  rock->Remove(2);
  EXPECT_TRUE(Data().IsObjectRemoved("rock_1"));
  world_->Step(1);
  // Removal is on record at once, but the object itself stays for the 2 given: still there after
  // 1, gone after 2.1.
  EXPECT_EQ(Selectable::Get("rock_1"), rock);
  world_->Step(1.1f);
  EXPECT_EQ(Selectable::Get("rock_1"), nullptr);

  Engine::SceneObject* twin = world_->scene().CreateObject("Twin");
  // The same uid as the removed rock, as when a scene is loaded again; the record makes the
  // newcomer go too.
  twin->AddComponent<UniqueID>()->uid = "rock_1";
  twin->AddComponent<Selectable>();
  world_->Step(0.1f);
  world_->Step(0.1f);
  EXPECT_EQ(Selectable::Get("rock_1"), nullptr);
}

TEST_F(Selection, SlotsLieOnTheirCircleAndACharacterKeepsItsOwn) {
  Start();
  Engine::SceneObject* well = world_->scene().CreateObject("Well");
  auto* target = well->AddComponent<Interactable>();
  // Eight places lie on a circle of radius 5, 45 degrees apart: place 2 is at 90 degrees, so z =
  // 5, and place 4 at 180, so x = -5.
  EXPECT_NEAR(target->GetInteractPosition(512, 2).z, 5, 1e-4f) << "no ground: on the circle";
  EXPECT_NEAR(target->GetInteractPosition(512, 4).x, -5, 1e-4f);
  EXPECT_TRUE(target->IsInRange({5, 0, 0}));
  // Exactly 5 away is in range for the Interactable but not for a plain Selectable given a range
  // of 5.
  EXPECT_FALSE(Place(*world_, "Here", {0, 0, 0})->IsInRange({5, 0, 0}, 5));

  Engine::SceneObject* walker = world_->scene().CreateObject("Walker");
  walker->transform().SetPosition({0, 0, 6});
  WorldLinks::Get().taken_slots = [&](const Interactable&, const Engine::SceneObject* except) {
    // Place 2 is the walker's own, so it counts as taken unless the walker is the one left out.
    // Standing at z = 6 the walker is nearest to it and keeps it.
    return except == walker ? std::vector<int>{1} : std::vector<int>{1, 2};
  };
  EXPECT_EQ(target->GetInteractPositionIndex(*walker, 512), 2);
  WorldLinks::Get().count_targeting = [](const Interactable&) { return 8; };
  EXPECT_TRUE(target->IsInteractFull());
}

TEST_F(Selection, GridGhostRoundsHalvesToEven) {
  Start();
  auto* ghost = world_->scene().CreateObject("Ghost")->AddComponent<Buildable>();
  ghost->grid_size = 2;
  // 3 / 2 = 1.5 rounds to 2 and 5 / 2 = 2.5 rounds to 2 as well, so both land on 4. The height is
  // not snapped.
  EXPECT_EQ(ghost->FindGridPosition({3, 1, 5}), glm::vec3(4, 1, 4));
  ghost->grid_size = 0.05f;
  EXPECT_EQ(ghost->FindGridPosition({3.3f, 0, 5}), glm::vec3(3.3f, 0, 5));
  const auto heading = [&](float degrees) {
    const glm::quat turned =
        ghost->FindGridRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
    // A half turn can come out as 180 or -180, so the sign is dropped.
    return std::abs(std::round(glm::degrees(std::atan2(forward.x, forward.z))));
  };
  // Headings snap to quarter turns: 135 / 90 = 1.5 and 225 / 90 = 2.5 both round to 2, which is
  // 180 degrees.
  EXPECT_EQ(heading(135), 180);
  EXPECT_EQ(heading(225), 180);
  EXPECT_EQ(heading(40), 0);
}

}  // namespace
}  // namespace Vessaro
