/*
 * Exercises soldiers in a running colony scene: where a selected group is to stand, how the army
 * stock follows a soldier's life, and when a placed soldier yields to the save. The tests start
 * the scene, create soldiers, let time run and then compare the soldiers, the stock and the saved
 * records. Ids are kept as strings where a soldier is replaced or dies, because the record
 * outlasts the pointer or is looked up after it.
 */
#include "units/soldiers/soldier.h"

#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "units/soldiers/soldier_scene.h"

namespace Vessaro {
namespace {

using Soldiers = SoldierTest;

// Height is left out of the comparison: a result that differs in y alone still passes.
void Near(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(Soldiers, SelectedSoldiersStandInSquareRowsFourApartBehindTheClick) {
  Start();
  // The group stands around the origin and is sent along +z; the side axis is -x.
  struct Slot {
    int count, index;
    glm::vec3 at;
  };
  // The column counts fit the square root rounded to the nearest whole: 2 gives 1.41 and one
  // column, 3 gives 1.73 and two, 7 gives 2.65 and three. Slot 6 of 7 is then row 2, column 0, so
  // it stands 8 behind the click at z = 12.
  const Slot slots[] = {
      {2, 0, {0, 0, 20}},  {2, 1, {0, 0, 16}},                        // one column
      {3, 0, {2, 0, 20}},  {3, 1, {-2, 0, 20}}, {3, 2, {2, 0, 16}},   // two columns
      {5, 4, {2, 0, 12}},                                             // two columns, third row
      {7, 6, {0, 0, 12}},                                             // three columns
      {9, 0, {0, 0, 20}},  {9, 1, {4, 0, 20}},  {9, 2, {-4, 0, 20}},  // 0, -4, +4
      {9, 5, {-4, 0, 16}}, {9, 8, {-4, 0, 12}},
  };
  for (const Slot& slot : slots) {
    std::vector<Soldier*> group;
    for (int i = 0; i < slot.count; ++i) {
      // Spreads the group evenly about x = 0, e.g. -1, 0, 1 for three, so its centre is the origin
      // and the click at z = 20 lies straight along +z.
      const float x = static_cast<float>(i) - (slot.count - 1) * 0.5f;
      group.push_back(Soldier::Create(Kind("spearman"), glm::vec3(x, 0, 0), glm::quat()));
    }
    world_->Step(0);
    for (Soldier* soldier : group) soldier->OnSelect();
    const std::string what = std::to_string(slot.count) + "/" + std::to_string(slot.index);
    Near(group[slot.index]->GetFormationPos(glm::vec3(0, 0, 20)), slot.at, what);
    Near(group[slot.index]->GetFormationPos(glm::vec3(0)), glm::vec3(0),
         what + ": clicking the group's own centre sends everyone there");
    // Destroyed at once rather than at the end of a frame: a soldier still selected would be
    // counted into the next group and change its columns.
    for (Soldier* soldier : group) soldier->object().DestroyImmediate();
    ASSERT_EQ(Soldier::GetSelectionCount(), 0);
  }
}

TEST_F(Soldiers, TheArmyStockCountsEverySoldierOnceThroughDeathGrowthAndTeardown) {
  Start();
  Soldier* spearman = Recruit("spearman", glm::vec3(0));
  ASSERT_TRUE(spearman);
  Engine::SceneObject* made =
      WorldLinks::Get().create_soldier(*Kind("horseman"), glm::vec3(5, 0, 0));
  ASSERT_TRUE(made) << "a workshop's soldier";
  // Soldier::Create leaves the stock alone, which is why the watchman count stays 0 while the
  // other two ways of making a soldier each add 1.
  ASSERT_TRUE(Soldier::Create(Good("watchman"), glm::vec3(9, 0, 0), glm::quat()))
      << "the recruiting screen's form, which counts the unit itself";
  EXPECT_EQ(InArmy("spearman"), 1);
  EXPECT_EQ(InArmy("horseman"), 1);
  EXPECT_EQ(InArmy("watchman"), 0);
  world_->Step(0.1f);

  const std::string first = spearman->UID();
  EXPECT_EQ(Data().GetSoldier(first).id.value_or(""), "spearman");
  EXPECT_FALSE(spearman->GetName().empty());
  EXPECT_EQ(spearman->GetAttributes()->GetAttributeValue(AttributeType::Health), 100)
      << "toughness comes from the Health need, not the kind's 250";

  spearman->Kill();
  Run(3);
  EXPECT_EQ(InArmy("spearman"), 0) << "a death takes the unit";
  EXPECT_FALSE(Data().HasSoldier(first)) << "a killed soldier leaves the save";

  Soldier* young = Recruit("recruit", glm::vec3(-5, 0, 0));
  const std::string uid = young->UID();
  world_->Step(0.1f);
  young->Rename("Zayd the Younger");
  // One game hour to grow.
  Run(1.2f / Game().game_speed_per_sec, 1.0f);
  // The run lasted 1.2 game hours, a margin over the hour needed. The grown soldier is looked up
  // by kind from here on, and the old pointer is not used again.
  ASSERT_EQ(Soldier::Get(Kind("recruit")), nullptr);
  Soldier* grown = Soldier::Get(Kind("spearman"));
  ASSERT_TRUE(grown);
  // Growing changes the kind but keeps the identity: the id and the given name carry over.
  EXPECT_EQ(grown->UID(), uid);
  EXPECT_EQ(grown->GetName(), "Zayd the Younger");
  EXPECT_EQ(Data().GetSoldier(uid).skin.value_or(""), "plain");
  EXPECT_EQ(InArmy("recruit"), 0);
  EXPECT_EQ(InArmy("spearman"), 1) << "growth swaps the unit";

  Enter("Damascus");
  EXPECT_EQ(InArmy("spearman"), 1) << "a scene's teardown sends nobody away";
  EXPECT_EQ(InArmy("horseman"), 1);
}

}  // namespace
}  // namespace Vessaro

namespace Vessaro {
namespace {

TEST_F(Soldiers, APlacedSoldierThatGrewOrFellGivesWayWithoutTouchingTheArmyStock) {
  // Set before the scene starts. The 3 must still be there at the end, although two placed
  // spearmen vanish.
  army_items = {{Good("spearman"), 3}};
  Start();
  // Fills in kind, skin and id before activating the object, so they are in place when the soldier
  // goes live. The handle turns false once the soldier is destroyed, where a raw pointer would
  // dangle.
  auto place = [&](const char* id) {
    Engine::SceneObject* placed =
        content_->Instantiate("units/soldier", world_->scene(), glm::vec3(0), glm::quat());
    placed->GetComponent<Soldier>()->data = Kind("spearman");
    placed->GetComponent<Soldier>()->skin = SoldierSkinData::Get("plain");
    placed->GetComponent<UniqueID>()->uid = id;
    placed->SetActive(true);
    return Engine::Handle<Soldier>(placed->GetComponent<Soldier>());
  };
  Data().GetSoldier("grown").spawned = true;  // re-created from its record as another kind
  Data().RemoveObject("fallen");
  Engine::Handle<Soldier> grown = place("grown");
  Engine::Handle<Soldier> fallen = place("fallen");
  Engine::Handle<Soldier> standing = place("standing");
  Run(1);
  EXPECT_FALSE(grown);
  EXPECT_FALSE(fallen);
  ASSERT_TRUE(standing);
  EXPECT_EQ(InArmy("spearman"), 3);
  standing->AfterNew();
  EXPECT_FALSE(standing->GetName().empty()) << "a placed soldier gets a name in a new game";
  const std::string name = standing->GetName();
  // A second call must not draw another name.
  standing->AfterNew();
  EXPECT_EQ(standing->GetName(), name) << "and keeps it";
}

}  // namespace
}  // namespace Vessaro
