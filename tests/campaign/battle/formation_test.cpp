/*
 * Checks where a division's formation sends its members and when it sends them again. Fighters
 * join division 0 of the player's side, the formation gives each a slot in joining order, and the
 * tests read both that slot and the destination held by the fighter's mover. Expected slots are
 * worked out for a formation at the origin facing +z with the starting spacing of 2. Changes of
 * shape, spacing, direction, membership or followed target are then made and the new destinations
 * compared.
 */
#include "campaign/battle/formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle_fixture.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"

namespace Vessaro {
namespace {

class FormationTest : public BattleTest {
 protected:
  /// n fighters of the player's side in one division, standing apart from their slots.
  std::vector<SoldierAgent*> Members(int n, int division = 0) {
    // The vector keeps joining order, so members[k] is the holder of slot k. Starting near x = 50
    // keeps a fighter's own place from being mistaken for a slot near the origin.
    std::vector<SoldierAgent*> made;
    made.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      made.push_back(Fighter("Footman", TeamEnum::Team1, division, {50.0f + i, 0, 50}));
    return made;
  }
  // What the mover was last told, not where the fighter stands. No time passes in most of these
  // tests, so the bodies stay put while this changes.
  static glm::vec3 Sent(SoldierAgent* agent) { return agent->Brain()->Mover()->Destination(); }
  static void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
  }
};

TEST_F(FormationTest, ShapesLayTheirSlotsAndMiddleMembers) {
  struct Case {
    const char* name;
    FormationType type;
    int count;
    std::vector<glm::vec3> slots;
    // Indices into the members in joining order.
    int middle0, middle1;  // -1: empty
  };
  // With spacing 2, a line runs from +x to -x: four members stand at 4, 2, 0 and -2, so the middle
  // pair is member 2 at 0 and member 1 at 2. With an odd count both middle places name the same
  // member, as in the line of 3.
  const std::vector<Case> cases = {
      {"line of 4", FormationType::Line, 4, {{4, 0, 0}, {2, 0, 0}, {0, 0, 0}, {-2, 0, 0}}, 2, 1},
      {"line of 3", FormationType::Line, 3, {{2, 0, 0}, {0, 0, 0}, {-2, 0, 0}}, 1, 1},
      {"square of 5",
       FormationType::Square,
       5,
       {{2, 0, -2}, {0, 0, -2}, {-2, 0, -2}, {2, 0, 0}, {0, 0, 0}},
       4,
       4},
      {"square of 3", FormationType::Square, 3, {{2, 0, -2}, {0, 0, -2}, {2, 0, 0}}, 0, -1},
      {"wedge of 4", FormationType::Wedge, 4, {{0, 0, 0}, {-1, 0, 2}, {1, 0, 2}, {-2, 0, 4}}, 0, 0},
  };
  for (const Case& c : cases) {
    // The teams outlive a case, so each shape starts from fresh divisions. The reference is taken
    // after the reset, as one taken before could point at a division that is gone.
    Teams::ResetForTests();
    Division& division = Teams::Team1().GetDivision(0);
    division.SetFormationType(c.type);
    auto members = Members(c.count);
    for (int k = 0; k < c.count; ++k) {
      ExpectNear(division.GetFormation().GetDestination(members[static_cast<std::size_t>(k)]),
                 c.slots[static_cast<std::size_t>(k)], c.name);
      ExpectNear(Sent(members[static_cast<std::size_t>(k)]), c.slots[static_cast<std::size_t>(k)],
                 c.name);
    }
    auto expect_middle = [&](int slot, int member) {
      SoldierAgent* want = member < 0 ? nullptr : members[static_cast<std::size_t>(member)];
      EXPECT_EQ(division.GetFormation().MiddleAgent(slot), want) << c.name << " middle " << slot;
    };
    expect_middle(0, c.middle0);
    expect_middle(1, c.middle1);
    // Members of one shape must be gone before the next, or they would stay in the world beside
    // the new ones.
    for (SoldierAgent* member : members) member->object().DestroyImmediate();
  }
}

TEST_F(FormationTest, PositionIsTheMidpointOfTheMiddleMembers) {
  auto members = Members(4);
  Formation& formation = Teams::Team1().GetDivision(0).GetFormation();
  // The position comes from where the middle members stand, not from their slots, so everyone is
  // first put in place. Members 2 and 1 are then at x = 0 and x = 2, which gives 1.
  for (SoldierAgent* member : members)
    member->object().transform().SetPosition(formation.GetDestination(member));
  ExpectNear(formation.Position(), {1, 0, 0}, "between members 2 and 1");
  members[2]->object().DestroyImmediate();
  members[1]->object().DestroyImmediate();
  EXPECT_EQ(formation.AgentsCount(), 2);
  ExpectNear(formation.Position(), {1, 0, 0}, "the last known place of gone members");
}

TEST_F(FormationTest, CirclesSpreadOverRings) {
  Division& division = Teams::Team1().GetDivision(0);
  division.SetFormationType(FormationType::Circle);
  auto ten = Members(10);
  Formation& formation = division.GetFormation();
  // Ten members 2 apart need a circle 20 round, and 20 / (2 * pi) = 3.1831. They stand 360 / 10 =
  // 36 degrees apart.
  EXPECT_EQ(formation.Rows(), 1);
  for (int j = 0; j < 10; ++j) {
    const glm::vec3 slot = formation.GetDestination(ten[static_cast<std::size_t>(j)]);
    EXPECT_NEAR(glm::length(slot), 3.1831f, 1e-3f);
    // atan2 answers from -180 to 180, so slot 6 at 216 degrees comes out as -144; adding 360 and
    // taking the remainder brings it back to 216.
    const float degrees = glm::degrees(std::atan2(slot.z, slot.x));
    EXPECT_NEAR(std::fmod(degrees + 360.0f, 360.0f), std::fmod(36.0f * j, 360.0f), 1e-2f);
  }
  auto more = Members(90);
  EXPECT_EQ(formation.Rows(), 3);
  std::vector<int> per_ring(3, 0);
  // The rings lie 2.25 apart, and their lengths together make 200, room for 100 members 2 apart.
  // The first two rings hold 26.3 and 33.3 such steps, cut to 26 and 33, which leaves 41 for the
  // outermost.
  const float radii[] = {8.3603f, 10.6103f, 12.8603f};
  for (const auto& [member, slot] : formation.AgentsSet()) {
    for (int ring = 0; ring < 3; ++ring) {
      if (std::abs(glm::length(slot) - radii[ring]) < 1e-3f)
        ++per_ring[static_cast<std::size_t>(ring)];
    }
  }
  EXPECT_EQ(per_ring, (std::vector<int>{26, 33, 41}));
  const auto rings = Formation::CalculateCircles(100, 2, 2.25, 1);
  EXPECT_EQ(rings.circles, 3);
  EXPECT_NEAR(rings.radius, 8.3603, 1e-4);
}

TEST_F(FormationTest, TwoMembersKeepTheirOwnWayUntilAThirdJoins) {
  auto two = Members(2);
  EXPECT_EQ(Sent(two[0]), glm::vec3(0)) << "nobody was sent";
  EXPECT_FALSE(two[0]->Brain()->Mover()->IsMoving());
  auto third = Members(1);
  // The third member brings the formation to work and the earlier ones are sent too, into a line
  // at 2, 0 and -2.
  EXPECT_EQ(Sent(two[0]), glm::vec3(2, 0, 0));
  EXPECT_EQ(Sent(third[0]), glm::vec3(-2, 0, 0));

  // Switching a fighter off takes it out of the formation just as destroying it does.
  third[0]->object().SetActive(false);
  EXPECT_EQ(Teams::Team1().GetDivision(0).GetFormation().AgentsCount(), 2);
}

TEST_F(FormationTest, SpacingIsBoundedAndUnchangedValuesSendNobody) {
  auto members = Members(3);
  Formation& formation = Teams::Team1().GetDivision(0).GetFormation();
  formation.SetSpace(6);
  EXPECT_EQ(formation.Space(), 4.5f);
  formation.SetSpace(0.5f);
  EXPECT_EQ(formation.Space(), 0.75f);

  // A destination no slot could have serves as a marker: if either call below sent the members
  // again, it would be overwritten.
  members[0]->Brain()->Mover()->SetDestination({99, 0, 99}, false);
  formation.SetDestination(formation.Destination());
  EXPECT_EQ(Sent(members[0]), glm::vec3(99, 0, 99));
  formation.SetDirection({0, 0, 1});
  EXPECT_EQ(Sent(members[0]), glm::vec3(99, 0, 99));
  formation.SetDirection({1, 0, 0});
  EXPECT_EQ(formation.Direction(), glm::vec3(1, 0, 0));
  // The first slot of a line of 3 at spacing 0.75 is (0.75, 0, 0) when facing +z. Turning the
  // facing to +x carries +x over to -z.
  ExpectNear(Sent(members[0]), {0, 0, -0.75f}, "line turned to face +x");
}

TEST_F(FormationTest, FollowsItsTargetOncePerInterval) {
  auto members = Members(3);
  Division& division = Teams::Team1().GetDivision(0);
  Engine::SceneObject* flag = world.CreateObject("Flag");
  flag->transform().SetPosition({10, 0, 0});
  world.CreateObject("FormationAI")->AddComponent<FormationAI>();
  division.SetCommand(Commands::FollowLeader);
  division.SetTarget(flag);
  EXPECT_EQ(division.GetFormation().Destination(), glm::vec3(10, 0, 0));

  flag->transform().SetPosition({10, 0, 20});
  flag->transform().LookAt({10, 0, 30});
  // Half a second is short of the interval, so the moved flag goes unnoticed; the next step brings
  // the total to 1.1 s and passes it.
  world.Step(0.5f);
  EXPECT_EQ(division.GetFormation().TargetLastPosition(), glm::vec3(10, 0, 0)) << "not yet";
  world.Step(0.6f);
  EXPECT_EQ(division.GetFormation().TargetLastPosition(), glm::vec3(10, 0, 20));
  ExpectNear(division.GetFormation().Direction(), {0, 0, 1}, "the leader's way");
  // The flag stands at z = 20 and faces +z, so a place 1 behind it is z = 19.
  ExpectNear(division.GetFormation().Destination(), {10, 0, 19}, "one stop behind");

  // A followed fighter that dies lets the formation go.
  SoldierAgent* leader = Fighter("Captain", TeamEnum::Team1, 4, {0, 0, 0});
  division.SetTarget(&leader->object());
  EXPECT_EQ(division.GetFormation().TargetSoldier(), leader);
  Kill(leader);
  world.Step(1.1f);
  EXPECT_EQ(division.GetFormation().Target(), nullptr);
}

}  // namespace
}  // namespace Vessaro
