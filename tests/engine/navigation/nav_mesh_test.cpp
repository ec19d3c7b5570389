/*
 * Builds navigation meshes from hand-made boxes and height fields and checks what queries,
 * obstacles and crowds make of them, with no scene around them. Geometry goes into Build first;
 * paths, nearest points, obstacles and crowd agents all depend on a mesh that was built. Added or
 * removed obstacles wait as pending changes until a query applies them, and the tile build counter
 * shows how much work that took. Most checks compare a path's length or corners with distances
 * worked out from the box sizes, so changing a box means working its limits out again.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/log/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/physics/height_field.h"

namespace Engine {
namespace {

// The quaternion constructor takes w first, so this is the identity rotation.
constexpr glm::quat kUnturned(1, 0, 0, 0);

NavMeshSettings SmallTiles() {
  NavMeshSettings settings;
  // The limits on rebuilt tiles below depend on this size; the other settings keep their defaults.
  settings.tile_size = 32;
  return settings;
}

// A flat yard 60 x 60 with its top at y = 0, centred on the origin.
NavMeshGeometry Yard() {
  NavMeshGeometry geometry;
  // Boxes are given by centre and half extents here, so 30 stands for a side of 60.
  geometry.AddBox({0, -0.5f, 0}, {30, 0.5f, 30}, kUnturned, kWalkableArea);
  return geometry;
}

float PathLength(const NavPath& path) {
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    length += glm::distance(path.corners[i - 1], path.corners[i]);
  return length;
}

bool Reachable(const NavMesh& mesh, glm::vec3 point) {
  // Asks just whether walkable mesh lies within 0.3 of the point. No path is searched, so an
  // enclosed spot with mesh inside would count too.
  return mesh.NearestPoint(point, 0.3f).has_value();
}

TEST(NavMesh, OpenGroundGivesAStraightCompletePath) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  NavPath path = mesh.FindPath({-20, 0, -20}, {20, 0, 15});
  ASSERT_EQ(path.status, PathStatus::Complete);
  // Start and end alone: crossing tile borders must not leave corners on a straight path.
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_LT(glm::distance(path.corners.front(), glm::vec3(-20, 0, -20)), 0.25f);
  EXPECT_LT(glm::distance(path.corners.back(), glm::vec3(20, 0, 15)), 0.25f);
}

TEST(NavMesh, PathBendsAroundABlockInTheGeometry) {
  NavMeshGeometry geometry = Yard();
  // Covers x from -2 to 2 and z from -10 to 10 and stands 2 high, right across the straight line
  // between the two ends.
  geometry.AddBox({0, 1, 0}, {2, 1, 10}, kUnturned, kNotWalkable);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geometry, SmallTiles()));
  NavPath path = mesh.FindPath({-10, 0, 0}, {10, 0, 0});
  ASSERT_EQ(path.status, PathStatus::Complete);
  // A start, a bend at either corner of one end of the block, and the goal.
  ASSERT_GE(path.corners.size(), 4u);
  for (const glm::vec3& corner : path.corners) {
    // The block's half extents grown by 0.4, so corners must keep a distance from the wall and not
    // merely stay out of it.
    EXPECT_FALSE(std::abs(corner.x) < 2.4f && std::abs(corner.z) < 10.4f)
        << corner.x << ", " << corner.z;
  }
  // A path over the single point (0, 10) would be 2 * 14.14 = 28.28 long, and the real way round a
  // block 4 thick is longer still; 1 is taken off as tolerance.
  EXPECT_GT(PathLength(path), 2 * std::sqrt(10.0f * 10.0f + 10.0f * 10.0f) - 1);
  // Its flat top is not walkable ground.
  EXPECT_FALSE(mesh.NearestPoint({0, 2, 0}, 1.0f));
}

TEST(NavMesh, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshGeometry geometry = Yard();
  // A pen closed on all four sides around (15, 15).
  geometry.AddBox({15, 1, 10}, {5, 1, 0.5f}, kUnturned, kNotWalkable);
  geometry.AddBox({15, 1, 20}, {5, 1, 0.5f}, kUnturned, kNotWalkable);
  geometry.AddBox({10, 1, 15}, {0.5f, 1, 5}, kUnturned, kNotWalkable);
  geometry.AddBox({20, 1, 15}, {0.5f, 1, 5}, kUnturned, kNotWalkable);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geometry, SmallTiles()));
  NavPath path = mesh.FindPath({-10, 0, -10}, {15, 0, 15});
  ASSERT_EQ(path.status, PathStatus::Partial);
  glm::vec3 end = path.corners.back();
  // The walls' inner faces stand 4.5 from the goal and the outer ones 5.5, so this range fits a
  // walker stopped outside the pen.
  EXPECT_GT(glm::distance(end, glm::vec3(15, 0, 15)), 4.5f);
  EXPECT_LT(glm::distance(end, glm::vec3(15, 0, 15)), 7.0f);
}

TEST(NavMesh, EndsAwayFromTheMeshGiveNoPath) {
  NavMesh mesh;
  // A mesh that was not built yet answers a query with None.
  EXPECT_EQ(mesh.FindPath({0, 0, 0}, {1, 0, 1}).status, PathStatus::None);
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  NavPath path = mesh.FindPath({0, 0, 0}, {100, 0, 0});
  EXPECT_EQ(path.status, PathStatus::None);
  EXPECT_TRUE(path.corners.empty());
  // Height counts as well: this start is over the yard, but 30 above it.
  EXPECT_EQ(mesh.FindPath({0, 30, 0}, {5, 0, 0}).status, PathStatus::None);
}

TEST(NavMesh, NearestPointKeepsWithinTheRadius) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  auto above = mesh.NearestPoint({3, 4, 5}, 5);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 3, 0.01f);
  EXPECT_NEAR(above->y, 0, 0.25f);
  EXPECT_NEAR(above->z, 5, 0.01f);
  // Uses the height just found, since the mesh may lie up to 0.25 off the true floor. The radius
  // ends 0.01 short of that surface, so the search must fail.
  EXPECT_FALSE(mesh.NearestPoint({3, 4, 5}, 4 - above->y - 0.01f)) << above->y;
  // Beyond the yard's edge the mesh is reached at its eroded border.
  auto beside = mesh.NearestPoint({33, 0, 0}, 5);
  ASSERT_TRUE(beside);
  // The yard ends at x = 30, and the walkable mesh stops about 0.8 before it.
  EXPECT_NEAR(beside->x, 29.2f, 0.4f);
  // Ten from the edge, twice the radius.
  EXPECT_FALSE(mesh.NearestPoint({40, 0, 0}, 5));
}

TEST(NavMesh, BuildingCarvesOnlyTheTilesUnderIt) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  ASSERT_EQ(mesh.FindPath({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u);
  // The counter keeps running, so the cost of a change is the difference between two readings.
  std::uint64_t built = mesh.TileBuildCount();

  NavObstacleId house = mesh.AddBoxObstacle({0, 1.5f, 0}, {3, 1.5f, 3}, kUnturned);
  ASSERT_NE(house, 0u);
  // Adding the obstacle merely queues the change; the path query that follows carries it out
  // before it searches.
  EXPECT_TRUE(mesh.HasPendingChanges());
  NavPath around = mesh.FindPath({-10, 0, 0}, {10, 0, 0});
  EXPECT_FALSE(mesh.HasPendingChanges());
  EXPECT_EQ(around.status, PathStatus::Complete);
  EXPECT_GT(around.corners.size(), 2u);
  EXPECT_FALSE(Reachable(mesh, {0, 0, 0}));
  std::uint64_t carved = mesh.TileBuildCount() - built;
  EXPECT_GE(carved, 1u);
  // Four is the number of tiles that can meet at one corner, enough for a house smaller than a
  // tile.
  EXPECT_LE(carved, 4u) << "of " << mesh.TileCount();

  mesh.RemoveObstacle(house);
  // Back to two corners, so the tiles under the house were filled in again and not left with a
  // hole.
  EXPECT_EQ(mesh.FindPath({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u);
  EXPECT_EQ(mesh.ObstacleCount(), 0u);
}

TEST(NavMesh, TurnedLongWallIsCarvedAlongItsWholeLength) {
  NavMeshGeometry geometry;
  geometry.AddBox({0, -0.5f, 0}, {80, 0.5f, 80}, kUnturned, kWalkableArea);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geometry, SmallTiles()));
  // 120 long, far more than the few tiles one carving may touch; turned by 30 degrees about y.
  glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  ASSERT_NE(mesh.AddBoxObstacle({0, 1, 0}, {60, 1, 0.5f}, turn), 0u);
  // The wall's direction after the turn, about (0.87, 0, -0.5). Its mirror image in z is where the
  // wall would lie if the angle were applied with the wrong sign.
  glm::vec3 along = turn * glm::vec3(1, 0, 0);
  glm::vec3 mirrored(along.x, 0, -along.z);
  // Samples are spread unevenly along the 60 on either side of the centre, so that a gap between
  // two pieces of the carving or a missing end has a chance to show.
  for (float t : {-55.0f, -30.0f, -5.0f, 20.0f, 50.0f}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(Reachable(mesh, along * t));
    EXPECT_TRUE(Reachable(mesh, mirrored * t));
  }
  NavPath path = mesh.FindPath(glm::vec3(0, 0, 10), glm::vec3(0, 0, -10));
  EXPECT_EQ(path.status, PathStatus::Complete);
  // Round either end the way is about 56 + 66 = 122, while a gap in the wall would let a path of
  // some 20 through.
  EXPECT_GT(PathLength(path), 100.0f);
}

TEST(NavMesh, CylinderObstacleBlocksAroundItsBase) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  // The position is given at floor height, not at half height as for the boxes.
  mesh.AddCylinderObstacle({5, 0, 5}, 2, 3);
  // 1.5 from the axis, inside the radius of 2; the next point is 4 away and free.
  EXPECT_FALSE(Reachable(mesh, {5, 0, 6.5f}));
  EXPECT_TRUE(Reachable(mesh, {5, 0, 9}));
}

TEST(NavMesh, AreaMaskKeepsPathsOffOtherAreas) {
  const std::uint8_t kMarsh = 3;
  NavMeshGeometry geometry;
  geometry.AddBox({0, -0.5f, -15}, {30, 0.5f, 15}, kUnturned, kWalkableArea);
  geometry.AddBox({0, -0.5f, 15}, {30, 0.5f, 15}, kUnturned, kWalkableArea);
  // Its top lies 0.01 above the yard, so the marsh wins where the two overlap. It covers x from
  // -30 to 20 and z from -3 to 3.
  geometry.AddBox({-5, -0.49f, 0}, {25, 0.5f, 3}, kUnturned,
                  kMarsh);  // a marsh across, open at x > 20
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geometry, SmallTiles()));
  glm::vec3 from(0, 0, -10), to(0, 0, 10);
  NavPath straight = mesh.FindPath(from, to, kAllAreas);
  NavPath dry = mesh.FindPath(from, to, LayerBit(kWalkableArea));
  ASSERT_EQ(straight.status, PathStatus::Complete);
  ASSERT_EQ(dry.status, PathStatus::Complete);
  // Straight through the marsh is 20. Round its end at (20, -3) and (20, 3) it is 21.2 + 6 + 21.2
  // = 48.4, so 21 and 40 tell the two routes apart.
  EXPECT_LT(PathLength(straight), 21);
  EXPECT_GT(PathLength(dry), 40);
  // The same point is found or not depending on the mask alone, so nearest points obey areas just
  // as paths do.
  EXPECT_TRUE(mesh.NearestPoint({0, 0, 0}, 0.5f, LayerBit(kMarsh)));
  EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, 0.5f, LayerBit(kWalkableArea)));
}

TEST(NavMesh, FollowsTerrainHeight) {
  // The braces make the product a size_t before it is used as a length.
  std::vector<float> heights(std::size_t{41} * 41);
  for (std::size_t j = 0; j < 41; ++j) {
    for (std::size_t i = 0; i < 41; ++i) {
      // Samples lie row by row, i along x and j along z. The values stay between -2 and 4.
      heights[j * 41 + i] =
          2.0f * std::sin(static_cast<float>(i) * 0.15f) + 0.05f * static_cast<float>(j);
    }
  }
  HeightField field(41, 41, {1.5f, 1.5f}, heights);
  NavMeshGeometry geometry;
  geometry.AddHeightField(field, {-30, 0, -30}, kWalkableArea);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geometry, SmallTiles()));
  for (glm::vec2 p : {glm::vec2(-20, -10), glm::vec2(0, 0), glm::vec2(17, 21)}) {
    // From y = 10 a radius of 12 reaches down to -2, the lowest height the formula can give.
    auto point = mesh.NearestPoint({p.x, 10, p.y}, 12);
    ASSERT_TRUE(point);
    // The field starts at -30 in both directions, so 30 turns a world position into one on the
    // field.
    EXPECT_NEAR(point->y, field.SampleHeight(p.x + 30, p.y + 30), 0.4f);
  }
  EXPECT_EQ(mesh.FindPath({-25, 0, -25}, {25, 3, 25}).status, PathStatus::Complete);
}

TEST(NavMesh, RejectsBadGeometryWithAReason) {
  Log::Capture log;
  NavMesh mesh;
  NavMeshGeometry geometry = Yard();
  // Adds one whole triangle with its area, so that the counts still match and the vertex number is
  // the one thing wrong.
  geometry.indices.push_back(99999);
  geometry.indices.push_back(0);
  geometry.indices.push_back(1);
  geometry.areas.push_back(kWalkableArea);
  EXPECT_FALSE(mesh.Build(geometry, SmallTiles()));
  // A refused build leaves the mesh unbuilt, and adding an obstacle to it gives the id 0.
  EXPECT_FALSE(mesh.IsBuilt());
  EXPECT_TRUE(log.Contains("names vertex 99999"));
  EXPECT_FALSE(mesh.Build(NavMeshGeometry{}, SmallTiles()));
  EXPECT_EQ(mesh.AddBoxObstacle({0, 0, 0}, {1, 1, 1}, kUnturned), 0u);
}

TEST(NavMesh, WallThatDoesNotFitLeavesNoPieceBehind) {
  NavMeshSettings settings = SmallTiles();
  // Small enough that a long wall, which is split into pieces, runs out of room partway through.
  settings.max_obstacles = 3;
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), settings));
  Log::Capture log;
  // Fifty long, it needs more pieces than the mesh has room for.
  EXPECT_EQ(mesh.AddBoxObstacle({0, 1, 0}, {25, 1, 0.5f}, kUnturned), 0u);
  EXPECT_TRUE(log.Contains("no room for another obstacle"));
  // Pieces already placed are taken back, so a wall is there as a whole or not at all.
  EXPECT_EQ(mesh.ObstacleCount(), 0u);
  // The room the failed wall took is given back at once.
  EXPECT_NE(mesh.AddBoxObstacle({0, 1, 0}, {2, 1, 2}, kUnturned), 0u);
  // Both points lie where the failed wall would have stood, away from the small box added after
  // it.
  EXPECT_TRUE(Reachable(mesh, {-20, 0, 0}));
  EXPECT_TRUE(Reachable(mesh, {20, 0, 0}));
  EXPECT_FALSE(Reachable(mesh, {0, 0, 0}));
}

TEST(NavCrowd, AgentsCrossingEachOtherReachTheirGoalsWithoutOverlapping) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  NavCrowd crowd(mesh, 32, 0.6f);
  CrowdAgentParams params;
  params.radius = 0.5f;
  std::vector<CrowdAgentId> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < 8; ++i) {
    // Lines run from z = -7 to 7, 2 apart. On each line two agents start 20 apart and head for
    // each other's place, and agents and goals are pushed together so that one index fits both.
    float z = -7.0f + 2.0f * static_cast<float>(i);
    agents.push_back(crowd.AddAgent({-10, 0, z}, params));
    goals.emplace_back(10, 0, z);
    agents.push_back(crowd.AddAgent({10, 0, z}, params));
    goals.emplace_back(-10, 0, z);
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    // A refused agent gets -1, as the last check shows, so the sign has to be tested before the id
    // is used.
    ASSERT_GE(agents[i], 0);
    ASSERT_TRUE(crowd.SetDestination(agents[i], goals[i]));
  }
  float closest = INFINITY;
  // Twenty seconds of simulated time. Every pair is measured after each update, since an overlap
  // could come and go between the start and the end.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    crowd.Update(1.0f / 60.0f);
    for (size_t a = 0; a < agents.size(); ++a) {
      for (size_t b = a + 1; b < agents.size(); ++b) {
        closest =
            std::min(closest, glm::distance(crowd.Position(agents[a]), crowd.Position(agents[b])));
      }
    }
  }
  for (size_t i = 0; i < agents.size(); ++i) EXPECT_TRUE(crowd.HasArrived(agents[i], 1.0f)) << i;
  EXPECT_GT(closest, 0.6f);
  EXPECT_EQ(crowd.AddAgent({100, 0, 0}, params), -1);
}

TEST(NavCrowd, KeepsItsAgentsWhenTheMeshIsRebuilt) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  NavCrowd crowd(mesh, 4, 0.5f);
  CrowdAgentId first = crowd.AddAgent({-5, 0, 0}, {});
  CrowdAgentId second = crowd.AddAgent({5, 0, 5}, {});
  // Removing the first agent leaves a gap in front of the second, whose id must go on working,
  // also after the rebuild.
  crowd.RemoveAgent(first);
  ASSERT_TRUE(crowd.SetDestination(second, {5, 0, -5}));
  crowd.Update(0.5f);
  // Rebuilds the mesh in the middle of the walk. The destination is not set again, so arrival
  // shows that the crowd carried agent and goal over to the new mesh.
  ASSERT_TRUE(mesh.Build(Yard(), SmallTiles()));
  for (int frame = 0; frame < 300; ++frame) crowd.Update(1.0f / 30.0f);
  EXPECT_EQ(crowd.AgentCount(), 1u);
  EXPECT_TRUE(crowd.HasArrived(second, 0.5f));
}

}  // namespace
}  // namespace Engine
