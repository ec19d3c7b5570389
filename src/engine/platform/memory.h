#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

/// Hands memory that the process has freed but still holds back to the system. Loading a scene
/// decodes pictures, models and content that are dropped once uploaded, and the allocator would
/// otherwise keep their pages resident for the rest of the run.
void ReleaseFreedMemory();

/// Puts the heap on huge pages where the system offers them. A frame of many units reads a few
/// cache lines of each of thousands of objects strewn over the heap, and with small pages a good
/// part of its time goes to finding where each line is. The C library pages its heap that way only
/// when told so as it starts, so this starts the program again, once, with that said (the name
/// the program was started by, `argv`, and its environment otherwise unchanged). It returns when
/// there is nothing to do, the system has no huge pages, the program runs under valgrind, or the
/// new start failed. Call it first thing in `main`, before any thread is started.
void PreferLargePages(char** argv);

/// The C library's settings `current` (null when none are set) with the heap on huge pages added,
/// or nothing when they already say how the heap is paged.
std::optional<std::string> WithLargePages(const char* current);

/// Asks early for `lines` lines of memory from `start` on, for a walk that will read them a few
/// steps on. Always inlined, as must be every function that only asks for memory: to the compiler
/// it has no effect, and a call of it that is not inlined first is dropped as such.
[[gnu::always_inline]] inline void PrefetchLines(const void* start, int lines) {
  constexpr std::ptrdiff_t kLine = 64;
  for (int line = 0; line < lines; ++line)
    __builtin_prefetch(static_cast<const char*>(start) + kLine * line);
}

}  // namespace Engine
