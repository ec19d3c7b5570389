/*
 * Checks the agent that ties a fighter to its side, division, brain and banner. The hero's orders
 * pass through the team to the divisions that are listening and are announced as messages;
 * divisions pass them on to their members' brains and movers. Other tests follow a fighter as it
 * mounts, dies, is switched off and on or changes command, and make sure it is in the right
 * division with its handlers attached once. The last part compares the search for the nearest
 * enemy with a plain search over every fighter. Teams, remembered places and default states are
 * shared, so tests that change them have to leave them in order.
 */
#include "campaign/battle/soldier_agent.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "campaign/battle/feeds.h"
#include "engine/actors/channels.h"
#include "engine/actors/weapons.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {
namespace {

class SoldierAgentTest : public BattleTest {
 protected:
  // The rows are made before LeftBottomMessages is added, so its children are already there when
  // it starts. Each announced text is also kept in shown, where shown.back() is the latest.
  void SetUp() override {
    BattleTest::SetUp();
    Engine::SceneObject* list = world.CreateObject("Orders");
    for (int i = 0; i < 3; ++i) {
      Engine::SceneObject* row = world.CreateObject("Row", list);
      row->AddComponent<Engine::RectTransform>()->SetSize({200, 30});
      row->AddComponent<Engine::Label>();
    }
    orders = list->AddComponent<LeftBottomMessages>();
    orders->OnSetLeftBottomMessage->Listen(
        nullptr, [this](const std::string& text) { shown.push_back(text); });
  }

  // The hero is made with no side of his own and ends up on the player's. Three footmen in
  // division 0 and three knights in division 2 are enough for both formations to work, since two
  // members are left to go their own way.
  SoldierAgent* Hero() {
    SoldierAgent* hero = Fighter("Hero", TeamEnum::Default, 0, {}, true, true);
    for (int i = 0; i < 3; ++i) Fighter("Footman", TeamEnum::Team1, 0);
    for (int i = 0; i < 3; ++i) Fighter("Knight", TeamEnum::Team1, 2);
    return hero;
  }

  LeftBottomMessages* orders = nullptr;
  std::vector<std::string> shown;
};

TEST_F(SoldierAgentTest, OrdersReachListeningDivisionsAndAreAnnounced) {
  SoldierAgent* hero = Hero();
  EXPECT_EQ(&hero->GetTeam(), &Teams::Team1());
  EXPECT_FALSE(Teams::Team1().GetDivision(0).Contains(hero)) << "the hero leads no division";

  // The orders take the numbers of the enums. Number 2 is the wedge, and it reaches division 5
  // although nobody is in it.
  hero->SetFormation(2);
  EXPECT_EQ(shown.back(), "Everyone! Wedge Formation");
  EXPECT_EQ(Teams::Team1().GetDivision(5).GetFormationType(), FormationType::Wedge);
  // The messages move through a set of rows, so the row with the newest one is found through
  // TopUIIndex and not taken as the first.
  Engine::Label* top = orders->RichTextArray[static_cast<std::size_t>(orders->TopUIIndex())].Get();
  EXPECT_EQ(top->text(), "Everyone! Wedge Formation");
  EXPECT_EQ(top->colour, (Engine::Colour{0, 1, 1, 1}));

  // From here orders go to division 2 alone, and the announcements name it. Division 0 is checked
  // alongside to show that it keeps its own command and spacing.
  hero->SetSingleDivisionListening(Divisions::Cavalry);
  EXPECT_EQ(shown.back(), "Cavalry! ");
  EXPECT_FALSE(Teams::Team1().IsAllListening);
  hero->SetCommand(3);
  EXPECT_EQ(shown.back(), "Cavalry: Follow Me");
  EXPECT_EQ(Teams::Team1().GetDivision(2).Command(), Commands::FollowLeader);
  EXPECT_EQ(Teams::Team1().GetDivision(0).Command(), Commands::Stop);
  hero->SpreadOutOrClose(true);
  EXPECT_EQ(shown.back(), "Cavalry! Spread Out! ");
  // One call adds 0.75 to the starting spacing of 2.
  EXPECT_EQ(Teams::Team1().GetDivision(2).GetFormation().Space(), 2.75f);
  EXPECT_EQ(Teams::Team1().GetDivision(0).GetFormation().Space(), 2.0f);
  hero->SpreadOutOrClose(false);
  EXPECT_EQ(shown.back(), "Cavalry! Stand Close! ");

  // Numbers beyond the known commands and formations are dropped without a message, so the count
  // must not move.
  const std::size_t before = shown.size();
  hero->SetCommand(9);
  hero->SetFormation(7);
  EXPECT_EQ(shown.size(), before);

  hero->SetAllDivisionsListening();
  EXPECT_EQ(shown.back(), "Everyone! ");
  // Number 4 disbands: every division of the team goes back to having no formation, since all are
  // listening again.
  hero->SetFormation(4);
  EXPECT_EQ(shown.back(), "Everyone! Disbanded");
  for (const auto& division : Teams::Team1().GetDivisions())
    EXPECT_EQ(division->GetFormationType(), FormationType::None);
  hero->SetCommand(4);
  EXPECT_EQ(shown.back(), "Everyone: Charge");
}

TEST_F(SoldierAgentTest, ListeningReachesMembersAndBanners) {
  auto banner_of = [this](SoldierAgent* agent) {
    (void)this;
    // The argument lets the search reach switched-off children; without it the enemy's hidden
    // banner would not be found.
    return agent->object().GetComponentInChildren<BannerIcon>(true);
  };
  auto make = [&](TeamEnum team) {
    Engine::SceneObject* body = world.CreateObject("Footman");
    // The body stays off while it is put together, so the agent enters its side when switched on,
    // with its banner in place and teamEnum already set.
    body->SetActive(false);
    body->AddComponent<Engine::Actors::AnimalController>();
    Engine::SceneObject* flag = world.CreateObject("Banner", body);
    world.CreateObject("Circle", flag);
    flag->AddComponent<BannerIcon>();
    auto* agent = body->AddComponent<SoldierAgent>();
    agent->teamEnum = team;
    body->SetActive(true);
    return agent;
  };
  SoldierAgent* friendly = make(TeamEnum::Team1);
  SoldierAgent* enemy = make(TeamEnum::Team2);
  EXPECT_FALSE(banner_of(enemy)->object().activeSelf());
  ASSERT_TRUE(banner_of(friendly)->object().activeSelf());
  EXPECT_TRUE(banner_of(friendly)->listenCircle->activeSelf());
  // The division is told, not the fighter: its members stop listening too and their banner circles
  // go out.
  Teams::Team1().GetDivision(0).SetIsListening(false);
  EXPECT_FALSE(friendly->IsListening());
  EXPECT_FALSE(banner_of(friendly)->listenCircle->activeSelf());
  EXPECT_EQ(friendly->object().layer(), 10);
  EXPECT_EQ(enemy->object().layer(), 23);
}

// An archer with arrows belongs to division 1 on foot and 3 when mounted. With an empty quiver it
// counts as a plain fighter, 0 on foot and 2 when mounted.
TEST_F(SoldierAgentTest, ArchersChangeDivisionAsTheyMountAndDismount) {
  Engine::Actors::Rider* rider = nullptr;
  Engine::Actors::ShootableWeapon* bow = nullptr;
  SoldierAgent* archer =
      Fighter("Archer", TeamEnum::Team1, 1, {}, false, false, [&](Engine::SceneObject& body) {
        auto* weapons = body.AddComponent<Engine::Actors::WeaponManager>();
        rider = body.AddComponent<Engine::Actors::Rider>();
        bow = world.CreateObject("Bow", &body)->AddComponent<Engine::Actors::ShootableWeapon>();
        weapons->Holster(bow);
      });
  ASSERT_EQ(archer->DivisionIndex(), 1);

  Engine::SceneObject* horse = world.CreateObject("Horse");
  horse->SetActive(false);
  horse->AddComponent<Engine::Actors::AnimalController>();
  auto* mount = horse->AddComponent<Engine::Actors::Mount>();
  auto* horse_agent = horse->AddComponent<SoldierAgent>();
  // Set while the horse is still off, so that it is not taken for a foot soldier when it wakes. On
  // its own it sits on layer 20, and only a rider gives it a side.
  horse_agent->isHumanoid = false;
  horse->SetActive(true);
  EXPECT_EQ(horse->layer(), 20);

  rider->MountNow(mount);
  EXPECT_EQ(archer->DivisionIndex(), 3);
  // Both divisions are looked at, because a move that forgot to leave the old one would count the
  // archer twice.
  EXPECT_TRUE(Teams::Team1().GetDivision(3).Contains(archer));
  EXPECT_FALSE(Teams::Team1().GetDivision(1).Contains(archer));
  EXPECT_EQ(horse->layer(), 11) << "the horse takes its rider's side";
  rider->DismountNow();
  EXPECT_EQ(archer->DivisionIndex(), 1);

  // The bow stays in the holster; running out of arrows alone is enough to send the archer to the
  // other divisions at the next mounting.
  bow->totalAmmo = 0;
  rider->MountNow(mount);
  EXPECT_EQ(archer->DivisionIndex(), 2);
  rider->DismountNow();
  EXPECT_EQ(archer->DivisionIndex(), 0);
}

TEST_F(SoldierAgentTest, ReEnablingRestoresTheLivingAndKeepsOneHandlerEach) {
  SoldierAgent* footman = Fighter("Footman", TeamEnum::Team1, 0);
  footman->object().SetActive(false);
  EXPECT_FALSE(footman->IsAlive());
  EXPECT_FALSE(Teams::Team1().HasSoldier(footman));
  footman->object().SetActive(true);
  EXPECT_TRUE(footman->IsAlive());
  EXPECT_TRUE(Teams::Team1().HasSoldier(footman));
  // Switching off must take away the handlers that switching on adds. A count of 2 would mean each
  // order, death or arrival is handled twice after one round of this.
  EXPECT_EQ(Teams::Team1().GetDivision(0).OnCommandChanged.Count(), 1u);
  EXPECT_EQ(footman->DeathState()->onEnterState.Count(), 1u);
  EXPECT_EQ(footman->Brain()->Mover()->onArrived.Count(), 1u);

  // Switched off and dead both read as not alive, so the fighter is now killed first and switched
  // on again to show that only the former is undone.
  Kill(footman);
  footman->object().SetActive(false);
  footman->object().SetActive(true);
  EXPECT_FALSE(footman->IsAlive()) << "the dead stay dead";
}

TEST_F(SoldierAgentTest, DecisionsTestTheBrainsOwnAgentOrItsTargets) {
  SoldierAgent* footman = Fighter("Footman", TeamEnum::Team1, 2);
  SoldierAgent* guard = Fighter("Guard", TeamEnum::Team2, 0);
  Engine::Actors::AIBrain& brain = *footman->Brain();
  Teams::Team1().GetDivision(2).SetCommand(Commands::GotToPoint);

  // As it comes, the check asks about the brain's own agent, whose division has the command. With
  // check set to 2 it looks elsewhere, finds nobody and says no.
  CheckCommand command;
  command.command = Commands::GotToPoint;
  EXPECT_TRUE(command.Decide(brain, 0));
  command.check = 2;
  EXPECT_FALSE(command.Decide(brain, 0));
  CheckDivision division;
  division.division = Divisions::Cavalry;
  EXPECT_TRUE(division.Decide(brain, 0));

  // The check compares the target's team with the one given. No target and no team match each
  // other; no target and Team2 do not; once the guard is the target, Team2 matches.
  CheckTeam team;
  team.check = 1;
  EXPECT_TRUE(team.Decide(brain, 0)) << "no target counts as no side";
  team.team = &Teams::Team2();
  EXPECT_FALSE(team.Decide(brain, 0));
  brain.SetTarget(&guard->object());
  EXPECT_TRUE(team.Decide(brain, 0));
  EXPECT_TRUE(SoldierAgent::AreEnemies(&footman->object(), &guard->object()));
  EXPECT_FALSE(SoldierAgent::AreEnemies(&footman->object(), &footman->object()));
}

TEST_F(SoldierAgentTest, AWorkingFormationTakesTheBrainsOrders) {
  std::vector<SoldierAgent*> line;
  line.reserve(3);
  for (int i = 0; i < 3; ++i) line.push_back(Fighter("Footman", TeamEnum::Team1, 0));
  SoldierAgent* guard = Fighter("Guard", TeamEnum::Team2, 0, {0, 0, 30});
  Division& division = Teams::Team1().GetDivision(0);
  // One member's brain is given the order, but with three members the whole formation takes it.
  // The line keeps its slots at 2, 0 and -2, so line[1] in the middle is sent to the point itself.
  line[0]->Brain()->SetDestination({0, 0, 10});
  EXPECT_EQ(division.GetFormation().Destination(), glm::vec3(0, 0, 10));
  EXPECT_EQ(line[1]->Brain()->Mover()->Destination(), glm::vec3(0, 0, 10));
  line[0]->Brain()->SetTarget(&guard->object());
  EXPECT_EQ(division.GetFormation().Target(), &guard->object());
  // The formation now does the following, so the member's mover must not chase the target by
  // itself.
  EXPECT_FALSE(line[0]->Brain()->Mover()->updateDestination);

  // In a charge each fighter goes its own way. Were the formation still in charge, line[0] would
  // be sent to its slot at (7, 0, 5) and not to the point.
  division.SetCommand(Commands::Charge);
  line[0]->Brain()->SetDestination({5, 0, 5});
  EXPECT_EQ(line[0]->Brain()->Mover()->Destination(), glm::vec3(5, 0, 5));
}

}  // namespace
}  // namespace Vessaro

namespace Vessaro {
namespace {

TEST_F(SoldierAgentTest, FightersFindTheNearestLivingEnemyWithinReach) {
  auto with_body = [](Engine::SceneObject& body) { body.AddComponent<Engine::SphereCollider>(); };
  SoldierAgent* footman =
      Fighter("Footman", TeamEnum::Team1, 0, {0, 0, 0}, false, false, with_body);
  // The dead guard at 1 and the friend at 2 are both nearer than the living guard at 3, so
  // distance alone would choose wrongly. The guard at 5 is a valid enemy but farther off.
  SoldierAgent* dead = Fighter("Guard", TeamEnum::Team2, 0, {1, 0, 0}, false, false, with_body);
  SoldierAgent* near = Fighter("Guard", TeamEnum::Team2, 0, {3, 0, 0}, false, false, with_body);
  Fighter("Guard", TeamEnum::Team2, 0, {5, 0, 0}, false, false, with_body);
  Fighter("Footman", TeamEnum::Team1, 0, {2, 0, 0}, false, false, with_body);
  Kill(dead);
  // No step has been run, so the colliders' places are handed to the physics world by hand before
  // the search.
  Engine::PhysicsWorld::Get()->SyncTransforms();
  auto* legs = dynamic_cast<SoldierMovement*>(footman->Brain()->Mover());
  ASSERT_NE(legs, nullptr);
  legs->UpdateNearestAliveEnemy();
  EXPECT_EQ(legs->NearestAliveEnemy(), near->Animal());

  Engine::SceneObject* head = nullptr;
  EXPECT_EQ(GetAttackTarget(*footman->Brain(), nullptr, head), nullptr)
      << "3 apart is beyond reach";
  // The guard moves from 3 to 1.2 away, which brings it within striking reach. Killing it
  // afterwards shows that a body in reach is no target once dead.
  near->object().transform().SetPosition({1.2f, 0, 0});
  EXPECT_EQ(GetAttackTarget(*footman->Brain(), nullptr, head), &near->object());
  Kill(near);
  EXPECT_EQ(GetAttackTarget(*footman->Brain(), nullptr, head), nullptr);
}

TEST_F(SoldierAgentTest, TheGridFindsTheSameNearestEnemyAsASearchOfEveryFighter) {
  // Two crowds over a field larger than the search reaches, some dead, some riders high in the
  // saddle; after a shuffle of places, every fighter's choice is checked again, within the legs'
  // reach and over the whole field.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-40, 40);
  auto with_body = [](Engine::SceneObject& body) { body.AddComponent<Engine::SphereCollider>(); };
  std::vector<SoldierAgent*> fighters;
  for (int i = 0; i < 160; ++i) {
    const TeamEnum side = i % 2 ? TeamEnum::Team1 : TeamEnum::Team2;
    // Every seventh fighter is lifted by 1.45, so a search that measured only along the ground
    // would sometimes choose another enemy than one that measures in full.
    const float height = i % 7 == 0 ? 1.45f : 0;
    fighters.push_back(Fighter("Fighter", side, 0, {across(random), height, across(random)}, false,
                               false, with_body));
  }
  // Kills 18 of the 160, nine on each side, which leaves 71 living fighters a side.
  for (int i = 0; i < 160; i += 9) Kill(fighters[static_cast<std::size_t>(i)]);
  // The yardstick for the grid: it looks at every fighter, passes over friends and the dead, and
  // keeps the nearest. An enemy exactly at the reach still counts, and an infinite reach covers
  // the whole field.
  auto plain = [&](SoldierAgent& own, float reach) -> Engine::Actors::AnimalController* {
    Engine::Actors::AnimalController* best = nullptr;
    float best_distance = 0;
    const glm::vec3 here = own.object().transform().position();
    for (SoldierAgent* other : fighters) {
      if (!own.IsSoldierEnemy(other) || !other->Animal()->IsAlive()) continue;
      const float distance = glm::distance(here, other->object().transform().position());
      if (distance > reach) continue;
      if (!best || distance < best_distance) {
        best = other->Animal();
        best_distance = distance;
      }
    }
    return best;
  };
  for (int round = 0; round < 2; ++round) {
    int found = 0;
    for (SoldierAgent* own : fighters) {
      if (!own->Animal()->IsAlive()) continue;
      auto* legs = dynamic_cast<SoldierMovement*>(own->Brain()->Mover());
      ASSERT_NE(legs, nullptr);
      // The earlier choice is cleared first, so an update that finds nobody cannot pass on the
      // enemy from the last round.
      legs->ClearEnemies();
      legs->UpdateNearestAliveEnemy();
      const glm::vec3 here = own->object().transform().position();
      EXPECT_EQ(legs->NearestAliveEnemy(), plain(*own, SoldierMovement::SearchRadius)) << here.x;
      found += legs->NearestAliveEnemy() != nullptr;
      Engine::Actors::AnimalController* anywhere =
          SoldierMovement::NearestEnemyOnField(*own, here, &own->Animal()->object());
      EXPECT_EQ(anywhere, plain(*own, std::numeric_limits<float>::infinity())) << here.x;
      // Both sides still have living fighters, so a search without a limit must come up with
      // someone.
      EXPECT_NE(anywhere, nullptr);
      // The colliders gathered for the fighter must be live and lie within the same reach as the
      // choice made from them.
      for (const auto& collider : legs->EnemyColliders()) {
        ASSERT_TRUE(collider);
        EXPECT_LE(glm::distance(collider->object().transform().position(),
                                own->object().transform().position()),
                  SoldierMovement::SearchRadius);
      }
    }
    // Keeps the comparison from passing on empty answers alone, as two searches that both find
    // nobody would agree too.
    EXPECT_GT(found, 40) << "most have an enemy within reach";
    for (SoldierAgent* own : fighters)
      own->object().transform().SetPosition({across(random), 0, across(random)});
    // The search remembers where fighters stood. After they are moved by hand those places must be
    // dropped, or the second round would be answered from the first round's field.
    SoldierMovement::ForgetPlaces();
  }
}

TEST_F(SoldierAgentTest, ANewCommandRestartsTheDivisionsDefaultState) {
  auto hold = std::make_shared<Engine::Actors::AIState>();
  hold->name = "Hold";
  auto shoot = std::make_shared<Engine::Actors::AIState>();
  shoot->name = "Shoot";
  // The list is indexed by division and has to be filled before the fighters are made, since they
  // pick their default state from it. Division 1 gets its second entry; division 6 lies past the
  // end and gets the first.
  SoldierAgent::DefaultDivisionAIStates() = {hold, shoot};
  SoldierAgent* archer = Fighter("Archer", TeamEnum::Team1, 1);
  SoldierAgent* other = Fighter("Footman", TeamEnum::Team1, 6);
  EXPECT_EQ(archer->DefaultAIState, shoot);
  EXPECT_EQ(other->DefaultAIState, hold) << "divisions without a state of their own take the first";
  Teams::Team1().GetDivision(1).SetCommand(Commands::Charge);
  EXPECT_EQ(archer->Brain()->CurrentState(), shoot);
  // The archer is put into another state by hand after it stops listening. Had the new command
  // still reached it, it would be back in shoot.
  archer->SetIsListening(false);
  archer->Brain()->PlayState(hold);
  Teams::Team1().GetDivision(1).SetCommand(Commands::Stop);
  EXPECT_EQ(archer->Brain()->CurrentState(), hold) << "a fighter not listening keeps its state";
  // The list is static and would otherwise give these states to the fighters of later tests.
  SoldierAgent::DefaultDivisionAIStates().clear();
}

}  // namespace
}  // namespace Vessaro
