// Keeps the shared last-level cache busy, as other programs on the same machine would: each
// thread reads and writes lines of its own buffer at random for ever. Run it beside the
// benchmarks to see how the larger crowds fare when they cannot keep their memory in that cache.
//
//   vessaro_cache_load [threads] [MiB a thread]     (default 10 threads of 64 MiB)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void Thrash(std::size_t bytes, std::uint64_t seed) {
  std::vector<std::uint8_t> buffer(bytes, 1);
  const std::size_t lines = bytes / 64;
  std::uint64_t state = seed;
  for (;;) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::size_t line = static_cast<std::size_t>((state >> 24) % lines);
    // Volatile, so that the compiler keeps every read and write of the endless loop.
    volatile std::uint8_t* at = buffer.data() + line * 64;
    *at = static_cast<std::uint8_t>(*at + 1);
  }
}

int ArgOr(int argc, char** argv, int at, int fallback) {
  if (argc <= at) return fallback;
  const int value = std::atoi(argv[at]);
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = ArgOr(argc, argv, 1, 10);
  const int mib = ArgOr(argc, argv, 2, 64);
  std::printf("%d threads, each through %d MiB at random; stop with Ctrl+C\n", threads, mib);
  std::fflush(stdout);
  std::vector<std::thread> running;
  running.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    running.emplace_back(Thrash, static_cast<std::size_t>(mib) << 20,
                         static_cast<std::uint64_t>(i) + 1);
  }
  for (std::thread& thread : running) thread.join();
}
