#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vessaro {

namespace Detail {
/// Hashes std::string keys and string views alike, so that lookups need no temporary string.
template <typename Key>
struct MapHash : std::hash<Key> {};
template <>
struct MapHash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <typename Key>
struct MapEqual : std::equal_to<Key> {};
template <>
struct MapEqual<std::string> : std::equal_to<> {
  using is_transparent = void;
};
}  // namespace Detail

/// A hash map that keeps its entries in insertion order, for maps whose order shows in play or in
/// a file. References to values stay valid until their own entry is erased, also while others
/// are inserted; an erase during a walk is safe when the walk goes over `Keys()`.
template <typename Key, typename Value>
class OrderedMap {
 public:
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
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  template <typename K>
  bool Contains(const K& key) const {
    return index_.find(key) != index_.end();
  }

  template <typename K>
  Value* Find(const K& key) {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  template <typename K>
  const Value* Find(const K& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }

  /// The value under `key`, made by `make()` and appended when the key is new.
  template <typename K, typename Make>
  Value& GetOrAdd(const K& key, Make&& make) {
    if (Value* found = Find(key)) return *found;
    return Append(Key(key), make());
  }
  template <typename K>
  Value& operator[](const K& key) {
    return GetOrAdd(key, [] { return Value{}; });
  }

  /// Stores `value`; a new key goes to the end, a known one keeps its place.
  template <typename K>
  Value& Set(const K& key, Value value) {
    if (Value* found = Find(key)) return *found = std::move(value);
    return Append(Key(key), std::move(value));
  }

  /// Adds an entry unless the key is already there; returns whether it was added.
  bool TryAdd(Key key, Value value) {
    if (Contains(key)) return false;
    Append(std::move(key), std::move(value));
    return true;
  }

  template <typename K>
  bool Erase(const K& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    auto entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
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
    index_.emplace(last->first, last);
    return last->second;
  }

  std::list<Entry> entries_;
  std::unordered_map<Key, iterator, Detail::MapHash<Key>, Detail::MapEqual<Key>> index_;
};

}  // namespace Vessaro
