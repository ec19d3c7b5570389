/*
 * Exercises the two sides of a battle from the top down: the teams with their layers and enemies,
 * the divisions inside them, the formation each division holds, and the TeamAI component that
 * appoints leaders and orders charges. The teams come from static accessors, so a test changes
 * them in place and reads the result back through the same accessors. Orders go to a team, which
 * passes them to its listening divisions or to one chosen by index, and a division then adjusts
 * its formation. Tests with TeamAI also step the world, because its decisions depend on elapsed
 * time.
 */
#include "campaign/battle/team.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_fixture.h"
#include "campaign/battle/formation.h"
#include "campaign/battle/soldier_agent.h"

namespace Vessaro {
namespace {

using TeamTest = BattleTest;

TEST_F(TeamTest, SidesFollowTheLayerTable) {
  Team& team2 = Teams::Team2();
  ASSERT_EQ(team2.EnemyTeams.size(), 2u);
  EXPECT_EQ(team2.EnemyTeams[0], &Teams::Team1());
  EXPECT_EQ(team2.EnemyTeams[1], &Teams::AllyTeam());
  EXPECT_TRUE(team2.AllyTeams.empty());
  EXPECT_EQ(team2.EnemiesLayerMask(), 1024);
  EXPECT_EQ(team2.TeamLayer(), 23);
  EXPECT_EQ(team2.MountLayer(), 24);
  // 8388608 is 1 << 23, the bit of the layer that Team2 reports as its TeamLayer, so Team1's mask
  // selects Team2's soldiers. Team2's own mask of 1024 is 1 << 10 in the same way.
  EXPECT_EQ(Teams::Team1().EnemiesLayerMask(), 8388608);
  EXPECT_EQ(Teams::Team1().AllyTeams, std::vector<Team*>{&Teams::AllyTeam()});
  EXPECT_TRUE(Teams::Default().EnemyTeams.empty());
  EXPECT_EQ(Teams::Default().EnemiesLayerMask(), 0);
  EXPECT_EQ(Teams::Default().TeamLayer(), 20);
  EXPECT_EQ(Team::PlayerTeam(), &Teams::Team1());
  std::vector<int> ids;
  for (Team* team : Team::TeamList()) ids.push_back(team->TeamID());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TeamTest, DivisionsAreNamedAndStopByIndex) {
  const char* names[] = {"Infantry", "Archer",  "Cavalry", "Harcher", "Class 5",
                         "Class 6",  "Class 7", "Class 8", "Class 9"};
  const float stops[] = {1, 1, 2, 3, 4, 4, 4, 4, 4};
  for (int i = 0; i < Team::divisionNum; ++i) {
    Division& division = Teams::Team1().GetDivision(i);
    EXPECT_EQ(division.Name(), names[i]);
    EXPECT_EQ(division.GetFormation().StopDistance, stops[i]) << i;
    EXPECT_EQ(division.GetFormation().Space(), 2.0f);
    EXPECT_EQ(division.GetFormationType(), FormationType::Line);
  }
  // A division built directly with a name keeps that name and gets 1.5 spacing, where the team's
  // own divisions have 2.0.
  Division named(Teams::Team1(), 0, "Guard");
  EXPECT_EQ(named.Name(), "Guard");
  EXPECT_EQ(named.GetFormation().Space(), 1.5f);
  EXPECT_EQ(named.GetFormation().StopDistance, 1.0f);
  EXPECT_EQ(Division::GetEnumDescription(Commands::AttackFocusedEnemy), "Attack the Target");
  EXPECT_EQ(Division::GetEnumDescription(Divisions::HorseArcher), "HorseArcher");
}

TEST_F(TeamTest, CommandsReachListeningDivisionsOrOneByIndex) {
  Team& team = Teams::Team2();
  // With division 1 as the sole listener, a team-wide order has to change exactly one of the nine
  // and leave the others at Stop.
  for (int i = 0; i < Team::divisionNum; ++i) team.GetDivision(i).SetIsListening(i == 1);
  team.SetCommand(Commands::Charge);
  for (int i = 0; i < Team::divisionNum; ++i)
    EXPECT_EQ(team.GetDivision(i).Command(), i == 1 ? Commands::Charge : Commands::Stop) << i;

  team.SetCommand(0, Commands::FollowLeader);
  EXPECT_EQ(team.GetDivision(0).Command(), Commands::FollowLeader);
  // 9 and -1 lie just outside the valid indices 0 to 8. Such an order is dropped without touching
  // the nearest division, which the checks on 0 and 8 confirm.
  team.SetCommand(9, Commands::Charge);
  team.SetCommand(-1, Commands::Charge);
  EXPECT_EQ(team.GetDivision(0).Command(), Commands::FollowLeader);
  EXPECT_EQ(team.GetDivision(8).Command(), Commands::Stop);
}

TEST_F(TeamTest, ChargeDissolvesTheFormationAndStopClearsTheTarget) {
  Division& division = Teams::Team1().GetDivision(0);
  Engine::SceneObject* flag = world.CreateObject("Flag");
  division.SetCommand(Commands::AttackFocusedEnemy);
  division.SetTarget(flag);
  // Following the leader keeps the target, while the Stop below clears it.
  division.SetCommand(Commands::FollowLeader);
  EXPECT_EQ(division.GetFormation().Target(), flag);
  division.SetCommand(Commands::Stop);
  EXPECT_EQ(division.GetFormation().Target(), nullptr);
  division.SetTarget(flag);
  division.SetCommand(Commands::Charge);
  EXPECT_EQ(division.GetFormation().Target(), nullptr);
  EXPECT_EQ(division.GetFormationType(), FormationType::None);
}

TEST_F(TeamTest, OneDestinationPerCommand) {
  Division& division = Teams::Team1().GetDivision(2);
  Formation& formation = division.GetFormation();
  division.SetDestination({5, 0, 5}, {1, 0, 0});
  // A command accepts one destination. This second call is ignored, position and direction alike,
  // until a new command opens the way for another.
  division.SetDestination({9, 0, 9}, {0, 0, -1});
  EXPECT_EQ(formation.Destination(), glm::vec3(5, 0, 5));
  EXPECT_EQ(formation.Direction(), glm::vec3(1, 0, 0));

  division.SetCommand(Commands::GotToPoint);
  division.SetDestination({7, 0, 7}, {0, 0, 0});
  EXPECT_EQ(formation.Destination(), glm::vec3(7, 0, 7));
  EXPECT_EQ(formation.Direction(), glm::vec3(1, 0, 0)) << "a zero direction keeps the old one";
}

TEST_F(TeamTest, RandomAliveSoldierNeverPicksTheDead) {
  std::vector<SoldierAgent*> agents;
  agents.reserve(4);
  for (int i = 0; i < 4; ++i) agents.push_back(Fighter("Guard", TeamEnum::Team2, 0));
  ASSERT_EQ(Teams::Team2().Soldiers().size(), 4u);
  // Dead members that have not left yet still stand in the list.
  for (int i = 0; i < 3; ++i)
    agents[static_cast<std::size_t>(i)]->Animal()->ActivateState(Engine::Actors::StateId::Death);
  // The draw is random, so it is repeated fifty times. A null result is accepted, a dead guard is
  // not.
  for (int round = 0; round < 50; ++round) {
    SoldierAgent* drawn = Teams::GetRandomAliveSoldier(Teams::Team2(), 0);
    EXPECT_TRUE(drawn == nullptr || drawn == agents[3]);
  }
  EXPECT_EQ(Teams::GetRandomAliveSoldier(Teams::Team1(), 0), nullptr);
  EXPECT_EQ(Teams::GetRandomAliveSoldier(Teams::Team2(), 4), nullptr);
  // Team1 has no soldiers here, so it must not be the team drawn.
  EXPECT_EQ(Teams::GetRandomValidTeam({&Teams::Team1(), &Teams::Team2()}, 0) == &Teams::Team1(),
            false);
  EXPECT_EQ(Teams::GetRandomValidTeam({}, 0), nullptr);
}

TEST_F(TeamTest, TeamAIAppointsLeadersAndThePlayersSideChargesAtThreeSeconds) {
  world.CreateObject("TeamAI")->AddComponent<TeamAI>();
  // The hero is created on the Default side, yet ends up in Team1 as its leader.
  SoldierAgent* hero = Fighter("Hero", TeamEnum::Default, 0, {}, true, true);
  for (int i = 0; i < 3; ++i) Fighter("Footman", TeamEnum::Team1, 0);
  for (int i = 0; i < 3; ++i) Fighter("Guard", TeamEnum::Team2, 0);
  EXPECT_EQ(Teams::Team1().Leader(), hero);
  EXPECT_EQ(&hero->GetTeam(), &Teams::Team1());

  world.Step(0.1f);
  ASSERT_NE(Teams::Team2().Leader(), nullptr);
  EXPECT_EQ(Teams::Team2().GetDivision(0).Command(), Commands::Charge);
  EXPECT_NE(Teams::Team1().GetDivision(0).Command(), Commands::Charge);
  // Together with the first step this makes 32 steps of 0.1, or 3.2 seconds, enough to pass the
  // three second mark despite float rounding.
  for (int i = 0; i < 31; ++i) world.Step(0.1f);
  EXPECT_EQ(Teams::Team1().GetDivision(0).Command(), Commands::Charge);
}

TEST_F(TeamTest, ALeadersDeathAppointsALivingLeaderAndCharges) {
  world.CreateObject("TeamAI")->AddComponent<TeamAI>();
  std::vector<SoldierAgent*> guards;
  guards.reserve(4);
  for (int i = 0; i < 4; ++i) guards.push_back(Fighter("Guard", TeamEnum::Team2, i % 2));
  world.Step(0.1f);
  // Stop is sent before division 1 is made deaf to orders. Both divisions thus start from Stop,
  // and the charge that follows the leader's death can be told apart in each.
  Teams::Team2().SetCommand(Commands::Stop);
  Teams::Team2().GetDivision(1).SetIsListening(false);
  SoldierAgent* old = Teams::Team2().Leader();
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->IsLeader());

  Kill(old);
  SoldierAgent* now = Teams::Team2().Leader();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, old);
  EXPECT_TRUE(now->IsAlive());
  EXPECT_FALSE(old->IsLeader());
  EXPECT_FALSE(Teams::Team2().HasSoldier(old));
  EXPECT_EQ(Teams::Team2().GetDivision(0).Command(), Commands::Charge);
  EXPECT_EQ(Teams::Team2().GetDivision(1).Command(), Commands::Stop) << "not listening";

  // The old leader is already dead and is skipped. Killing the rest also removes each newly
  // appointed leader, until nobody is left to appoint.
  for (SoldierAgent* guard : guards) {
    if (guard->IsAlive()) Kill(guard);
  }
  EXPECT_EQ(Teams::Team2().Leader(), nullptr);
  EXPECT_TRUE(Teams::Team2().Soldiers().empty());
}

}  // namespace
}  // namespace Vessaro
