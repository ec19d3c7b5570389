#include "engine/scene/object.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log/log.h"

// Under AddressSanitizer objects come from the ordinary heap, so that a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VESSARO_OBJECT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESSARO_OBJECT_POOLS 0
#endif
#endif
#ifndef VESSARO_OBJECT_POOLS
#define VESSARO_OBJECT_POOLS 1
#endif

namespace Engine {

namespace detail {

namespace {

// Neither the table nor its free list is ever released: objects held by statics may die after
// every other static of this file.
std::uint32_t slot_count = 1;
std::uint32_t slot_capacity = 0;

std::vector<std::uint32_t>& FreeSlots() {
  static auto* free = new std::vector<std::uint32_t>();
  return *free;
}

void GrowSlots() {
  const std::uint32_t capacity = std::max<std::uint32_t>(1024, slot_capacity * 2);
  auto* grown = new Slot[capacity];
  if (slots) std::memcpy(static_cast<void*>(grown), slots, sizeof(Slot) * slot_count);
  delete[] slots;
  slots = grown;
  slot_capacity = capacity;
}

}  // namespace

std::uint32_t TakeSlot(Object* target) {
  std::vector<std::uint32_t>& free = FreeSlots();
  std::uint32_t slot = 0;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    if (slot_count >= slot_capacity) GrowSlots();
    slot = slot_count++;
  }
  if (!Slot::Fits(target)) {
    Log::Error("An object at {} cannot be held by a handle", static_cast<void*>(target));
    std::abort();
  }
  slots[slot].Set(target, slots[slot].generation());
  return slot;
}

void FreeSlot(std::uint32_t slot) {
  if (slot == 0) return;
  const std::uint32_t generation = slots[slot].generation();
  if (generation == Slot::kLastGeneration) {
    // Counted out: every handle ever made to it reads as null from now on, and it stays empty.
    slots[slot].Set(nullptr, generation);
    return;
  }
  slots[slot].Set(nullptr, generation + 1);
  FreeSlots().push_back(slot);
}

}  // namespace detail

namespace {

#if VESSARO_OBJECT_POOLS

/// Sizes are rounded up to this; each rounded size has its pool.
constexpr std::size_t kGrain = 16;
/// Larger objects come from the ordinary heap.
constexpr std::size_t kLargest = 2048;
/// Memory a pool takes from the heap at a time.
constexpr std::size_t kChunk = std::size_t{64} * 1024;

struct FreeBlock {
  FreeBlock* next;
};

/// Blocks of one size: freed ones are handed out again first, the newest first; otherwise the
/// next block of the current chunk. Chunks are kept for the program's life.
struct Pool {
  FreeBlock* free = nullptr;
  std::byte* next = nullptr;
  std::byte* end = nullptr;
};

Pool pools[kLargest / kGrain];

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

Pool& PoolFor(std::size_t size) { return pools[Rounded(size) / kGrain - 1]; }

#endif

}  // namespace

void* Object::operator new(std::size_t size) {  // NOLINT(misc-new-delete-overloads)
#if VESSARO_OBJECT_POOLS
  if (size > kLargest) return ::operator new(size);
  Pool& pool = PoolFor(size);
  if (FreeBlock* block = pool.free) {
    pool.free = block->next;
    return block;
  }
  const std::size_t rounded = Rounded(size);
  if (static_cast<std::size_t>(pool.end - pool.next) < rounded) {
    pool.next = static_cast<std::byte*>(::operator new(kChunk));
    pool.end = pool.next + kChunk;
  }
  void* block = pool.next;
  pool.next += rounded;
  return block;
#else
  return ::operator new(size);
#endif
}

void Object::operator delete(void* memory, std::size_t size) {
  if (!memory) return;
#if VESSARO_OBJECT_POOLS
  if (size > kLargest) {
    ::operator delete(memory);
    return;
  }
  Pool& pool = PoolFor(size);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = pool.free;
  pool.free = block;
#else
  (void)size;
  ::operator delete(memory);
#endif
}

}  // namespace Engine
