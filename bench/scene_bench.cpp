#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/scene/scene.h"

namespace {

/// Counts every allocation, so that the frame can be shown to make none.
std::size_t allocations = 0;

/// A component that does a little work every frame.
class Spinner : public Engine::Component {
 public:
  float angle = 0;

 protected:
  void OnUpdate(float frame_time) override { angle += frame_time; }
};

/// A component with no update at all.
class Still : public Engine::Component {};

void SceneUpdate(benchmark::State& state) {
  Engine::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject* object = world.CreateObject("spinner");
    object->AddComponent<Spinner>();
    object->AddComponent<Still>();
  }
  world.Step(1.0f / 60);  // first frames, and the still ones leave the walk
  world.Step(1.0f / 60);
  std::size_t before = allocations;
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["updates"] = static_cast<double>(world.UpdateListSize());
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SceneUpdate)->Name("Scene/Update")->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The replaced pair allocates with malloc and frees with free, which the compiler cannot see match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
