/*
 * Checks how colonists are selected, resumed from a save, renamed, killed and picked for work, in
 * worlds the tests fill by hand. The tests enter one scene, make colonists by id and place, and
 * step the world by zero seconds before looking at them. A colonist is known in several places at
 * once, such as the selection, its save record and the manager's assignments, so a test often
 * changes one of them and then asks the others. The manager is looked at from two sides: who
 * already works at a target, and who should be sent to one.
 */
#include "units/colonists/colonist.h"

#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "units/actions/action_basic.h"
#include "units/colonists/colonist_scene.h"
#include "units/works/colonist_manager.h"
#include "units/works/work_basic.h"
#include "world/interaction/interactable.h"
#include "world/objects/world_links.h"
#include "world/workshops/economy_wiring.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

using Colonists = ColonistTest;

TEST_F(Colonists, SelectedColonistsFormTwoFilesFourApartBehindTheClick) {
  Enter("Bagdad");
  std::vector<Colonist*> group;
  group.reserve(4);
  for (int i = 0; i < 4; ++i)
    group.push_back(MakeColonist("c" + std::to_string(i), glm::vec3(0, 0, static_cast<float>(i))));
  world_->Step(0);
  EXPECT_EQ(group[0]->GetFormationPos(glm::vec3(3, 0, 50)), glm::vec3(3, 0, 50))
      << "an unselected colonist goes to the point itself";
  // A selection of one has no files to form, so the point comes back without the sideways offset
  // of 2 that the full group gets below.
  group[0]->OnSelect();
  EXPECT_EQ(group[0]->GetFormationPos(glm::vec3(3, 0, 50)), glm::vec3(3, 0, 50)) << "alone";
  for (int i = 1; i < 4; ++i) group[i]->OnSelect();
  group[1]->OnSelect();  // selecting twice keeps one place
  ASSERT_EQ(Colonist::GetSelectionCount(), 4);
  // The group stands around (0, 0, 1.5) and walks along +z.
  const glm::vec3 click(0, 0, 51.5f);
  // Two files 4 apart stand at x = 2 and x = -2 around the click, filled in the order of selection
  // with the +x side first. The second pair stands 4 farther back against the walk, so its z is
  // 51.5 - 4 = 47.5.
  const glm::vec3 expected[] = {{2, 0, 51.5f}, {-2, 0, 51.5f}, {2, 0, 47.5f}, {-2, 0, 47.5f}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at = group[i]->GetFormationPos(click);
    EXPECT_NEAR(at.x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(at.z, expected[i].z, 1e-4f) << i;
  }
  // The places close up: once the first colonist is gone, the one that held index 1 holds index 0,
  // so no slot at the front stays empty.
  group[0]->object().DestroyImmediate();
  EXPECT_EQ(Colonist::GetSelectionCount(), 3) << "a destroyed colonist leaves the selection";
  EXPECT_EQ(group[1]->GetSelectionIndex(), 0);
}

TEST_F(Colonists, AnEmptySavedTargetIsNoTargetAndAnUnknownWorkResumesNothing) {
  Enter("Bagdad");
  Colonist* colonist = MakeColonist("a", glm::vec3(0));
  // An object without an id, which an empty id must never find.
  Engine::SceneObject* post = world_->scene().CreateObject("post");
  post->AddComponent<Interactable>();
  post->transform().SetPosition(glm::vec3(30, 0, 0));
  world_->Step(0);
  SaveColonistData record;
  record.scene = "Bagdad";
  record.work = "no_such_work";
  colonist->ResumeActions(record);
  EXPECT_FALSE(colonist->IsWorking());
  // With the work emptied, the same record now tests the other half: an action nobody knows and a
  // target id that is empty. The saved point is the colonist's own place, so no walk is left over
  // that could keep it from being idle.
  record.work = std::string();
  record.action = "no_such_action";
  record.target = std::string();
  record.tpos = Vector3Data(glm::vec3(0));
  colonist->ResumeActions(record);
  EXPECT_EQ(colonist->GetActionTarget(), nullptr);
  EXPECT_TRUE(colonist->IsIdle());
}

TEST_F(Colonists, RenameAndNamesFollowTheLanguage) {
  Enter("Bagdad");
  Colonist* colonist = MakeColonist("a", glm::vec3(0));
  world_->Step(0);
  // Placed by hand without a skin, a colonist of a new game has no names to draw, but its scene.
  colonist->AfterNew();
  EXPECT_EQ(colonist->SData().scene.value_or(""), SceneNav::GetCurrentScene());
  EXPECT_TRUE(colonist->GetName().empty());
  // This is a reference to the live record, not a copy: the names written through it are what
  // GetName returns just below.
  SaveColonistData& record = colonist->SData();
  record.nameEn = "Yusuf";
  record.nameZh = "优素福";
  EXPECT_EQ(colonist->GetName(), "Yusuf");
  // Only the name of the language in use is replaced. The Chinese name has to survive, or a rename
  // in one language would lose the name shown in the other.
  colonist->Rename("Ya'qub");
  EXPECT_EQ(Data().GetColonist("a").nameEn.value_or(""), "Ya'qub");
  EXPECT_EQ(Data().GetColonist("a").nameZh.value_or(""), "优素福");
  const auto names = ColonyQueries::Get().living_colonist_names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].second, "Ya'qub");
}

TEST_F(Colonists, KillRemovesTheRecordAndTheColonist) {
  Enter("Bagdad");
  Colonist* colonist = MakeColonist("a", glm::vec3(0));
  world_->Step(0);
  colonist->SData().nameEn = "Yusuf";
  ASSERT_TRUE(Data().HasColonist("a"));
  // The record goes at once, before the world steps, while the object is still there to answer
  // IsDead. A save made right after the death therefore holds no such colonist.
  colonist->Kill();
  EXPECT_FALSE(Data().HasColonist("a"));
  EXPECT_TRUE(colonist->IsDead());
  // Ten steps of half a second give the body 5 seconds to be cleared away; the population is
  // counted only after that.
  for (int i = 0; i < 10; ++i) world_->Step(0.5f);
  EXPECT_EQ(Colonist::CountPopulation(), 0);
}

TEST_F(Colonists, ADestroyedWorkerLeavesTheWorkBookAndItsPlace) {
  Enter("Bagdad");
  auto* manager = world_->scene().CreateObject("Colonists")->AddComponent<ColonistManager>();
  Engine::SceneObject* site = world_->scene().CreateObject("site");
  Interactable* target = site->AddComponent<Interactable>();
  Colonist* worker = MakeColonist("a", glm::vec3(0));
  Colonist* other = MakeColonist("b", glm::vec3(1, 0, 0));
  world_->Step(0);
  manager->AssignColonist(worker, target);
  // Both work at one target, so the count of 1 after the destruction shows that the lost worker
  // alone was struck off, not the whole entry of the target.
  manager->AssignColonist(other, target);
  ASSERT_EQ(manager->CountWorkingOn(target), 2);
  worker->object().DestroyImmediate();
  EXPECT_EQ(manager->CountWorkingOn(target), 1);
  EXPECT_EQ(manager->GetWorkingOn(target), std::vector<Colonist*>{other});
  EXPECT_FALSE(manager->IsAssigned(worker));
}

// A workplace's quota counts, and names, the colonists the manager has working on it: one
// worker fills a quota of one, a second one is too many.
TEST_F(Colonists, AWorkplaceQuotaCountsTheColonistsWorkingThere) {
  WireEconomy();
  Enter("Bagdad");
  auto* manager = world_->scene().CreateObject("Colonists")->AddComponent<ColonistManager>();
  Engine::SceneObject* farm = world_->scene().CreateObject("farm");
  Interactable* target = farm->AddComponent<Interactable>();
  Workable* quota = farm->AddComponent<Workable>();
  Colonist* worker = MakeColonist("a", glm::vec3(0));
  Colonist* other = MakeColonist("b", glm::vec3(1, 0, 0));
  world_->Step(0);
  quota->SetWorkerAmount(1);
  EXPECT_TRUE(quota->CanBeAssigned());

  // Only the manager is told of the assignment, and the world does not step in between: the quota
  // has to take its count from the manager at the moment it is asked.
  manager->AssignColonist(worker, target);
  EXPECT_EQ(quota->CountAssignedWorkers(), 1);
  EXPECT_EQ(quota->GetAssignedWorkers(), std::vector<Engine::SceneObject*>{&worker->object()});
  EXPECT_FALSE(quota->CanBeAssigned()) << "the quota of one is full";
  EXPECT_FALSE(quota->IsOverAssigned());

  // The manager does not enforce the quota. It accepts the second worker, and the workplace then
  // reports two against a quota of one; a caller who cares has to ask CanBeAssigned first.
  manager->AssignColonist(other, target);
  EXPECT_TRUE(quota->IsOverAssigned());
  manager->UnassignColonist(worker);
  manager->UnassignColonist(other);
  EXPECT_TRUE(quota->GetAssignedWorkers().empty());
  EXPECT_TRUE(quota->CanBeAssigned());
}

TEST_F(Colonists, AnAuthorPlacedColonistThatGrewGivesWayToItsRecreation) {
  Enter("Bagdad");
  // The mark must be in the record before the colonist is made, since that is where the colonist
  // finds out that it is to give way. The unmarked "placed" shows that the others stay.
  SaveData::Get()->GetColonist("grown").spawned = true;
  MakeColonist("grown", glm::vec3(0));
  MakeColonist("placed", glm::vec3(2, 0, 0));
  world_->Step(0);
  world_->Step(0.1f);
  ASSERT_EQ(Colonist::CountPopulation(), 1) << "the record marked spawned is re-created instead";
  EXPECT_EQ(Colonist::GetAll().At(0)->UID(), "placed");
}

/// A deed that can always be done, to keep a colonist busy.
class Chore : public ActionBasic {
 public:
  bool CanDoAction(Character&, Interactable*) override { return true; }
};

TEST_F(Colonists, TheNearestFitColonistTakesAWorkAndAnIdleChoiceGivesWayOnlyToANearerIdleOne) {
  // What a colonist is doing when the search begins: nothing, a chore it took by itself, a chore
  // it was ordered to do, or a work whose priority equals or is below that of the work on offer.
  enum class State { Idle, Auto, Manual, HoldsEqual, HoldsLower };
  struct Worker {
    const char* name;
    float x;
    State state;
  };
  struct Case {
    const char* what;
    std::vector<Worker> workers;
    const char* chosen;
  };
  // Colonists are weighed in the order they are listed, and each is compared with the choice so
  // far. With a busy one at 5 and an idle one at 10, the busy one wins if it comes first, as 10 is
  // not nearer; listed second it loses, as a busy one cannot displace an idle choice. Reordering a
  // row can therefore change its answer.
  const std::vector<Case> cases = {
      {"the nearest idle one", {{"a", 10, State::Idle}, {"b", 5, State::Idle}}, "b"},
      {"a busy one listed first keeps its place before a farther idle one",
       {{"a", 5, State::Auto}, {"b", 10, State::Idle}},
       "a"},
      {"an idle choice is not displaced by a nearer busy one",
       {{"b", 10, State::Idle}, {"a", 5, State::Auto}},
       "b"},
      {"a busy choice gives way to any nearer one",
       {{"a", 20, State::Auto}, {"b", 5, State::Auto}},
       "b"},
      {"a manual order is never interrupted",
       {{"a", 1, State::Manual}, {"b", 50, State::Idle}},
       "b"},
      {"exactly at the range is too far", {{"a", 100, State::Idle}}, "none"},
      {"a work of the same priority is kept",
       {{"a", 1, State::HoldsEqual}, {"b", 30, State::Idle}},
       "b"},
      {"a work of lower priority is given up", {{"a", 1, State::HoldsLower}}, "a"},
      {"ties keep the earlier", {{"a", -7, State::Idle}, {"b", 7, State::Idle}}, "a"},
      {"nobody", {}, "none"},
  };
  Enter("Bagdad");
  auto* manager = world_->scene().CreateObject("Colonists")->AddComponent<ColonistManager>();
  Interactable* target = world_->scene().CreateObject("site")->AddComponent<Interactable>();
  Interactable* elsewhere = world_->scene().CreateObject("well")->AddComponent<Interactable>();
  // The work on offer has priority 1. A holder of another 1 is left alone, and a holder of 0 may
  // be called away. These objects and the chore live outside the loop because the colonists are
  // handed pointers to them.
  WorkBasic work;
  work.priority = 1;
  WorkBasic equal;
  equal.priority = 1;
  WorkBasic lower;
  lower.priority = 0;
  Chore chore;
  for (const Case& test : cases) {
    std::vector<Colonist*> made;
    for (const Worker& worker : test.workers) {
      Colonist* colonist = MakeColonist(worker.name, glm::vec3(worker.x, 0, 0));
      made.push_back(colonist);
      world_->Step(0);
      Character* character = colonist->GetCharacter();
      switch (worker.state) {
        case State::Idle: break;
        // The last argument tells a chore taken automatically (true) from a manual order (false);
        // the search may interrupt only the first.
        case State::Auto: character->StartAction(&chore, elsewhere, true); break;
        case State::Manual: character->StartAction(&chore, elsewhere, false); break;
        case State::HoldsEqual: colonist->StartWork(&equal, elsewhere); break;
        case State::HoldsLower: colonist->StartWork(&lower, elsewhere); break;
      }
    }
    auto name = [](const Colonist* colonist) -> std::string {
      return colonist ? colonist->UID() : "none";
    };
    EXPECT_EQ(name(manager->FindBestColonist(&work, target)), test.chosen) << test.what;
    {
      // The pass lasts until the end of this block. Whatever the search does differently
      // meanwhile, it has to name the same colonist as the plain search above.
      const ColonistManager::SearchPass pass;
      EXPECT_EQ(name(manager->FindBestColonist(&work, target)), test.chosen)
          << test.what << ", during a pass";
    }
    // The rows reuse the ids "a" and "b", and a colonist left over from one row would be a
    // candidate in the next.
    for (Colonist* colonist : made) colonist->object().DestroyImmediate();
  }
}

}  // namespace
}  // namespace Vessaro
