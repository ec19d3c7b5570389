#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Vessaro {

/// The live units (or unit parts) of one kind in creation order. Components join in their
/// creation hook and leave in their destruction hook, so the inactive prototypes of templates
/// never appear. Safe to change while walked: an entry removed mid-walk is skipped, one added
/// mid-walk is visited at the end.
template <typename T>
class UnitList {
 public:
  class Iterator {
   public:
    Iterator(const UnitList* list, std::size_t index) : list_(list), index_(index) { Skip(); }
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
    const UnitList* list_;
    std::size_t index_;
  };

  class View {
   public:
    explicit View(UnitList* list) : list_(list) { ++list_->walkers_; }
    View(const View& other) : list_(other.list_) { ++list_->walkers_; }
    View& operator=(const View&) = delete;
    ~View() {
      --list_->walkers_;
      list_->Compact();
    }
    Iterator begin() const { return Iterator(list_, 0); }
    Iterator end() const { return Iterator(list_, list_->items_.size()); }

   private:
    UnitList* list_;
  };

  UnitList() = default;
  UnitList(const UnitList&) = delete;
  UnitList& operator=(const UnitList&) = delete;

  void Add(T* item) {
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) {
      items_.push_back(item);
    }
  }
  void Remove(T* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    *found = nullptr;
    ++holes_;
    Compact();
  }
  std::size_t Count() const { return items_.size() - holes_; }
  View All() { return View(this); }
  std::vector<T*> Snapshot() const {
    std::vector<T*> copy;
    copy.reserve(Count());
    for (T* item : items_) {
      if (item) copy.push_back(item);
    }
    return copy;
  }

 private:
  void Compact() {
    if (walkers_ > 0 || holes_ == 0) return;
    std::erase(items_, nullptr);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::size_t holes_ = 0;
  int walkers_ = 0;
};

}  // namespace Vessaro
