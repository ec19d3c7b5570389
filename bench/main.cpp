#include <benchmark/benchmark.h>

#include "engine/platform/memory.h"

// The game's heap is paged as the game's is.
int main(int argc, char** argv) {
  Engine::PreferLargePages(argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
