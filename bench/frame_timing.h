#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/scene/scene.h"

namespace Vessaro::Bench {

/// Steps the world one frame of `frame_time` per iteration, and returns each step's length in
/// milliseconds, shortest first.
inline std::vector<double> TimeSteps(benchmark::State& state, Engine::World& world,
                                     float frame_time) {
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Step(frame_time);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

/// The 99th-percentile length of lengths sorted shortest first; 0 for none.
inline double Percentile99(const std::vector<double>& sorted) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
}

}  // namespace Vessaro::Bench
