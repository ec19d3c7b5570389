#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

/// The live instances of one kind of component, in the order they joined. Components join in
/// their creation hook and leave in their destruction hook, so that the inactive prototypes of
/// templates never appear. Safe to change while it is walked: an entry removed
/// mid-walk is skipped, one added mid-walk is visited at the end.
template <typename T>
class InstanceList {
 public:
  class Iterator {
   public:
    Iterator(const InstanceList* list, std::size_t index) : list_(list), index_(index) { Skip(); }
    T* operator*() const { return list_->items_[index_]; }
    Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator&) const { return index_ < list_->items_.size(); }

   private:
    void Skip() {
      while (index_ < list_->items_.size() && !list_->items_[index_]) ++index_;
    }
    const InstanceList* list_;
    std::size_t index_;
  };

  InstanceList() = default;
  InstanceList(const InstanceList&) = delete;
  InstanceList& operator=(const InstanceList&) = delete;

  void Add(T* item) {
    if (!item || Contains(item)) return;
    items_.push_back(item);
    ++changes_;
  }
  void Remove(T* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    *found = nullptr;
    ++holes_;
    ++changes_;
    Compact();
  }
  /// Counts every join and leave, so that what was built from the list can tell it changed.
  std::size_t Changes() const { return changes_; }
  bool Contains(const T* item) const {
    return item && std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  std::size_t Count() const { return items_.size() - holes_; }
  bool Empty() const { return Count() == 0; }
  /// The entry at a position among the live ones; null past the end.
  T* At(std::size_t index) const {
    for (T* item : items_) {
      if (item && index-- == 0) return item;
    }
    return nullptr;
  }
  int IndexOf(const T* item) const {
    int index = 0;
    for (T* entry : items_) {
      if (!entry) continue;
      if (entry == item) return index;
      ++index;
    }
    return -1;
  }
  /// A copy of the live entries, for callers that must not see later changes.
  std::vector<T*> Snapshot() const {
    std::vector<T*> copy;
    copy.reserve(Count());
    for (T* item : items_) {
      if (item) copy.push_back(item);
    }
    return copy;
  }

  /// Walking holds compaction off until the walk ends.
  class View {
   public:
    explicit View(InstanceList* list) : list_(list) { ++list_->walkers_; }
    View(const View& other) : list_(other.list_) { ++list_->walkers_; }
    View& operator=(const View&) = delete;
    ~View() {
      --list_->walkers_;
      list_->Compact();
    }
    Iterator begin() const { return Iterator(list_, 0); }
    Iterator end() const { return Iterator(list_, list_->items_.size()); }

   private:
    InstanceList* list_;
  };
  View All() { return View(this); }

 private:
  void Compact() {
    if (walkers_ > 0 || holes_ == 0) return;
    std::erase(items_, nullptr);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::size_t holes_ = 0;
  std::size_t changes_ = 0;
  int walkers_ = 0;
};

}  // namespace Engine
