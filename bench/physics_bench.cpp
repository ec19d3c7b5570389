// Rays, overlaps and triggers over a colony-sized scene: 400 x 400 of terrain, 200 buildings, 1500
// trees, 300 walkers and 40 trigger regions. One iteration is the batch a busy frame asks for.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/collision_world.h"
#include "engine/physics/height_field.h"

namespace {

using Engine::ColliderDesc;
using Engine::ColliderId;
using Engine::CollisionWorld;
using Engine::LayerBit;

constexpr float kMapSize = 400.0f;
constexpr int kFloorLayer = 9;
constexpr int kBuildingLayer = 0;
constexpr int kTreeLayer = 11;
constexpr int kUnitLayer = 8;
constexpr int kRegionLayer = 2;
// Sets both the number of probes and the divisor of the per-query counters, so the averages stay
// right if it changes. The benchmark names spell 1000 out and have to follow by hand.
constexpr int kBatch = 1000;

// The scene every benchmark here shares. The terrain goes in first, because each later placement
// asks the world for the ground height. All positions and turns come from one generator in
// sequence, so an extra draw or a reordered loop moves everything placed after it, the probes
// included.
struct Colony {
  CollisionWorld world;
  std::vector<ColliderId> walkers;
  std::vector<glm::vec3> probes;
  // A fixed seed gives the same layout on every run with the same standard library, which keeps
  // timings comparable.
  std::mt19937 random{4021};

  Colony() {
    const int samples = 201;
    // 201 samples leave 200 gaps, so 400 / 200 puts them 2 units apart.
    const float spacing = kMapSize / static_cast<float>(samples - 1);
    const auto stride = static_cast<size_t>(samples);
    std::vector<float> heights(stride * stride);
    for (int j = 0; j < samples; ++j) {
      for (int i = 0; i < samples; ++i) {
        // Stored row by row, with j choosing the row. The two waves together stay within 2.5 of
        // zero, well below where the rays start.
        heights[static_cast<size_t>(j) * stride + static_cast<size_t>(i)] =
            1.5f * std::sin(static_cast<float>(i) * 0.06f) +
            std::cos(static_cast<float>(j) * 0.05f);
      }
    }
    ColliderDesc terrain;
    terrain.shape = Engine::TerrainShape{std::make_shared<Engine::HeightField>(
        samples, samples, glm::vec2(spacing), std::move(heights))};
    terrain.layer = kFloorLayer;
    world.Add(terrain, {{-kMapSize / 2, 0, -kMapSize / 2}});

    // Stops 10 units short of the map's half width of 200.
    std::uniform_real_distribution<float> spot(-190.0f, 190.0f);
    auto place = [&](Engine::ColliderShape shape, int layer, bool trigger, float lift) {
      ColliderDesc desc;
      desc.shape = std::move(shape);
      desc.layer = layer;
      desc.is_trigger = trigger;
      float x = spot(random), z = spot(random);
      float ground = world.TerrainHeight(x, z).value_or(0.0f);
      // The lift raises the pose above the ground; the capsules pass half their second number, 0.9
      // for 1.8. The turn reuses the position range as radians, about sixty full circles, so
      // headings fall all the way round.
      return world.Add(desc,
                       {{x, ground + lift, z}, glm::angleAxis(spot(random), glm::vec3(0, 1, 0))});
    };
    for (int i = 0; i < 200; ++i) place(Engine::BoxShape{{4, 3, 5}}, kBuildingLayer, false, 3);
    for (int i = 0; i < 1500; ++i) place(Engine::CapsuleShape{0.4f, 6}, kTreeLayer, false, 3);
    for (int i = 0; i < 300; ++i)
      walkers.push_back(place(Engine::CapsuleShape{0.4f, 1.8f}, kUnitLayer, false, 0.9f));
    for (int i = 0; i < 40; ++i) place(Engine::BoxShape{{8, 4, 8}}, kRegionLayer, true, 2);
    for (int i = 0; i < kBatch; ++i) probes.emplace_back(spot(random), 0, spot(random));
    std::vector<Engine::TriggerEvent> events;
    // The events of this first update are dropped with the local list, so BM_TriggerFrame does not
    // count them.
    world.UpdateTriggers(events);
  }
};

// Built on the first call, which each benchmark makes before its timed loop, and then kept for the
// whole process. BM_TriggerFrame moves the walkers for good, so it is registered after the queries
// that should find them where they were placed.
Colony& TheColony() {
  static Colony colony;
  return colony;
}

// What the ground snapping of every walker and spawner asks: a ray from high above straight down.
void BM_GroundRays(benchmark::State& state) {
  Colony& colony = TheColony();
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const glm::vec3& probe : colony.probes) {
      // Probes lie at height 0, so the ray runs from 999 down to -999. Each ray adds 0 or 1, which
      // keeps the counter between 0 and 1.
      auto hit =
          colony.world.Raycast(probe + glm::vec3(0, 999, 0), {0, -1, 0}, 1998, Engine::kAllLayers);
      hits += hit.has_value();
    }
  }
  state.counters["hits_per_ray"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(BM_GroundRays)->Name("Physics/Ray/Ground/1000")->Unit(benchmark::kMillisecond);

// The pointer's ray over the floor, long and slanting across the map.
void BM_SlantingFloorRays(benchmark::State& state) {
  Colony& colony = TheColony();
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const glm::vec3& probe : colony.probes) {
      // Sixty up and sixty back: following the direction below 60 times brings the line to height
      // 0 at the probe's own z, 6 further along x. A probe at z -190 thus starts at -250, off the
      // map, and still comes down on it.
      glm::vec3 eye = probe + glm::vec3(0, 60, -60);
      auto hit = colony.world.Raycast(eye, glm::vec3(0.1f, -1, 1), 300, LayerBit(kFloorLayer));
      hits += hit.has_value();
    }
  }
  state.counters["hits_per_ray"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(BM_SlantingFloorRays)->Name("Physics/Ray/Floor/1000")->Unit(benchmark::kMillisecond);

void BM_AllHits(benchmark::State& state) {
  Colony& colony = TheColony();
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const glm::vec3& probe : colony.probes) {
      // Adds the length of the whole hit list, so hits_per_ray can exceed 1 here. The rays run
      // from 50 down to -50.
      hits += static_cast<std::int64_t>(
          colony.world.RaycastAll(probe + glm::vec3(0, 50, 0), {0, -1, 0}, 100, Engine::kAllLayers)
              .size());
    }
  }
  state.counters["hits_per_ray"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(BM_AllHits)->Name("Physics/RayAll/1000")->Unit(benchmark::kMillisecond);

// Units looking for enemies and the placement ghost testing its spot.
void BM_SphereOverlaps(benchmark::State& state) {
  Colony& colony = TheColony();
  std::int64_t found = 0;
  // Leaves out the floor and region layers.
  auto mask = LayerBit(kUnitLayer) | LayerBit(kBuildingLayer) | LayerBit(kTreeLayer);
  for (auto _ : state) {
    for (const glm::vec3& probe : colony.probes) {
      found += static_cast<std::int64_t>(
          colony.world.OverlapSphere(probe + glm::vec3(0, 1, 0), 6, mask).size());
    }
  }
  state.counters["found_per_query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(BM_SphereOverlaps)->Name("Physics/OverlapSphere/1000")->Unit(benchmark::kMillisecond);

void BM_BoxOverlaps(benchmark::State& state) {
  Colony& colony = TheColony();
  std::int64_t found = 0;
  // Every layer except the floor, so unlike the sphere's mask this one includes the regions.
  auto mask = ~LayerBit(kFloorLayer);
  for (auto _ : state) {
    for (const glm::vec3& probe : colony.probes) {
      // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
      found += static_cast<std::int64_t>(
          colony.world
              .OverlapBox(probe + glm::vec3(0, 2, 0), {4, 2, 5}, glm::quat(1, 0, 0, 0), mask)
              .size());
    }
  }
  state.counters["found_per_query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(BM_BoxOverlaps)->Name("Physics/OverlapBox/1000")->Unit(benchmark::kMillisecond);

// A frame in which every walker takes a step and the trigger regions are brought up to date.
void BM_TriggerFrame(benchmark::State& state) {
  Colony& colony = TheColony();
  std::vector<Engine::TriggerEvent> events;
  std::vector<double> frame_ms;
  std::int64_t changes = 0;
  float t = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    // A fixed step, not measured time, so the walkers follow the same path however slow the
    // machine is.
    t += 1.0f / 60.0f;
    for (size_t i = 0; i < colony.walkers.size(); ++i) {
      Engine::ShapePose pose;
      const float phase = static_cast<float>(i);
      // Walker i circles probe i at radius 12, i radians out of step with walker 0, moving about
      // 0.2 units a frame. This needs at least as many probes as walkers.
      pose.position =
          colony.probes[i] + glm::vec3(12 * std::sin(t + phase), 1, 12 * std::cos(t + phase));
      colony.world.SetPose(colony.walkers[i], pose);
    }
    events.clear();
    colony.world.UpdateTriggers(events);
    changes += static_cast<std::int64_t>(events.size());
    frame_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  // With 1000 frames this is index 990, with a single frame index 0. The iterator points at the
  // 99th percentile only once nth_element has put the right value there.
  auto p99 = frame_ms.begin() + static_cast<long>(frame_ms.size() * 99 / 100);
  std::nth_element(frame_ms.begin(), p99, frame_ms.end());
  state.counters["p99_ms"] = *p99;
  state.counters["events_per_frame"] =
      static_cast<double>(changes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerFrame)->Name("Physics/Triggers/300Walkers")->Unit(benchmark::kMillisecond);

}  // namespace
