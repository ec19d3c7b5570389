/*
 * Times turning one large sample save into a byte stream in memory and parsing it back. Both
 * benchmarks share a save that is built once, and the reader prepares its stream before timing
 * starts, so writing is not part of its result.
 */
#include <benchmark/benchmark.h>

#include "../tests/core/save/sample_save.h"
#include "core/save/save_data.h"
#include "core/save/save_format.h"

namespace {

// A colony late in a long game: the autosave must not drop a frame. Disk flushes are not timed.
Vessaro::SaveData& LargeSave() {
  static Vessaro::SaveData data = MakeSampleSave(500, 300, 5000);
  return data;
}

void SaveWrite(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string stream = Vessaro::WriteSave(LargeSave());
    bytes = stream.size();
    benchmark::DoNotOptimize(stream);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["colonists"] = static_cast<double>(LargeSave().colonists.size());
}
BENCHMARK(SaveWrite)->Name("Save/Write")->Unit(benchmark::kMillisecond);

void SaveRead(benchmark::State& state) {
  std::string stream = Vessaro::WriteSave(LargeSave());
  // A view into the stream, which must stay alive and unchanged while the loop reads it.
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(stream.data()),
                                      stream.size());
  std::size_t colonists = 0;
  for (auto _ : state) {
    std::string error;
    auto data = Vessaro::ReadSave(bytes, &error);
    // A failed read reports 0 colonists. The other two counters describe the source save, so they
    // would not show it.
    colonists = data ? data->colonists.size() : 0;
    benchmark::DoNotOptimize(data);
  }
  state.counters["colonists"] = static_cast<double>(colonists);
  state.counters["buildings"] = static_cast<double>(LargeSave().buildings.size());
  state.counters["custom_values"] =
      static_cast<double>(LargeSave().unique_ints.size() + LargeSave().unique_floats.size() +
                          LargeSave().unique_strings.size());
}
BENCHMARK(SaveRead)->Name("Save/Read")->Unit(benchmark::kMillisecond);

}  // namespace
