/*
 * Tests walking and orders of a single character or a few, on units built in code by the shared
 * fixture. The walking tests give an order, step the world by fixed times and compare positions,
 * ground probes, facing or animation flags. The order tests look at the queue, the nearest-unit
 * search, the count of units aiming at a target, timed bonuses and death. Loops that wait for a
 * walk to end have a step limit, so a unit that never arrives fails a check instead of hanging the
 * run.
 */
#include "units/characters/character.h"

#include <string>
#include <vector>

#include "core/game/the_game.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "units/characters/unit_scene.h"
#include "units/movement/character_anim.h"
#include "world/interaction/interactable.h"

namespace Vessaro {
namespace {

using Walking = UnitTest;

TEST_F(Walking, WalksAtItsSpeedScaledByGameSpeedAndBonusAndFreezesWhilePaused) {
  Start();
  struct Case {
    float speed;
    float bonus;
    float expected;  // units covered in one second, far from the goal
  };
  // The expected distance is 10 x speed x (1 + bonus): 20 at double speed, 15 with half as much
  // again, and 0 while the multiplier is 0.
  for (const Case& c : {Case{1, 0, 10}, Case{2, 0, 20}, Case{1, 0.5f, 15}, Case{0, 0, 0}}) {
    Character* unit = MakeUnit("walker", glm::vec3(0));
    world_->Step(0);
    unit->SetTempBonusEffect(BonusType::MoveSpeed, c.bonus, 100);
    Game().speed_multiplier = c.speed;
    // The goal is out of reach on purpose: even at 20 units a second the two seconds cover at most
    // 40 of the 1000, so slowing on arrival cannot spoil the measurement.
    unit->OrderMoveTo(glm::vec3(1000, 0, 0));
    // Velocity eases in; after it has settled, one more second covers the full speed.
    for (int i = 0; i < 100; ++i) world_->Step(0.01f);
    const float before = Where(*unit).x;
    for (int i = 0; i < 100; ++i) world_->Step(0.01f);
    EXPECT_NEAR(Where(*unit).x - before, c.expected, 0.2f) << "speed " << c.speed;
    // Gone before the next row makes another unit with the same id at the same place.
    unit->object().DestroyImmediate();
  }
}

TEST_F(Walking, StopsOnArrivalSlowingWithinTheLastUnit) {
  Start();
  Character* unit = MakeUnit("walker", glm::vec3(0));
  world_->Step(0);
  unit->OrderMoveTo(glm::vec3(3, 0, 0));
  // Three units take about 0.3 s at full speed, so the limit of 3 s leaves ample time for easing
  // in and slowing down.
  for (int i = 0; i < 300 && unit->IsMoving(); ++i) world_->Step(0.01f);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_LT(glm::distance(Where(*unit), glm::vec3(3, 0, 0)), unit->ground_detect_dist);
  EXPECT_TRUE(unit->IsIdle());
}

// However long the frame and high the game speed, a step never carries a walker past where it
// is going: it arrives, on the flat and onto ground below it, instead of swinging about the goal.
TEST_F(Walking, ArrivesWithoutOvershootingAtTheLongestFrameAndHighestSpeed) {
  Start();
  Engine::SceneObject* ground = world_->scene().CreateObject("Ground");
  ground->SetLayer(9);
  // The box is one unit high and centred at -0.5, so its top face lies at y = 0.
  ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
  auto* box = ground->AddComponent<Engine::BoxCollider>();
  box->size = glm::vec3(200, 1, 200);
  box->Refresh();
  struct Case {
    glm::vec3 from;
    glm::vec3 to;
  };
  // The first row is a short walk on the flat. The second starts 5 units up with its goal almost
  // straight below, so nearly all of the movement is the fall and an overshoot in height would
  // show.
  for (const Case& c :
       {Case{glm::vec3(0), glm::vec3(3, 0, 0)}, Case{glm::vec3(0, 5, 0), glm::vec3(0.01f, 0, 0)}}) {
    Character* unit = MakeUnit("walker", c.from);
    world_->Step(0);
    // Ten units a second at speed 4 over a frame of 0.1 s could cover 4 units, more than the whole
    // 3-unit walk, so the step has to be cut to the distance left.
    Game().speed_multiplier = 4;
    unit->OrderMoveTo(c.to);
    for (int i = 0; i < 100 && unit->IsMoving(); ++i) world_->Step(0.1f);
    EXPECT_FALSE(unit->IsMoving()) << "from y " << c.from.y;
    EXPECT_LT(glm::distance(Where(*unit), c.to), 0.2f) << "from y " << c.from.y;
    unit->object().DestroyImmediate();
  }
}

TEST_F(Walking, QueuedWalksRunOneAfterAnother) {
  Start();
  Character* unit = MakeUnit("walker", glm::vec3(0));
  world_->Step(0);
  unit->OrderMoveToNext(glm::vec3(2, 0, 0));
  EXPECT_FALSE(unit->IsMoving()) << "a queued walk starts on the next frame";
  unit->OrderMoveToNext(glm::vec3(2, 0, 2));
  world_->Step(0.01f);
  EXPECT_TRUE(unit->IsMoving());
  // The first walk left the queue when it started; only the second still waits.
  EXPECT_EQ(unit->CountQueuedOrders(), 1);
  // Both conditions are needed: between the two walks the unit may stand still for a frame while
  // an order is still waiting.
  for (int i = 0; i < 600 && (unit->IsMoving() || unit->CountQueuedOrders()); ++i) {
    world_->Step(0.01f);
  }
  EXPECT_LT(glm::distance(Where(*unit), glm::vec3(2, 0, 2)), 0.2f);
}

TEST_F(Walking, GroundAndObstacleProbesSeeOnlyTheGroundLayers) {
  Start();
  // Takes the centre and the full size of the box, so a face lies half the size away from the
  // centre.
  auto block = [&](const char* name, int layer, const glm::vec3& centre, const glm::vec3& size) {
    Engine::SceneObject* made = world_->scene().CreateObject(name);
    made->SetLayer(layer);
    made->transform().SetPosition(centre);
    auto* box = made->AddComponent<Engine::BoxCollider>();
    box->size = size;
    box->Refresh();
  };
  block("Ground", 9, glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
  // A wall of the ground layer stops a walker half a unit before it; a crate on another layer
  // is walked through.
  block("Crate", 0, glm::vec3(4, 1, 0), glm::vec3(1, 2, 4));
  block("Wall", 9, glm::vec3(10, 1, 0), glm::vec3(1, 2, 4));
  Character* unit = MakeUnit("walker", glm::vec3(0));
  world_->Step(0);
  EXPECT_TRUE(unit->IsGrounded());
  EXPECT_FALSE(unit->IsFronted());
  // The goal lies behind the wall, so the walk can end short of it only because the wall is
  // detected.
  unit->OrderMoveTo(glm::vec3(20, 0, 0));
  for (int i = 0; i < 400 && unit->IsMoving(); ++i) world_->Step(0.01f);
  EXPECT_FALSE(unit->IsMoving());
  // The near face of the wall is at 10 - 0.5 = 9.5. The crate's is at 3.5, so a walker that
  // noticed it would have stopped far earlier.
  EXPECT_NEAR(Where(*unit).x, 9.5f - unit->front_detect_dist, 0.25f);
  EXPECT_TRUE(unit->IsFronted());
  EXPECT_TRUE(unit->IsGrounded());

  // The ground reaches from -100 to 100 and so lies under the flier too, but 5 units down: the
  // distance alone makes it not grounded.
  Character* flier = MakeUnit("flier", glm::vec3(-20, 5, 0));
  world_->Step(0);
  EXPECT_FALSE(flier->IsGrounded()) << "nothing of the ground layers within 1.1 below";
}

TEST_F(Walking, AUnitStandingInItsWayLeavesItsPlaceUnmarked) {
  Start();
  Character* unit = MakeUnit("standing", glm::vec3(0));
  // A reference to the live transform, so each later version() call reads the current count.
  const Engine::Transform& place = unit->object().transform();
  // Gives the unit half a second to settle after it is made, since its first frames may still move
  // its place.
  for (int i = 0; i < 50; ++i) world_->Step(0.01f);
  // Marking its place moved every frame would have its collider placed again every frame.
  const unsigned settled = place.version();
  for (int i = 0; i < 10; ++i) world_->Step(0.01f);
  EXPECT_EQ(place.version(), settled);
  // A new facing still turns it, and it comes to rest again facing there.
  unit->FaceToward(glm::vec3(-5, 0, 0));
  world_->Step(0.01f);
  EXPECT_NE(place.version(), settled);
  for (int i = 0; i < 100; ++i) world_->Step(0.01f);
  // Both vectors have length 1, so a dot product of 1 means that they point the same way.
  EXPECT_NEAR(glm::dot(place.forward(), glm::vec3(-1, 0, 0)), 1, 1e-4f);
  const unsigned turned = place.version();
  world_->Step(0.01f);
  EXPECT_EQ(place.version(), turned);
  // Turned by someone else while at rest, it turns back to its facing.
  unit->object().transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  for (int i = 0; i < 100; ++i) world_->Step(0.01f);
  EXPECT_NEAR(glm::dot(place.forward(), glm::vec3(-1, 0, 0)), 1, 1e-4f);
}

TEST_F(Walking, AnimationFlagsReachTheirOwnParameters) {
  Start();
  Character* unit = MakeUnit("flagged", glm::vec3(0));
  Engine::SceneObject* body = world_->scene().CreateObject("Body", &unit->object());
  // Activated only after the parameters are listed and both components are there, so that whatever
  // starts up with the body finds them.
  body->SetActive(false);
  auto* controller = body->AddComponent<Engine::Animator>();
  controller->controller.parameters = {{"move", Engine::AnimatorParameterType::Bool, false},
                                       {"carry", Engine::AnimatorParameterType::Bool, false},
                                       {"work", Engine::AnimatorParameterType::Bool, false}};
  auto* animation = body->AddComponent<CharacterAnim>();
  body->SetActive(true);
  world_->Step(0.01f);
  // One flag after another by name, each set again after the other.
  animation->SetFlag("carry", true);
  animation->SetFlag("work", true);
  animation->SetFlag("carry", false);
  // A name the controller does not have must leave the three real parameters as they are.
  animation->SetFlag("missing", true);
  EXPECT_FALSE(controller->GetBool("carry"));
  EXPECT_TRUE(controller->GetBool("work"));
  EXPECT_FALSE(controller->GetBool("move"));
  unit->OrderMoveTo(glm::vec3(50, 0, 0));
  for (int i = 0; i < 20; ++i) world_->Step(0.01f);
  EXPECT_TRUE(controller->GetBool("move"));
  // "work" is still true from SetFlag above. Once the walking flag is renamed to it, stopping must
  // write false there, so the check below can tell that the new name is used.
  animation->move_anim = "work";
  unit->Stop();
  world_->Step(0.01f);
  EXPECT_FALSE(controller->GetBool("work")) << "the walking flag follows its renamed parameter";
}

using Orders = UnitTest;

TEST_F(Orders, CancelAutoOrdersKeepsTheManualOnesInOrder) {
  Start();
  Character* unit = MakeUnit("worker", glm::vec3(0));
  Character* a = MakeUnit("a", glm::vec3(50, 0, 0));
  Character* b = MakeUnit("b", glm::vec3(60, 0, 0));
  Interactable* ta = a->object().GetComponent<Interactable>();
  Interactable* tb = b->object().GetComponent<Interactable>();
  world_->Step(0);
  unit->OrderMoveTo(glm::vec3(100, 0, 0));  // busy, so the queue only fills
  unit->OrderNext(nullptr, ta, false);
  unit->OrderNext(nullptr, tb, true);
  unit->OrderNext(nullptr, tb, false);
  unit->OrderNext(nullptr, ta, true);
  // The queue holds ta manual, tb automatic, tb manual, ta automatic; the first and third must
  // stay in that order. Each target occurs once in both kinds, so removal has to go by the flag
  // and not by the target.
  unit->CancelAutoOrders();
  ASSERT_EQ(unit->CountQueuedOrders(), 2);
  EXPECT_EQ(unit->GetQueue().front().target.Get(), ta);
  EXPECT_EQ(unit->GetQueue().back().target.Get(), tb);
  EXPECT_FALSE(unit->GetQueue().front().automatic);
  EXPECT_TRUE(unit->IsMoving()) << "a plain walk is not an automatic action";
}

TEST_F(Orders, NearestIgnoresTheBoundaryAndKeepsTheFirstOnTies) {
  Start();
  Character* exact = MakeUnit("exact", glm::vec3(10, 0, 0));
  Character* first = MakeUnit("first", glm::vec3(0, 0, 5));
  MakeUnit("second", glm::vec3(0, 0, -5));
  world_->Step(0);
  // `first` and `second` are both 5 away, and the one made first wins. With a range of 5 neither
  // counts, because a unit exactly at the range is left out.
  EXPECT_EQ(Character::GetNearest(glm::vec3(0), 10, nullptr), first);
  EXPECT_EQ(Character::GetNearest(glm::vec3(0), 5, nullptr), nullptr);
  // The avoided unit stands right at the search point and no other is within 1, so nothing is left
  // to return.
  EXPECT_EQ(Character::GetNearest(glm::vec3(10, 0, 0), 1, exact), nullptr) << "avoided";
  EXPECT_EQ(Character::Get("exact"), exact);
  EXPECT_EQ(Character::Get("nobody"), nullptr);
}

// The count of those who aim at a target is kept by target; it must agree with a walk over every
// unit through each change of aim, a target's death and another target taking its place in memory.
TEST_F(Orders, TheCountOfThoseAimingAtATargetAgreesWithAWalkOverEveryUnit) {
  Start();
  std::vector<Character*> units;
  for (int i = 0; i < 3; ++i)
    units.push_back(MakeUnit("u" + std::to_string(i), glm::vec3(static_cast<float>(i), 0, 0)));
  std::vector<Interactable*> targets;
  for (int i = 0; i < 3; ++i) {
    Character* post = MakeUnit("t" + std::to_string(i), glm::vec3(20, 0, 5.0f * i));
    auto* spot = post->object().GetComponent<Interactable>();
    spot->use_max = 4;
    targets.push_back(spot);
  }
  world_->Step(0);
  // Compares the kept count with a fresh walk over the units for each target still in the list;
  // the step name tells which change broke the match.
  auto agree = [&](const char* step) {
    for (Interactable* target : targets) {
      const auto walked = static_cast<int>(Character::GetAllTargeting(target).size());
      EXPECT_EQ(Character::CountTargetingTarget(target), walked) << step;
    }
  };
  units[0]->MoveToTarget(targets[0], false);
  units[1]->MoveToTarget(targets[0], false);
  units[2]->MoveToTarget(targets[1], false);
  EXPECT_EQ(Character::CountTargetingTarget(targets[0]), 2);
  agree("three aims");
  // The count has to move with the unit: from 2, 1, 0 to 1, 2, 0.
  units[1]->MoveToTarget(targets[1], false);
  agree("one aims elsewhere");
  // A plain walk and a stop must each give up the aim, which takes the counts from 1, 2, 0 to 0,
  // 1, 0.
  units[0]->MoveTo(glm::vec3(-10, 0, 0));
  units[2]->StopMove();
  EXPECT_EQ(Character::CountTargetingTarget(targets[0]), 0);
  agree("two stop aiming");
  // Two units aim at the target when it is destroyed, so a count left behind would be 2 and would
  // show up on a new target at the same address.
  units[0]->MoveToTarget(targets[2], false);
  units[2]->MoveToTarget(targets[2], false);
  targets[2]->object().Destroy();
  world_->Step(0.01f);
  // The destroyed target leaves the list before agree() runs again, since its pointer may no
  // longer be used.
  targets.pop_back();
  Character* late = MakeUnit("late", glm::vec3(20, 0, 10));
  targets.push_back(late->object().GetComponent<Interactable>());
  world_->Step(0);
  EXPECT_EQ(Character::CountTargetingTarget(targets.back()), 0) << "a newcomer is nobody's aim";
  agree("a target gone and another made");
  units[1]->object().Destroy();
  world_->Step(0.01f);
  agree("an aiming unit gone");
  // Ordered before it was ever active, it never ran its creation hook and is freed without its
  // destruction hook; the next unit is made where it lay.
  Engine::SceneObject* hidden = world_->scene().CreateObject("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Character>()->MoveToTarget(targets[0], false);
  hidden->DestroyImmediate();
  // Nobody else aims at this target by now, so the walk finds one unit; an aim left over from the
  // hidden one would make the count 2.
  MakeUnit("next", glm::vec3(0))->MoveToTarget(targets[0], false);
  world_->Step(0);
  agree("a unit ordered while never active, then gone");
}

TEST_F(Orders, TimedBonusIsReplacedOnlyByALargerValueOrALongerDuration) {
  Start();
  Character* unit = MakeUnit("unit", glm::vec3(0));
  unit->SetTempBonusEffect(BonusType::MoveSpeed, 0.5f, 1);
  // The smaller 0.2 replaces 0.5 because it lasts longer, 5 against 1. The later 0.1 for 2 is both
  // smaller and shorter, so it changes nothing.
  unit->SetTempBonusEffect(BonusType::MoveSpeed, 0.2f, 5);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectValue(BonusType::MoveSpeed), 0.2f);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectDuration(BonusType::MoveSpeed), 5);
  unit->SetTempBonusEffect(BonusType::MoveSpeed, 0.1f, 2);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectValue(BonusType::MoveSpeed), 0.2f);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectValue(BonusType::AttackSpeed), 0);

  // Durations count game hours and the effect goes the frame after it runs out.
  const float hours_per_second = Game().game_speed_per_sec;
  unit->SetTempBonusEffect(BonusType::AttackSpeed, 1, hours_per_second * 0.25f);
  // The bonus is worth a quarter of a second and this one step lasts half a second, yet the value
  // still reads 1 afterwards; the next, tiny step clears it.
  world_->Step(0.5f);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectValue(BonusType::AttackSpeed), 1);
  world_->Step(0.01f);
  EXPECT_FLOAT_EQ(unit->GetTempBonusEffectValue(BonusType::AttackSpeed), 0);
}

TEST_F(Orders, KillRaisesDeathTwiceOnceAliveAndForgetsTheSavedUnit) {
  Start();
  Character* unit = MakeUnit("doomed", glm::vec3(0));
  world_->Step(0);
  Data().GetCharacter("doomed").spawned = true;
  int deaths = 0;
  unit->onDeath.Subscribe([&] { ++deaths; });
  unit->Kill();
  // One kill calls the subscribers twice, so a handler of onDeath has to bear being repeated.
  // Killing the dead unit again calls them no more.
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(unit->IsDead());
  EXPECT_TRUE(Data().IsObjectRemoved("doomed"));
  unit->Kill();
  EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace Vessaro
