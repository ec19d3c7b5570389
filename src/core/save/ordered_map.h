#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vessaro {

namespace Detail {
/// Text keys are indexed by views of the keys held in the entries, which never move.
template <typename Key>
struct IndexKey {
  using type = Key;
};
template <>
struct IndexKey<std::string> {
  using type = std::string_view;
};

/// A new number for every map made, emptied, assigned or erased from, never used twice.
inline std::uint64_t NextMapEpoch() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace Detail

/// One remembered lookup of a text key in an `OrderedMap`, for a caller that asks for the same
/// entry every frame. It holds while its map neither erases nor is emptied or reassigned, since
/// entries stay where they are while others join.
///
/// The key is kept inside the cache itself when it is short, as units' ids and the keys made of
/// them are: asked every frame by every unit, the test then reads no memory of its own beyond the
/// cache, where a string of more than a few characters would be one more read of the heap.
template <typename Value>
struct RecordCache {
  const void* map = nullptr;
  std::uint64_t epoch = 0;
  Value* value = nullptr;

  bool HasKey(std::string_view key) const {
    if (key.size() > kInline) return size_ == kLong && long_ == key;
    return size_ == key.size() &&
           std::char_traits<char>::compare(short_, key.data(), key.size()) == 0;
  }
  void SetKey(std::string_view key) {
    if (key.size() > kInline) {
      long_.assign(key);
      size_ = kLong;
      return;
    }
    std::char_traits<char>::copy(short_, key.data(), key.size());
    size_ = static_cast<std::uint8_t>(key.size());
    long_.clear();
  }

 private:
  static constexpr std::size_t kInline = 31;
  static constexpr std::uint8_t kLong = 0xff;
  char short_[kInline] = {};
  std::uint8_t size_ = 0;
  std::string long_;
};

/// A hash map that keeps its entries in insertion order, for maps whose order shows in play or in
/// a file. References to values stay valid until their own entry is erased, also while others
/// are inserted; an erase during a walk is safe when the walk goes over `Keys()`.
///
/// Most maps are small (a unit's needs, an item's bonuses) and asked every frame: up to
/// `kFlatLimit` entries their keys are searched along one flat list, which costs one read of
/// memory where a hash index costs three; a map that grows past it gets the hash index.
template <typename Key, typename Value>
class OrderedMap {
 public:
  static constexpr std::size_t kFlatLimit = 16;

  using Entry = std::pair<const Key, Value>;
  using iterator = typename std::list<Entry>::iterator;
  using const_iterator = typename std::list<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this == &other) return *this;
    clear();
    for (const Entry& entry : other) Set(entry.first, entry.second);
    return *this;
  }
  OrderedMap(OrderedMap&& other) noexcept
      : entries_(std::move(other.entries_)),
        flat_(std::move(other.flat_)),
        index_(std::move(other.index_)) {
    other.clear();
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this == &other) return *this;
    entries_ = std::move(other.entries_);
    flat_ = std::move(other.flat_);
    index_ = std::move(other.index_);
    epoch_ = Detail::NextMapEpoch();
    other.clear();
    return *this;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    flat_.clear();
    index_.clear();
    entries_.clear();
    epoch_ = Detail::NextMapEpoch();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  using Lookup = typename Detail::IndexKey<Key>::type;

  bool Contains(const Lookup& key) const { return Find(key) != nullptr; }

  Value* Find(const Lookup& key) {
    if (index_.empty()) {
      for (const auto& [at, entry] : flat_) {
        if (at == key) return &entry->second;
      }
      return nullptr;
    }
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const Value* Find(const Lookup& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  /// The value under `key`, made by `make()` and appended when the key is new.
  template <typename Make>
  Value& GetOrAdd(const Lookup& key, Make&& make) {
    if (Value* found = Find(key)) return *found;
    return Append(Key(key), make());
  }
  /// `GetOrAdd` that first asks the caller's remembered lookup.
  template <typename Make>
  Value& GetOrAdd(RecordCache<Value>& cache, const Lookup& key, Make&& make) {
    if (Remembers(cache, key)) return *cache.value;
    Value& value = GetOrAdd(key, std::forward<Make>(make));
    Remember(cache, key, value);
    return value;
  }
  /// `Find` that first asks the caller's remembered lookup; a missing key is not remembered.
  Value* Find(RecordCache<Value>& cache, const Lookup& key) {
    if (Remembers(cache, key)) return cache.value;
    Value* value = Find(key);
    if (value) Remember(cache, key, *value);
    return value;
  }

  Value& operator[](const Lookup& key) {
    return GetOrAdd(key, [] { return Value{}; });
  }

  /// Stores `value`; a new key goes to the end, a known one keeps its place.
  Value& Set(const Lookup& key, Value value) {
    if (Value* found = Find(key)) return *found = std::move(value);
    return Append(Key(key), std::move(value));
  }

  /// Adds an entry unless the key is already there; returns whether it was added.
  bool TryAdd(Key key, Value value) {
    if (Contains(key)) return false;
    Append(std::move(key), std::move(value));
    return true;
  }

  bool Erase(const Lookup& key) {
    iterator entry;
    if (index_.empty()) {
      auto found = std::find_if(flat_.begin(), flat_.end(),
                                [&key](const auto& flat) { return flat.first == key; });
      if (found == flat_.end()) return false;
      entry = found->second;
      flat_.erase(found);
    } else {
      auto found = index_.find(key);
      if (found == index_.end()) return false;
      entry = found->second;
      index_.erase(found);
    }
    entries_.erase(entry);
    epoch_ = Detail::NextMapEpoch();
    return true;
  }

  /// A copy of the keys in order, to walk while the map changes.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

 private:
  Value& Append(Key key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
    auto last = std::prev(entries_.end());
    if (index_.empty() && flat_.size() < kFlatLimit) {
      flat_.emplace_back(Lookup(last->first), last);
    } else {
      for (const auto& [at, entry] : flat_) index_.emplace(at, entry);
      flat_.clear();
      flat_.shrink_to_fit();
      index_.emplace(Lookup(last->first), last);
    }
    return last->second;
  }

  bool Remembers(const RecordCache<Value>& cache, const Lookup& key) const {
    return cache.value && cache.map == this && cache.epoch == epoch_ && cache.HasKey(key);
  }
  void Remember(RecordCache<Value>& cache, const Lookup& key, Value& value) const {
    cache.map = this;
    cache.epoch = epoch_;
    cache.SetKey(key);
    cache.value = &value;
  }

  std::list<Entry> entries_;
  /// The index while the map is small, in no particular order; empty once `index_` is used.
  std::vector<std::pair<Lookup, iterator>> flat_;
  std::unordered_map<Lookup, iterator> index_;
  std::uint64_t epoch_ = Detail::NextMapEpoch();
};

}  // namespace Vessaro
