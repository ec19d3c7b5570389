#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "colony_steps.h"
#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_records.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/media_library.h"
#include "engine/content/database.h"
#include "engine/physics/collision_types.h"
#include "engine/scene/scene.h"
#include "play_driver.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/enemies/enemy.h"
#include "units/movement/unit_ground.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

glm::vec3 Where(const Engine::SceneObject& object) { return object.transform().position(); }

float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

/// Newcomers standing side by side on the open ground south of the square.
std::vector<Colonist*> Newcomers(int count, const glm::vec3& first) {
  std::vector<Colonist*> people;
  for (int i = 0; i < count; ++i) {
    Colonist* colonist =
        Colonist::Create(ColonistData::Get(i % 2 ? "woman" : "man"), first + glm::vec3(i, 0, 0));
    if (colonist) people.push_back(colonist);
  }
  return people;
}

void SelectInOrder(const std::vector<Selectable*>& selection) {
  Selectable::UnselectAll();
  for (Selectable* one : selection) one->Select();
}

// Four colonists sent with one right click walk at 10 units a second, 20 at double speed, into
// two files 4 apart behind the clicked point; the pause holds them where they stand.
TEST(UnitsPlay, FourColonistsMarchInTwoFilesAtTheirPaceAndThePauseHoldsThem) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  std::vector<Colonist*> people = Newcomers(4, glm::vec3(-4, 3.4f, -14));
  ASSERT_EQ(people.size(), 4u);
  play.Seconds(0.5f);
  std::vector<Selectable*> selection;
  glm::vec3 centre(0);
  for (Colonist* colonist : people) {
    selection.push_back(colonist->GetSelectable());
    centre += Where(colonist->object()) / 4.0f;
  }
  SelectInOrder(selection);

  const glm::vec3 goal = centre + glm::vec3(24, 0, 0);
  const auto pointer = play.PointerOn(goal);
  ASSERT_TRUE(pointer);
  const glm::vec3 before = Where(people[0]->object());
  play.RightClickAt(pointer->x, pointer->y);
  play.Seconds(0.5f);
  // A walk of half a second at 10 a second, less the frames the click itself took.
  const float walked = Flat(before, Where(people[0]->object()));
  EXPECT_GT(walked, 4.0f);
  EXPECT_LT(walked, 7.0f);

  play.Press(Engine::Key::Space);
  const glm::vec3 held = Where(people[0]->object());
  play.Seconds(1);
  EXPECT_LT(Flat(held, Where(people[0]->object())), 0.01f) << "the pause holds the walkers";
  play.Press(Engine::Key::Space);

  TheGame::Get()->SetGameSpeedMultiplier(2);
  const glm::vec3 fast = Where(people[0]->object());
  play.Seconds(0.25f);
  const float sped = Flat(fast, Where(people[0]->object()));
  EXPECT_GT(sped, 4.0f) << "20 a second at speed 2";
  EXPECT_LT(sped, 6.0f);
  TheGame::Get()->SetGameSpeedMultiplier(1);
  play.Seconds(3);

  // Travel runs along +x: the files stand 2 to either side in z, the ranks 4 apart in x.
  for (int i = 0; i < 4; ++i) {
    const int rank = i / 2;
    const glm::vec3 expected =
        goal + glm::vec3(-4.0f * static_cast<float>(rank), 0, i % 2 ? 2.0f : -2.0f);
    EXPECT_LT(Flat(Where(people[i]->object()), expected), 1.0f) << "colonist " << i;
  }
}

// A colonist sent to a tree cuts a log every 2.5 seconds, carries a full load to the storehouse
// and comes back to the tree.
TEST(UnitsPlay, AWoodcutterCutsALogEveryTwoAndAHalfSecondsAndCarriesAFullLoadHome) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Colonist* colonist = Newcomers(1, Ground(-4, -14)).front();
  Construction* stores = Construction::Create(ConstructionData::Get("storehouse"), Ground(8, -14));
  ASSERT_NE(stores, nullptr);
  stores->OnPlaced();
  stores->FinishProgress();
  Engine::SceneObject* tree = Place("resources/cypress", Ground(-4, -20));
  ASSERT_NE(tree, nullptr);
  tree->GetComponent<UniqueID>()->uid = UniqueID::GenerateRuntimeUID();
  // The axe is heard within 40 of the camera, so the player looks on from as close as it may.
  TheCamera* view = TheCamera::Get();
  view->MoveToTarget(Where(*tree));
  view->current_zoom = view->zoom_in_max;
  play.Frames(2);
  Interactable* trunk = tree->GetComponent<Interactable>();
  colonist->Interact(trunk);
  Inventory* load = colonist->GetInventory();
  // Every blow of the axe starts the tree's sound afresh on the harvest channel.
  const Gatherable* node = tree->GetComponent<Gatherable>();
  const auto chop = Engine::MediaLibrary::Shared().Sound(node->harvest_audio.path);
  ASSERT_NE(chop, nullptr);
  int blows = 0;
  float heard_at = -1;
  std::vector<int> at_log;
  for (int frame = 0; frame < 30 * 12 && at_log.size() < 4; ++frame) {
    const int before = load->CountItems();
    play.Frames(1);
    if (load->CountItems() > before) at_log.push_back(frame);
    const Engine::AudioSource* channel = TheAudio::Get()->GetChannel("harvest");
    const bool sounding = channel && channel->IsPlaying() && channel->Clip() == chop;
    if (sounding && (heard_at < 0 || channel->Time() < heard_at)) ++blows;
    heard_at = sounding ? channel->Time() : -1;
  }
  ASSERT_EQ(at_log.size(), 4u) << "logs come";
  EXPECT_GE(blows, 4) << "the axe is heard at least once for every log";
  EXPECT_GT(TheAudio::Get()->GetChannel("harvest")->volume, 0.0f) << "and near the camera";
  // 2.5 seconds at 10 logs a game hour, shortened by the colonist's own gathering bonus.
  const float every =
      2.5f / colonist->GetCharacter()->GetBonusMult(BonusType::GatherSpeed, trunk, node->GetItem());
  for (std::size_t i = 1; i < at_log.size(); ++i)
    EXPECT_NEAR(static_cast<float>(at_log[i] - at_log[i - 1]) / 30.0f, every, 0.05f);

  TheGame::Get()->SetGameSpeedMultiplier(4);
  bool unloaded = false;
  for (int frame = 0; frame < 30 * 40 && !unloaded; ++frame) {
    const int before = load->CountItems();
    play.Frames(1);
    unloaded = before >= load->cargo_max && load->CountItems() == 0;
  }
  EXPECT_TRUE(unloaded) << "a full load goes into the stores";
  play.Seconds(4);
  EXPECT_EQ(colonist->GetCharacter()->GetTarget(), trunk) << "and back to the tree";
}

// The needs take over a colonist: hunger at its threshold eats from the stock, Health at 25
// puts it to sleep where it stands, the fall through 12.5 tells the feed once, and below 0.01 it
// dies.
TEST(UnitsPlay, ANeedyColonistEatsSleepsIsMournedOnceAndDies) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Colonist* colonist = Newcomers(1, glm::vec3(-4, 3.4f, -14)).front();
  play.Seconds(0.5f);
  ColonistAttribute* needs = colonist->GetAttributes();
  ASSERT_NE(needs, nullptr);
  // Each building saddens the colony a little more, yet a rest still cheers the people of a
  // town of a thousand.
  const AttributeData* happiness = needs->GetAttribute(AttributeType::Happiness);
  const auto* rest = dynamic_cast<const ActionSleep*>(needs->autoHappySleep);
  ASSERT_TRUE(happiness && rest);
  EXPECT_GT(rest->happy_increase + happiness->value_per_hour +
                happiness->value_per_hour_extra_factory * 1000,
            0.0f);

  Inventory* stock = Inventory::GetGlobal();
  ItemData* bread = ItemData::Get("bread");
  stock->AddItem(bread, 5);
  const int loaves = stock->CountItem(bread);

  needs->SetAttribute(AttributeType::Hunger, 25);
  play.Frames(2);
  EXPECT_GT(needs->GetAttributeValue(AttributeType::Hunger), 50.0f) << "a meal from the stock";
  EXPECT_LT(stock->CountItem(bread), loaves);

  // Just below the threshold: the half a point an hour that Health regains would lift 25 itself
  // out of it within the frame.
  needs->SetAttribute(AttributeType::Health, 24.9f);
  play.Frames(1);
  EXPECT_TRUE(colonist->GetCharacter()->IsSleeping());
  const glm::vec3 bed = Where(colonist->object());
  play.Seconds(1);
  EXPECT_LT(Flat(bed, Where(colonist->object())), 0.01f) << "asleep in place";

  int mourned = 0;
  const Engine::SubscriptionId mourning =
      ColonistAttribute::onAnyColonistDying.Subscribe([&](ColonistData*) { ++mourned; });
  needs->SetAttribute(AttributeType::Health, 13);
  play.Frames(1);
  needs->SetAttribute(AttributeType::Health, 12.4f);
  play.Frames(1);
  needs->SetAttribute(AttributeType::Health, 12);
  play.Frames(1);
  EXPECT_EQ(mourned, 1);
  EXPECT_FALSE(colonist->IsDead());

  // Still asleep: the sleep's gain of the frame does not lift it back over the line.
  ASSERT_TRUE(colonist->GetCharacter()->IsSleeping());
  needs->SetAttribute(AttributeType::Health, 0.005f);
  play.Frames(1);
  EXPECT_TRUE(colonist->IsDead());
  ColonistAttribute::onAnyColonistDying.Unsubscribe(mourning);
}

// A raider sees a colonist inside 20, turns to it for half a second and comes at it. A
// colonist sent bare-handed after a gazelle hits for 5 about every 2.1 seconds, and a bandit's
// spoils fall half a unit to a unit from where he dies.
TEST(UnitsPlay, ARaiderComesForAColonistWhoFightsBareHandedAndLootFallsWhereTheFoeDies) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  // South-west of the town, out of the garrison's reach, and this colonist is not one to start
  // a fight by itself.
  Colonist* colonist = Newcomers(1, Ground(-46, -75)).front();
  colonist->SData().SetActionEnabled("fight", false);
  Engine::SceneObject* placed = Place("units/enemies/raider", Ground(-30, -75));
  ASSERT_NE(placed, nullptr);
  Enemy* raider = placed->GetComponent<Enemy>();
  ASSERT_NE(raider, nullptr);
  raider->wander = WanderBehavior::None;
  int frame = 0;
  while (raider->GetState() == EnemyState::Wander && frame++ < 90) play.Frames(1);
  ASSERT_EQ(raider->GetState(), EnemyState::Alerted) << "a colonist 16 away is noticed";
  const glm::vec3 seen_from = Where(*placed);
  int waited = 0;
  while (raider->GetState() == EnemyState::Alerted && waited < 60) {
    play.Frames(1);
    ++waited;
  }
  EXPECT_EQ(raider->GetState(), EnemyState::Attack);
  EXPECT_NEAR(static_cast<float>(waited) / 30.0f, 0.5f, 0.07f) << "half a second facing it";
  EXPECT_LT(Flat(seen_from, Where(*placed)), 0.2f) << "it stood while it turned";
  placed->GetComponent<Destructible>()->Kill(false);
  play.Seconds(0.5f);

  // Game has no armour and draws no soldier: the blows are the colonist's alone.
  Engine::SceneObject* foe = Place("units/enemies/gazelle", Ground(-41, -75));
  ASSERT_NE(foe, nullptr);
  foe->GetComponent<Wander>()->wander_interval = 1e6f;  // it grazes where it stands
  Destructible* hide = foe->GetComponent<Destructible>();
  play.Frames(1);
  colonist->Interact(foe->GetComponent<Interactable>());
  std::vector<int> marks{hide->GetHP()};
  std::vector<int> frames_between;
  int since = 0;
  for (int step = 0; step < 30 * 14 && !hide->IsDead(); ++step) {
    play.Frames(1);
    ++since;
    if (hide->GetHP() != marks.back()) {
      marks.push_back(hide->GetHP());
      frames_between.push_back(since);
      since = 0;
    }
  }
  ASSERT_EQ(marks.size(), 6u) << "five blows fell the gazelle";
  for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_EQ(marks[i - 1] - marks[i], 5);
  for (std::size_t i = 1; i < frames_between.size(); ++i)
    EXPECT_NEAR(static_cast<float>(frames_between[i]) / 30.0f, 2.1f, 0.1f);

  // A bandit leaves goods more often than not (arms he carried are not among what lies about):
  // a few of them, and every stack lies half a unit to a unit from its body.
  int drops = 0;
  for (int bandit_no = 0; bandit_no < 6; ++bandit_no) {
    Engine::SceneObject* bandit = Place("units/enemies/bandit", Ground(-46, -90));
    ASSERT_NE(bandit, nullptr);
    play.Frames(1);
    const glm::vec3 fall = Where(*bandit);
    const std::size_t lying = Item::GetAll().Count();
    bandit->GetComponent<Destructible>()->Kill(false);
    play.Frames(1);
    if (Item::GetAll().Count() == lying) continue;
    ++drops;
    const float d = Flat(Where(Item::GetAll().Snapshot().back()->object()), fall);
    EXPECT_GE(d, 0.49f);
    EXPECT_LE(d, 1.01f);
  }
  EXPECT_GT(drops, 0);
}

// Nine selected soldiers form three ranks of three, 4 apart, and idle soldiers go for a raider
// within 100 of their barracks without an order.
TEST(UnitsPlay, NineSoldiersFormThreeRanksAndIdleOnesFallUponARaider) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  SoldierData* kind = SoldierData::Get("archer");
  ASSERT_NE(kind, nullptr);
  std::vector<Soldier*> soldiers;
  for (int i = 0; i < 9; ++i) {
    const int rank = i / 3;
    soldiers.push_back(Soldier::Create(
        kind, glm::vec3(-6 + static_cast<float>(i % 3), 3.4f, -14 + static_cast<float>(rank)),
        glm::quat(1, 0, 0, 0)));
    ASSERT_NE(soldiers.back(), nullptr);
  }
  play.Seconds(0.5f);
  std::vector<Selectable*> selection;
  glm::vec3 centre(0);
  for (Soldier* soldier : soldiers) {
    selection.push_back(soldier->GetSelectable());
    centre += Where(soldier->object()) / 9.0f;
  }
  SelectInOrder(selection);
  const glm::vec3 goal = centre + glm::vec3(20, 0, 0);
  const auto pointer = play.PointerOn(goal);
  ASSERT_TRUE(pointer);
  play.RightClickAt(pointer->x, pointer->y);
  play.Seconds(4);
  const float sides[] = {0, -4, 4};
  for (int i = 0; i < 9; ++i) {
    const int rank = i / 3;
    const glm::vec3 expected = goal + glm::vec3(-4.0f * static_cast<float>(rank), 0, sides[i % 3]);
    EXPECT_LT(Flat(Where(soldiers[i]->object()), expected), 1.0f) << "soldier " << i;
  }

  Selectable::UnselectAll();
  Engine::SceneObject* raider = Place("units/enemies/raider", goal + glm::vec3(40, 0, 0));
  ASSERT_NE(raider, nullptr);
  raider->GetComponent<Enemy>()->behavior = EnemyBehavior::None;
  bool fighting = false;
  for (int frame = 0; frame < 60 && !fighting; ++frame) {
    play.Frames(1);
    for (Soldier* soldier : soldiers) {
      fighting = fighting ||
                 (soldier->IsWorking() && soldier->GetCharacter()->IsAttackMode() &&
                  soldier->GetCharacter()->GetTarget() == raider->GetComponent<Interactable>());
    }
  }
  EXPECT_TRUE(fighting) << "nobody ordered them, and yet they go";
}

// Each kind of soldier attacks with the blow of its weapon: the archer draws and looses, the spear
// thrusts, the javelin is thrown and the sword swings.
TEST(UnitsPlay, EachSoldierAttacksWithTheMotionOfItsWeapon) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  struct Blow {
    const char* kind;
    const char* clip;
    float reach;
  };
  const Blow blows[] = {{"archer", "shoot", 10},
                        {"spearman", "stab", 1.5f},
                        {"javelineer", "throw", 6},
                        {"swordsman", "strike", 1.5f}};
  float x = -30;
  for (const Blow& blow : blows) {
    SCOPED_TRACE(blow.kind);
    x += 12;
    Soldier* soldier = Soldier::Create(SoldierData::Get(blow.kind), Ground(x, -75));
    Engine::SceneObject* foe = Place("units/enemies/raider", Ground(x + blow.reach, -75));
    ASSERT_TRUE(soldier && foe);
    play.Frames(2);
    Engine::Animator* body = soldier->object().GetComponentInChildren<Engine::Animator>();
    ASSERT_NE(body, nullptr);
    soldier->GetCharacter()->AttackTarget(foe->GetComponent<Interactable>());
    bool swung = false;
    for (int frame = 0; frame < 60 * 6 && !swung; ++frame) {
      play.Frames(1);
      swung = body->IsInState(blow.clip);
    }
    EXPECT_TRUE(swung) << "the " << blow.kind << " plays " << body->CurrentState();
    soldier->GetCharacter()->Stop();
    foe->Destroy();
  }
}

}  // namespace
}  // namespace Vessaro::Play
