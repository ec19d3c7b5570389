// Paths, carving and crowds on a colony-sized map: 400 x 400 of rolling ground with 200 buildings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/height_field.h"

namespace {

using Engine::NavMesh;
using Engine::NavPath;
using Engine::PathStatus;
using Clock = std::chrono::steady_clock;

constexpr float kMapSize = 400.0f;
constexpr int kBuildings = 200;

// 201 samples a side make 200 cells, each 2 units wide. The two waves keep heights within -2.5 and
// 2.5.
Engine::HeightField RollingGround() {
  const int samples = 201;
  const float spacing = kMapSize / static_cast<float>(samples - 1);
  const auto stride = static_cast<size_t>(samples);
  std::vector<float> heights(stride * stride);
  for (int j = 0; j < samples; ++j) {
    for (int i = 0; i < samples; ++i) {
      float x = static_cast<float>(i) * spacing;
      float z = static_cast<float>(j) * spacing;
      // Rows follow z and columns follow x, so sample (i, j) lies at j * 201 + i.
      heights[static_cast<size_t>(j) * stride + static_cast<size_t>(i)] =
          1.5f * std::sin(x * 0.03f) + 1.0f * std::cos(z * 0.025f + 0.7f);
    }
  }
  return {samples, samples, {spacing, spacing}, std::move(heights)};
}

// The ground, its buildings and the trips, shared by all benchmarks here. The height field counts
// from its own corner at 0, and `corner` shifts it so that the map is centred on the world's
// origin.
struct Map {
  NavMesh mesh;
  Engine::HeightField ground = RollingGround();
  glm::vec3 corner{-kMapSize / 2, 0, -kMapSize / 2};
  std::vector<std::pair<glm::vec3, glm::vec3>> trips;
  double build_seconds = 0;

  // Turns world coordinates into the field's own before sampling: x = -185 is read at 15.
  glm::vec3 OnGround(float x, float z) const {
    return {x, corner.y + ground.SampleHeight(x - corner.x, z - corner.z), z};
  }
};

// Built once: the ground, then the buildings placed as run-time obstacles, as the colony does.
void Lay(Map& built) {
  Engine::NavMeshGeometry geometry;
  geometry.AddHeightField(built.ground, built.corner, Engine::kWalkableArea);
  // Only the first build is timed; carving the buildings is left out of `build_seconds`.
  auto start = Clock::now();
  built.mesh.Build(geometry, {});
  built.build_seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // The fixed seed repeats the same layout from run to run. The trips draw from the same generator
  // after the buildings, so changing the number of buildings changes the trips as well.
  std::mt19937 random(1187);
  std::uniform_real_distribution<float> spot(-180.0f, 180.0f);
  std::uniform_real_distribution<float> side(2.5f, 6.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 6.2831853f);
  for (int i = 0; i < kBuildings; ++i) {
    glm::vec3 center = built.OnGround(spot(random), spot(random)) + glm::vec3(0, 2, 0);
    built.mesh.AddBoxObstacle(center, {side(random), 3.0f, side(random)},
                              glm::angleAxis(yaw(random), glm::vec3(0, 1, 0)));
  }
  // Applies the obstacles to the mesh before any benchmark asks for a path.
  built.mesh.Update();
  // Trip ends are not checked against the buildings, so one may fall inside a footprint; the
  // `complete` counter shows how many paths reach their goal.
  for (int i = 0; i < 256; ++i) {
    glm::vec3 from = built.OnGround(spot(random), spot(random));
    built.trips.emplace_back(from, built.OnGround(spot(random), spot(random)));
  }
}

Map& TheMap() {
  static Map map;
  // The comma expression runs Lay on the first call only, filling the map in place. That call
  // comes before the caller's timing loop, so no iteration pays for it.
  static bool laid = (Lay(map), true);
  (void)laid;
  return map;
}

// Times each iteration and reports the 99th percentile beside the mean.
class Percentile {
 public:
  // Keeps a reference to the state, so it must end before the state does. The reserve spares the
  // first 65536 samples a reallocation.
  explicit Percentile(benchmark::State& state) : state_(state) { times_.reserve(1 << 16); }
  // The counter is written when the object leaves the benchmark's scope; without samples none is
  // set.
  ~Percentile() {
    if (times_.empty()) return;
    size_t rank = std::min(times_.size() - 1, times_.size() * 99 / 100);
    std::nth_element(times_.begin(), times_.begin() + static_cast<long>(rank), times_.end());
    state_.counters["p99_ms"] = times_[rank];
  }
  void Start() { start_ = Clock::now(); }
  void Stop() {
    // The clock is read before the sample is stored, so the storing is not part of the sample,
    // though the benchmark's own mean includes it.
    times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
  }

 private:
  benchmark::State& state_;
  std::vector<double> times_;
  Clock::time_point start_;
};

// Adds to running totals, which kAvgIterations later divides by the iterations: a `complete` of 1
// means every path was complete, 0.75 three in four.
void Count(const NavPath& path, double& corners, double& complete) {
  corners += static_cast<double>(path.corners.size());
  complete += path.status == PathStatus::Complete ? 1 : 0;
}

void BM_PathAcrossTheMap(benchmark::State& state) {
  Map& map = TheMap();
  // The ends lie outside the ±180 square that holds the building centres, some 523 units apart in
  // a straight line.
  glm::vec3 from = map.OnGround(-185, -185);
  glm::vec3 to = map.OnGround(185, 185);
  double corners = 0, complete = 0;
  Percentile percentile(state);
  for (auto _ : state) {
    percentile.Start();
    NavPath path = map.mesh.FindPath(from, to);
    percentile.Stop();
    benchmark::DoNotOptimize(path.corners.data());
    Count(path, corners, complete);
  }
  state.counters["corners"] = benchmark::Counter(corners, benchmark::Counter::kAvgIterations);
  state.counters["complete"] = benchmark::Counter(complete, benchmark::Counter::kAvgIterations);
  state.counters["build_s"] = map.build_seconds;
}
BENCHMARK(BM_PathAcrossTheMap)
    ->Name("Navigation/Path/400x400/Diagonal")
    ->Unit(benchmark::kMillisecond);

void BM_PathBetweenRandomPoints(benchmark::State& state) {
  Map& map = TheMap();
  double corners = 0, complete = 0;
  size_t next = 0;
  Percentile percentile(state);
  for (auto _ : state) {
    // Trips are taken in turn and start over after 256, chosen before the clock starts.
    const auto& [from, to] = map.trips[next++ % map.trips.size()];
    percentile.Start();
    NavPath path = map.mesh.FindPath(from, to);
    percentile.Stop();
    benchmark::DoNotOptimize(path.corners.data());
    Count(path, corners, complete);
  }
  state.counters["corners"] = benchmark::Counter(corners, benchmark::Counter::kAvgIterations);
  state.counters["complete"] = benchmark::Counter(complete, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathBetweenRandomPoints)
    ->Name("Navigation/Path/400x400/Random")
    ->Unit(benchmark::kMillisecond);

// Placing a building and taking it away again, each followed by the re-carving it causes.
void BM_PlaceBuilding(benchmark::State& state) {
  // This changes the shared map, so each iteration must remove the house it added, or later
  // iterations and benchmarks would meet a different mesh.
  Map& map = TheMap();
  std::uint64_t before = map.mesh.TileBuildCount();
  std::int64_t placed = 0;
  for (auto _ : state) {
    Engine::NavObstacleId house =
        map.mesh.AddBoxObstacle(map.OnGround(10, 10), {4, 3, 5}, glm::quat(1, 0, 0, 0));
    // Updating after each change keeps the placing and the removal as two separate re-carvings.
    map.mesh.Update();
    map.mesh.RemoveObstacle(house);
    map.mesh.Update();
    ++placed;
  }
  // Each iteration makes two changes: 10 iterations that rebuild 120 tiles give 120 / 20 = 6 tiles
  // per change.
  state.counters["tiles_per_change"] =
      static_cast<double>(map.mesh.TileBuildCount() - before) / static_cast<double>(2 * placed);
  state.counters["tiles"] = map.mesh.TileCount();
}
BENCHMARK(BM_PlaceBuilding)->Name("Navigation/PlaceBuilding")->Unit(benchmark::kMillisecond);

// One frame of two armies of 100 closing on each other.
void BM_CrowdFrame(benchmark::State& state) {
  Map& map = TheMap();
  Engine::NavCrowd crowd(map.mesh, 256, 0.6f);
  std::vector<Engine::CrowdAgentId> agents;
  // Each army is a block of 10 by 10 at 1.6 units apart. The west one spans x from -130 to -115.6,
  // the east one from -100 to -85.6, both over the same z.
  for (int i = 0; i < 100; ++i) {
    const int rank = i / 10;
    float row = static_cast<float>(i % 10) * 1.6f;
    float file = static_cast<float>(rank) * 1.6f;
    glm::vec3 west_camp = map.OnGround(-130 + row, 60 + file);
    glm::vec3 east_camp = map.OnGround(-100 + row, 60 + file);
    Engine::CrowdAgentId west = crowd.AddAgent(west_camp, {});
    Engine::CrowdAgentId east = crowd.AddAgent(east_camp, {});
    // Each agent heads for its counterpart's starting place, 30 units away in x, so the blocks
    // have to pass through each other.
    crowd.SetDestination(west, east_camp);
    crowd.SetDestination(east, west_camp);
    agents.push_back(west);
    agents.push_back(east);
  }
  Percentile percentile(state);
  for (auto _ : state) {
    percentile.Start();
    // The crowd is never reset, so each iteration continues from the last, and the iteration count
    // decides how much of the march is measured.
    crowd.Update(1.0f / 60.0f);
    percentile.Stop();
  }
  state.counters["agents"] = static_cast<double>(crowd.AgentCount());
}
BENCHMARK(BM_CrowdFrame)->Name("Navigation/Crowd/200")->Unit(benchmark::kMillisecond);

}  // namespace
