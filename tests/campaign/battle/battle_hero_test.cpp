/*
 * Drives the hero through scripted input, one fixed step at a time, and checks walking, striking,
 * shooting, riding, weapon changes and orders to divisions. Tests set axes and buttons on the
 * hero's ActorInput or push keys into the world's input, then step the world so that the
 * components act on them. Expected distances come from the hero's own speeds, and the health lost
 * to a blow from the damage of 10 set in SetUp.
 */
#include "campaign/battle/battle_hero.h"

#include <gtest/gtest.h>

#include "campaign/battle/battle_fixture.h"
#include "campaign/battle/formation.h"
#include "engine/actors/actor_input.h"
#include "engine/actors/hero.h"
#include "engine/actors/weapons.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Vessaro {
namespace {

using Engine::Actors::HeroController;

/// A battlefield with the hero, who fights with bare hands unless handed a weapon, and the
/// fighters and horse a test places around.
class HeroTest : public BattleTest {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    BattleTest::SetUp();
    Engine::PhysicsWorld::Get(world);
    // Fighter runs this callback while the body is inactive and before the agent is added, so the
    // hero's parts are in place when the body is enabled.
    SoldierAgent* agent = Fighter("Player001", TeamEnum::Team1, 0, glm::vec3(0), true, true,
                                  [](Engine::SceneObject& body) {
                                    body.AddComponent<Engine::SphereCollider>();
                                    body.AddComponent<Engine::Actors::ActorInput>();
                                    body.AddComponent<Engine::Actors::WeaponManager>();
                                    body.AddComponent<Engine::Actors::Rider>();
                                    body.AddComponent<BattleDamageDealer>()->damage = 10;
                                    body.AddComponent<HeroController>();
                                    body.AddComponent<BattleHero>();
                                  });
    hero_object = &agent->object();
    hero = hero_object->GetComponent<HeroController>();
    input = hero_object->GetComponent<Engine::Actors::ActorInput>();
    commands = hero_object->GetComponent<BattleHero>();
  }

  // Fighter adds no collider, so one is added here for blows and shots to meet.
  SoldierAgent* Body(const std::string& name, TeamEnum team, glm::vec3 position) {
    return Fighter(name, team, 0, position, false, false,
                   [](Engine::SceneObject& body) { body.AddComponent<Engine::SphereCollider>(); });
  }
  static float Health(const SoldierAgent* agent) {
    return agent->object().GetComponent<Engine::Actors::Stats>()->health.value;
  }
  // Stopping half a step early absorbs float rounding in t: Run(kStep) takes exactly one step and
  // Run(1) sixty.
  void Run(float seconds) {
    for (float t = 0; t < seconds - kStep / 2; t += kStep) {
      world.input().BeginFrame();
      world.Step(kStep);
    }
  }
  // Down and up go in separate frames, each with its own step, so a key is released before the
  // next press.
  void Press(Engine::Key key) {
    world.input().BeginFrame();
    world.input().Push(Engine::KeyEvent{key, true});
    world.Step(kStep);
    world.input().BeginFrame();
    world.input().Push(Engine::KeyEvent{key, false});
    world.Step(kStep);
  }
  // Body is the horse while the hero rides, so this follows whichever one moves.
  glm::vec3 Where() const { return hero->Body().transform().position(); }

  Engine::SceneObject* hero_object = nullptr;
  HeroController* hero = nullptr;
  Engine::Actors::ActorInput* input = nullptr;
  BattleHero* commands = nullptr;
};

TEST_F(HeroTest, TheHeroGoesWhereItsInputPointsAtItsPace) {
  struct Case {
    float horizontal, vertical;
    bool sprint;
    glm::vec3 travelled;
  };
  const float walk = hero->walkSpeed;
  const float run = hero->runSpeed;
  // Each case runs for one second, so the distance expected equals the speed.
  const Case cases[] = {{0, 1, false, {0, 0, walk}},
                        {0, 1, true, {0, 0, run}},
                        {1, 0, false, {walk, 0, 0}},
                        {0, -1, false, {0, 0, -walk}}};
  for (const Case& c : cases) {
    // Cases run on from one another, so travel is measured from where the last one ended.
    const glm::vec3 from = Where();
    input->SetAxis("Horizontal", c.horizontal);
    input->SetAxis("Vertical", c.vertical);
    input->SetButton(Engine::Actors::HeroButtons::Sprint, c.sprint);
    Run(1);
    const glm::vec3 moved = Where() - from;
    EXPECT_NEAR(glm::length(moved - c.travelled), 0, 0.05f)
        << c.horizontal << ", " << c.vertical << (c.sprint ? " running" : "");
  }
  EXPECT_LT(hero_object->transform().forward().z, -0.99f) << "it faces the way it went";

  // A networked game's axes take the place of the devices'.
  input->SetAxis("Vertical", 0);
  const glm::vec3 from = Where();
  hero->SetInputAxis({1, 0, 0});
  Run(0.5f);
  // Half a second at walking pace covers 0.5 * walk; the bound of 0.4 leaves some slack.
  EXPECT_GT(Where().x - from.x, 0.4f * walk);
}

TEST_F(HeroTest, AStrikeWoundsTheEnemyInFrontOnceAndSparesTheRest) {
  // The friend stands about 1.17 away, nearer than the foe at 1.2, so its side and not its
  // distance must spare it.
  SoldierAgent* foe = Body("Foe", TeamEnum::Team2, {0, 0, 1.2f});
  SoldierAgent* behind = Body("Behind", TeamEnum::Team2, {0, 0, -1.5f});
  SoldierAgent* friend_ = Body("Friend", TeamEnum::Team1, {0.4f, 0, 1.1f});
  Run(kStep);

  input->SetButton(Engine::Actors::HeroButtons::MainAttack, true);
  // The blow lands strikeDelay after the strike begins; the extra 0.05 is three steps of margin.
  Run(hero->strikeDelay + 0.05f);
  EXPECT_FLOAT_EQ(Health(foe), 90);
  EXPECT_FLOAT_EQ(Health(behind), 100);
  EXPECT_FLOAT_EQ(Health(friend_), 100) << "the hero spares its own side";
  EXPECT_EQ(hero->BlowsLanded(), 1);

  EXPECT_FALSE(hero->Attack()) << "the strike is still under way";
  Run(hero->strikeCooldown);
  EXPECT_TRUE(hero->Attack());
  Run(hero->strikeDelay + 0.05f);
  // Two blows of 10 leave 80; the button, still held, added none of its own.
  EXPECT_FLOAT_EQ(Health(foe), 80);
}

TEST_F(HeroTest, AShotWoundsTheFirstEnemyInItsPathAndStaysThere) {
  SoldierAgent* foe = Body("Foe", TeamEnum::Team2, {0, 1, 12});
  Engine::SceneObject* arrow = world.CreateObject("Arrow");
  arrow->transform().SetPosition({0, 1, 1});
  auto* dealer = arrow->AddComponent<BattleDamageDealer>();
  dealer->damage = 24;
  dealer->SetOwner(hero_object);
  auto* shot = arrow->AddComponent<Engine::Actors::Shot>();
  shot->gravity = 0;
  shot->velocity = {0, 0, 30};
  // At 30 a second the arrow covers the 11 units to the foe in about 0.37 s; unstopped, it would
  // reach z = 19 by the end.
  Run(0.6f);
  EXPECT_TRUE(shot->Spent());
  EXPECT_FLOAT_EQ(Health(foe), 76);
  EXPECT_EQ(arrow->parent(), &foe->object()) << "it sticks in its mark";
  Run(shot->life + 0.1f);
  Run(kStep);
  EXPECT_EQ(foe->object().ChildCount(), 0u) << "and is gone after its time";
}

TEST_F(HeroTest, TheHeroRidesTheNearestFreeHorseOnItsOwnSide) {
  Engine::SceneObject* horse = world.CreateObject("Horse");
  horse->transform().SetPosition({2, 0, 0});
  horse->AddComponent<Engine::Actors::AnimalController>();
  horse->AddComponent<Engine::SphereCollider>();
  horse->AddComponent<BattleMount>();
  // The horse starts on the Animal layer, so the layer checked after mounting shows the change.
  horse->SetLayer(BattleLayers::Animal);
  Run(kStep);

  input->SetButton(Engine::Actors::HeroButtons::Mount, true);
  Run(kStep);
  auto* rider = hero_object->GetComponent<Engine::Actors::Rider>();
  ASSERT_TRUE(rider->IsRiding());
  EXPECT_EQ(&hero->Body(), horse);
  EXPECT_EQ(horse->layer(), BattleLayers::CharacterMount) << "the horse takes the hero's side";

  input->SetAxis("Vertical", 1);
  Run(1);
  EXPECT_NEAR(horse->transform().position().z, hero->rideSpeed, 0.05f) << "the horse carries it";
  input->SetAxis("Vertical", 0);

  EXPECT_TRUE(hero->ToggleMount());
  EXPECT_FALSE(rider->IsRiding());
}

TEST_F(HeroTest, TheNextWeaponIsTakenInHolsterOrder) {
  auto* weapons = hero_object->GetComponent<Engine::Actors::WeaponManager>();
  auto weapon = [&](const char* name, int holster) {
    Engine::SceneObject* made = world.CreateObject(name, hero_object);
    auto* held = made->AddComponent<Engine::Actors::Weapon>();
    held->holster = holster;
    // Holsters count from 1 and Hang's index from 0: the bow in holster 3 hangs at index 2, the
    // one DestroyWeapon(2) empties below.
    commands->Hang(*made, holster - 1);
    return held;
  };
  Engine::Actors::Weapon* bow = weapon("Bow", 3);
  Engine::Actors::Weapon* sword = weapon("Sword", 1);
  EXPECT_EQ(weapons->CurrentWeapon(), bow) << "the first hung is drawn";
  EXPECT_FALSE(sword->object().activeSelf()) << "only the drawn weapon shows";
  // Holster 3 is the last in use, so the next weapon wraps round to holster 1.
  EXPECT_EQ(hero->NextWeapon(), sword);
  EXPECT_TRUE(sword->object().activeSelf());
  EXPECT_FALSE(bow->object().activeSelf());
  EXPECT_EQ(hero->NextWeapon(), bow);
  commands->DestroyWeapon(2);
  EXPECT_EQ(weapons->CurrentWeapon(), nullptr);
}

TEST_F(HeroTest, TheOrderKeysCommandTheListeningDivisionsFromTheHerosAim) {
  SoldierAgent* spearman = Body("Spearman", TeamEnum::Team1, {-3, 0, -2});
  Body("Archer", TeamEnum::Team1, {3, 0, -2})->ChangeDivision(1);
  SoldierAgent* foe = Body("Foe", TeamEnum::Team2, {0, 0, 30});
  Run(kStep);
  Team& ours = Teams::Team1();

  Press(Engine::Key::F5);
  EXPECT_EQ(ours.GetDivision(0).Command(), Commands::Charge);
  EXPECT_EQ(ours.GetDivision(1).Command(), Commands::Charge);

  // Digit2 picks division index 1 alone, so the F1 that follows stops the archers while division 0
  // keeps its charge.
  Press(Engine::Key::Digit2);
  EXPECT_FALSE(ours.GetDivision(0).IsListening()) << "only the archers listen";
  Press(Engine::Key::F1);
  EXPECT_EQ(ours.GetDivision(0).Command(), Commands::Charge);
  EXPECT_EQ(ours.GetDivision(1).Command(), Commands::Stop);

  // Division 0 must listen again, or the orders below would miss it.
  Press(Engine::Key::Digit0);
  Press(Engine::Key::F2);
  EXPECT_EQ(commands->AimedEnemy(), &foe->object());
  EXPECT_EQ(ours.GetDivision(0).GetFormation().Target(), &foe->object());

  Press(Engine::Key::F3);
  EXPECT_EQ(ours.GetDivision(0).Command(), Commands::GotToPoint);
  EXPECT_NEAR(glm::length(ours.GetDivision(0).GetFormation().Destination() - commands->AimPoint()),
              0, 1e-3f);

  Press(Engine::Key::Digit7);
  EXPECT_EQ(ours.GetDivision(0).GetFormationType(), FormationType::Wedge);
  const float space = ours.GetDivision(0).GetFormation().Space();
  Press(Engine::Key::Equals);
  EXPECT_GT(ours.GetDivision(0).GetFormation().Space(), space);
  (void)spearman;
}

}  // namespace
}  // namespace Vessaro
